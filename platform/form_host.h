// The host of the forms runtime: its windows and their controls, periodic timers, modal
// message boxes and the message loop. A host translates and never decides: policy (when a timer
// may tick, what a close does) lives above it in the forms runtime, and where Tab takes the
// focus is decided once, in tab_order.h. form_host_calls.h holds the same operations as one
// list, for the forwarder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/design.h"
#include "platform/form_events.h"
#include "platform/win_types.h"
#include "platform/window_state.h"

namespace orv {

class FormHost {
 public:
  virtual ~FormHost() = default;

  // --- windows: a control's id is its position in design.controls; rectangles are outer,
  // texts UTF-8 ---
  // A window of the design with all its controls, created hidden; its events go to `events`.
  virtual Hwnd CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) = 0;
  virtual void DestroyFormWindow(Hwnd window) = 0;
  // Shows or hides a window.
  virtual void ShowFormWindow(Hwnd window, bool visible) = 0;
  virtual bool IsFormWindowVisible(Hwnd window) = 0;
  // Shows a window normally or minimised on the taskbar.
  virtual void SetFormWindowState(Hwnd window, forms::WindowState state) = 0;
  virtual forms::WindowState GetFormWindowState(Hwnd window) = 0;
  // A window's outer rectangle on the screen, in pixels.
  virtual PixelRect GetWindowRectPx(Hwnd window) = 0;
  virtual void MoveWindowPx(Hwnd window, const PixelRect& outer) = 0;
  // Gives the keyboard focus to a window, or to one of its controls.
  virtual void FocusWindow(Hwnd window) = 0;
  virtual void FocusControl(Hwnd window, int controlId) = 0;
  // A control's text, as the user may have changed it; and setting it.
  virtual std::string GetControlText(Hwnd window, int controlId) = 0;
  virtual void SetControlText(Hwnd window, int controlId, std::string_view utf8) = 0;
  // Shows or hides a control; a hidden frame hides what it holds.
  virtual void SetControlVisible(Hwnd window, int controlId, bool visible) = 0;

  // --- timers ---
  // A periodic timer of a window: the first tick one interval after the start.
  virtual TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) = 0;
  virtual void StopTimer(TimerId timer) = 0;

  // --- message boxes ---
  // A modal box: the loop keeps dispatching while it is open; IDOK or IDCANCEL.
  virtual int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) = 0;
  // Ends every box of ours that is open as its close box would: each leaves the screen at once,
  // and its MessageBox returns IDCANCEL (IDOK when it has no Cancel) as soon as control is back
  // in its loop.
  virtual void CloseMessageBoxes() = 0;

  // --- the loop ---
  // Runs every pending message, then returns how many it ran (0: nothing of ours can have run
  // meanwhile).
  virtual int DoEvents() = 0;
  // Runs until the program ends.
  virtual int RunMessageLoop() = 0;
  // Ends the program at once; never returns, and no handler runs after it.
  virtual void EndProgram() = 0;
};

}  // namespace orv
