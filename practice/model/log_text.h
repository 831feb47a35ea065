// The words and numbers of the practice mine's log lines, written alike by every part of the
// model: times in milliseconds with fractions only when needed, points as "x= y=", colours as
// COLORREF hex, and the names the log gives to rocks, options and menus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win_types.h"
#include "practice/model/menu.h"
#include "practice/model/options.h"

namespace orv::practice::log_text {

std::string Hex(Colorref color);
std::string Num(std::int64_t value);
std::string At(ScreenPoint point);
std::string Ms(std::uint64_t us);

const char* RockKindName(RockKind kind);
const char* ActionName(OptionAction action);
const char* TargetName(MenuTarget target);

}  // namespace orv::practice::log_text
