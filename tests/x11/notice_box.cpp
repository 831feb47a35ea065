// A reference for what a box of the Linux edition shows: the forms runtime's message box on
// FLTK with a given title, text and style, at the font size the program uses on a screen of the
// given dots per inch. The end-to-end scripts put a notice orveler shows beside this box made
// with the words the notice must say, and compare the two. The box stays until it is answered.
//
// Usage: notice_box TITLE TEXT [STYLE [DPI]]   (STYLE as MessageBox's, 0x40 unless given)
#include <FL/Fl.H>

#include <cstdlib>
#include <string>

#include "platform/fltk/form_look.h"
#include "platform/fltk/message_box.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::uint32_t style =
      argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 0)) : 0x40;
  const int dpi = argc > 4 ? std::atoi(argv[4]) : 96;
  const float twipsPerPixel = orv::fltk::TwipsPerInch / static_cast<float>(dpi);
  return orv::fltk::RunMessageBox(
             argv[2], argv[1], style,
             orv::fltk::FontPixels(orv::fltk::StandardFontPt, twipsPerPixel),
             orv::fltk::BoxPlacement{static_cast<float>(dpi) / 96.0f, std::nullopt}, {}) > 0
             ? 0
             : 1;
}
