// Compares one of Orveler's live windows with a design (the expected one, written out apart from
// the program's tables, or the program's own for the guide): client area, border, icon, and for
// every control its class, text, style, rectangle (within one pixel at the screen's scale),
// visibility, colours on the screen and the focus order.
#pragma once

#include "foreign_window.h"
#include "platform/design.h"

#include <map>
#include <string>

namespace orv::inspector {

// Counts and prints the outcome of each check: "ok   ..." or "FAIL ...".
class Report {
 public:
  bool Check(bool passed, const std::string& what);
  int Passed() const { return passed_; }
  int Failed() const { return failed_; }

 private:
  int passed_ = 0;
  int failed_ = 0;
};

struct ExpectedState {
  int clientWidthPx = 0;
  int clientHeightPx = 0;
  // Texts that differ from the design at run time, by control name ("Text1", "pL").
  std::map<std::string, std::string> texts;
  // Controls whose text need only begin as given, by control name (the rest is the program's own).
  std::map<std::string, std::string> textStarts;
  // Page frames shown: the index of the one visible HF frame, or -1 when the window has none.
  int visiblePage = -1;
  // The control that has the keyboard focus, by name; empty: not checked.
  std::string focused;
};

void CheckWindow(
    HWND window, const forms::FormDesign& design, const ExpectedState& expected, Report& report);

}  // namespace orv::inspector
