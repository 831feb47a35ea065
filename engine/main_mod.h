// The module that holds the state shared by every handler of the engine, and the replacement
// window procedure of the main window through which the stop hot key arrives.
#pragma once

#include "engine/run_state.h"
#include "platform/win_types.h"

namespace orv {

class MainForm;

namespace MainMod {

// The one RunState of the process. The program never resets it; test fixtures do.
extern RunState State;

// The main window `main`, once it exists (the stop sequence acts on it whatever handle a
// message came with).
extern MainForm* Main;

// Installed on `main` with SetWindowLongA at its Load: handles WM_HOTKEY (the stop), then passes
// every message on to PrevWndProc and returns its result.
Long ORV_STDCALL HotkeyWndProc(Hwnd hWnd, std::uint32_t msg, WParam wParam, LParam lParam);

}  // namespace MainMod
}  // namespace orv
