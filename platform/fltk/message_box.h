// The forms runtime's modal message box on FLTK: the text (CR LF lines), the title, an icon
// for the style (critical, question, exclamation, information) and the buttons OK or OK and
// Cancel, in a window of its own in front of the others. While it is open the caller's loop goes
// on: FLTK's timeouts fire and the X events keep reaching the desktop; only the program's other
// windows take no input.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/screen_geometry.h"
#include "platform/win_types.h"

namespace orv::fltk {

enum class BoxIcon { NoIcon, Critical, Question, Exclamation, Information };
enum class BoxButtons { Ok, OkCancel };

BoxIcon IconOfStyle(std::uint32_t style);
BoxButtons ButtonsOfStyle(std::uint32_t style);

struct MessageBoxShown {
  std::function<void(unsigned long xWindow)> shown;  // once the box is on the screen
};

// Where the box goes and how large its margins, icon and buttons are.
struct BoxPlacement {
  float scale = 1.0f;  // the screen's dots per inch / 96
  std::optional<PixelRect> over;  // the owner's outer rectangle: centred on it (else the screen)
};

// Shows the box and runs FLTK's loop until it is answered. IDOK or IDCANCEL; the close box and
// Escape answer Cancel when there is one, else OK.
int RunMessageBox(
    std::string_view text, std::string_view title, std::uint32_t style, int fontPx,
    const BoxPlacement& placement, const MessageBoxShown& hooks);

// Closes every box RunMessageBox has open as its close box would: each is hidden now, and its
// RunMessageBox returns once its loop runs again.
void CloseMessageBoxes();

}  // namespace orv::fltk
