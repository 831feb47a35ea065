// The hot key pressed from outside on Windows: a program that runs marks the window that takes
// the command with two window properties (the hot key's id and its combination); another copy
// of it, started with the stop switch, finds the marked top-level windows of the desktop and
// posts each the WM_HOTKEY a press of the key would bring. Top-level windows are seen only
// within the user's own desktop, so only the same user's programs are reached.
#pragma once

#include "platform/win32/windows_sdk.h"

namespace orv::win32 {

// Marks the window: a command posts it WM_HOTKEY with the id and the combination's lParam.
bool MarkHotKeyCommand(HWND window, int id, LPARAM combination);
// Takes the mark off, when it is the id's: whether it was.
bool UnmarkHotKeyCommand(HWND window, int id);
// Posts the command to every marked window of another process: how many were reached.
int SendHotKeyCommand();

}  // namespace orv::win32
