// The seam between the portable code and a desktop: one table of operations, grouped by
// concern, implemented by the real Win32 backend and by the simulated desktop.
// Backends translate and never decide: policy (when a timer may tick, what a close does)
// lives in the portable forms runtime above this seam.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/design.h"
#include "platform/win_types.h"

namespace orv {

// What a window of the forms runtime hears from its backend. The backend's own window
// procedure for a form (the one a replacement procedure chains to) translates messages
// into these calls and returns.
class WindowEvents {
 public:
  virtual void OnControlClick(int controlId) = 0;  // a button was pressed
  virtual void OnCloseRequest() = 0;               // close box or system menu Close
 protected:
  ~WindowEvents() = default;
};

// What a periodic timer hears from its backend.
class TimerEvents {
 public:
  virtual void OnTick() = 0;
 protected:
  ~TimerEvents() = default;
};

using TimerId = std::uint32_t;

// A capture of a rectangle of the screen: row-major COLORREF values, CLR_INVALID where the
// rectangle lies off the screen.
struct ScreenCapture {
  PixelRect rect;
  std::vector<Colorref> pixels;
  Colorref At(std::int32_t x, std::int32_t y) const {
    if (x < rect.left || y < rect.top || x >= rect.right || y >= rect.bottom) return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y - rect.top) * static_cast<std::size_t>(rect.Width()) +
                  static_cast<std::size_t>(x - rect.left)];
  }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- clock -------------------------------------------------------------------------
  virtual void Sleep(std::uint32_t milliseconds) = 0;  // blocks; dispatches nothing
  // Milliseconds since an arbitrary start, wrapping at 2^32 (kernel32's GetTickCount). On Windows
  // it advances in steps of the system timer, about 16 ms.
  virtual std::uint32_t GetTickCount() = 0;

  // --- screen ------------------------------------------------------------------------
  virtual Hdc GetDC(Hwnd window) = 0;                 // 0: the whole screen
  virtual int ReleaseDC(Hwnd window, Hdc dc) = 0;
  virtual Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) = 0;
  // One read of a whole rectangle through dc; points off the screen read CLR_INVALID.
  virtual void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) = 0;
  virtual PixelRect ScreenRect() = 0;
  virtual float TwipsPerPixelX() = 0;  // 1440 / horizontal dots per inch
  virtual float TwipsPerPixelY() = 0;

  // --- input -------------------------------------------------------------------------
  virtual int GetCursorPos(ScreenPoint* point) = 0;
  virtual int SetCursorPos(std::int32_t x, std::int32_t y) = 0;
  virtual void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy,
                           std::uint32_t data, std::uint32_t extraInfo) = 0;
  virtual void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                           std::uint32_t extraInfo) = 0;
  virtual std::int16_t GetAsyncKeyState(int vk) = 0;

  // --- hot keys, window procedures, z-order --------------------------------------------
  virtual int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) = 0;
  virtual int UnregisterHotKey(Hwnd window, int id) = 0;
  virtual Long SetWindowLongA(Hwnd window, int index, Long value) = 0;
  virtual Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam,
                               LParam lParam) = 0;
  virtual int SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y,
                           std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;
  // The value SetWindowLongA(GWL_WNDPROC) takes for a procedure of ours: its address.
  virtual Long AddressOf(WndProc procedure) = 0;

  // --- windows of the forms runtime --------------------------------------------------------
  // Creates the window and all its controls, hidden. Control ids are the controls' positions
  // in design.controls.
  virtual Hwnd CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) = 0;
  virtual void DestroyFormWindow(Hwnd window) = 0;
  virtual void ShowFormWindow(Hwnd window, bool visible) = 0;
  virtual bool IsFormWindowVisible(Hwnd window) = 0;
  virtual void SetFormWindowState(Hwnd window, int state) = 0;  // 0 normal, 1 minimised
  virtual int GetFormWindowState(Hwnd window) = 0;
  virtual PixelRect GetWindowRectPx(Hwnd window) = 0;           // outer rectangle
  virtual void MoveWindowPx(Hwnd window, const PixelRect& outer) = 0;
  virtual void FocusWindow(Hwnd window) = 0;
  virtual void FocusControl(Hwnd window, int controlId) = 0;
  virtual std::string GetControlText(Hwnd window, int controlId) = 0;  // UTF-8
  virtual void SetControlText(Hwnd window, int controlId, std::string_view utf8) = 0;
  virtual void SetControlVisible(Hwnd window, int controlId, bool visible) = 0;

  // --- timers ------------------------------------------------------------------------
  // A periodic timer of a window: first tick one interval after this call.
  virtual TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) = 0;
  virtual void StopTimer(TimerId timer) = 0;

  // --- message boxes -------------------------------------------------------------------
  // Modal: the loop keeps dispatching while it is open. Returns IDOK or IDCANCEL.
  virtual int MessageBox(Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
                         std::uint32_t style) = 0;

  // --- message loop ------------------------------------------------------------------
  // Runs every pending message, then returns how many it dispatched (0: nothing of the
  // program ran, not even a repaint of one of its windows).
  virtual int DoEvents() = 0;
  virtual int RunMessageLoop() = 0;   // until the program ends
  [[noreturn]] virtual void EndProgram() = 0;  // at once; no handler runs after it
};

// The backend the program runs on; set once at start-up (or by a test fixture).
Backend& CurrentBackend();
void SetBackend(Backend* backend);

}  // namespace orv
