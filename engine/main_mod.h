// The module of the main window's replacement window procedure, through which the stop hot key
// arrives, and of the count of stops that every handler that yields looks at.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv {

class MainForm;

namespace MainMod {

// The main window `main`, once it exists (the stop sequence acts on it whatever handle a
// message came with).
extern MainForm* Main;

// How many stops have run: the stop adds one as it begins. A handler that yields or waits for
// a message box compares the count before and after, and ends where it stands when a stop ran
// meanwhile (StopWatch).
extern std::uint32_t StopCount;

// Seen by a handler that must not act after the user stopped the tool: constructed when the
// handler begins, asked after every yield and every message box.
class StopWatch {
 public:
  StopWatch() : stopsAtStart_(StopCount) {}
  bool StopRan() const { return StopCount != stopsAtStart_; }

 private:
  std::uint32_t stopsAtStart_;
};

// main's window procedure before HotkeyWndProc, which passes every message on to it.
extern std::int32_t PrevWndProc;

// Installed on `main` with SetWindowLongA at its Load: handles WM_HOTKEY (the stop), then passes
// every message on to PrevWndProc and returns its result.
Long ORV_STDCALL HotkeyWndProc(Hwnd hWnd, std::uint32_t msg, WParam wParam, LParam lParam);

}  // namespace MainMod
}  // namespace orv
