// What the terms window and the main window must look like, written out here from their
// descriptions (positions and sizes in twips, texts, colours, styles, focus order), apart from
// the program's own design tables, so that a slip in those tables shows as a difference.
#pragma once

#include <string_view>

#include "platform/design.h"

namespace orv::inspector {

const forms::FormDesign& ExpectedIntro();
const forms::FormDesign& ExpectedMain();

// The start of the terms window's trademark line; the web address after it is the program's own.
constexpr std::string_view TrademarkLineStart =
    "RuneScape is a Registered trademark of Jagex LTD (";

}  // namespace orv::inspector
