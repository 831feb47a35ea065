// The forms runtime's free operations: modal message boxes, the yield, logical units,
// ending the program.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win_types.h"

namespace orv::forms {

class Form;

// The application title, shown by a message box that is given no title.
constexpr std::string_view AppTitle = "Orveler";

// A modal message box owned by `owner` (may be null). style: MB_OK or MB_OKCANCEL plus
// MB_ICONERROR or MB_ICONINFORMATION. Returns IDOK (1) or IDCANCEL (2).
int MsgBox(Form* owner, std::string_view text, std::uint32_t style, std::string_view title = {});

// Closes every message box of the program that is open, as its close box would: the boxes
// leave the screen now, and each MsgBox call returns IDCANCEL (IDOK for a box without Cancel)
// once the handler that runs now has returned to it.
void CloseMsgBoxes();

// Runs every pending message of the program (input, painting, timer ticks, the hot key) and
// returns how many it dispatched: 0 means no handler of the program ran and none of its
// windows was repainted.
int DoEvents();

// Ends the program at once: no handler of any window runs afterwards.
[[noreturn]] void End();

// The screen's twips per pixel: 1440 divided by its dots per inch (15 at 96 dpi).
float TwipsPerPixelX();
float TwipsPerPixelY();

}  // namespace orv::forms
