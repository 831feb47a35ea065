// The real form host: the forms runtime's windows built from raw Win32 controls (no framework,
// no common-controls library), timers on a message-only window, message boxes and the loop.
//
// Implemented
//   - windows of a design with the classic controls, their texts, focus, states and placement
//   - events up to the forms runtime from the window's message handler: WM_COMMAND/BN_CLICKED
//     of a button, WM_CLOSE, WM_HOTKEY (posted alike by RegisterHotKey, a watch's keyboard hook
//     and the stop switch); nothing reaches a window once it is destroyed
//   - timers (SetTimer on one message-only window), MessageBoxW, the yield and the loop
// Not implemented (and why)
//   - a timer's owner: ignored. Every timer lives on the message-only window; its ticks are the
//     timer's events whichever window carries them, and the runtime stops a window's timers
//     when it unloads.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <map>

#include "platform/form_host.h"

namespace orv::win32 {

class FormWindow;
class Win32Desktop;

class Win32FormHost final : public FormHost {
 public:
  // The desktop gives the screen's scale for new windows and its device contexts back at the end.
  explicit Win32FormHost(Win32Desktop& desktop);
  ~Win32FormHost() override;
  Win32FormHost(const Win32FormHost&) = delete;
  Win32FormHost& operator=(const Win32FormHost&) = delete;

  // --- FormHost: windows
  // A window of our own class holding the classic controls (FormWindow).
  Hwnd CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) override;
  void DestroyFormWindow(Hwnd window) override;
  void ShowFormWindow(Hwnd window, bool visible) override;
  bool IsFormWindowVisible(Hwnd window) override;
  void SetFormWindowState(Hwnd window, forms::WindowState state) override;
  forms::WindowState GetFormWindowState(Hwnd window) override;
  PixelRect GetWindowRectPx(Hwnd window) override;
  void MoveWindowPx(Hwnd window, const PixelRect& outer) override;
  void FocusWindow(Hwnd window) override;
  void FocusControl(Hwnd window, int controlId) override;
  std::string GetControlText(Hwnd window, int controlId) override;
  void SetControlText(Hwnd window, int controlId, std::string_view utf8) override;
  void SetControlVisible(Hwnd window, int controlId, bool visible) override;
  // --- FormHost: timers
  // SetTimer on the one window of ours that carries every timer.
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  void StopTimer(TimerId timer) override;
  // --- FormHost: message boxes
  // MessageBoxW, whose own modal loop dispatches every other message of the thread.
  int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
      std::uint32_t style) override;
  void CloseMessageBoxes() override;
  // --- FormHost: the loop
  int DoEvents() override;
  int RunMessageLoop() override;
  void EndProgram() override;

 private:
  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // The form window behind a handle of ours, or null.
  FormWindow* FindForm(HWND window) const;
  void FormDestroyed(HWND window);
  void Dispatch(MSG& msg);

  Win32Desktop& desktop_;
  HWND timerWindow_ = nullptr;
  std::map<UINT_PTR, TimerEvents*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::map<HWND, FormWindow*> forms_;
};

}  // namespace orv::win32
