// The forms runtime's host on FLTK 1.3: its windows (FormWindow) under small handle numbers of
// our own (1, 2, 3 ...), periodic timers as timer descriptors in FLTK's loop, modal message boxes
// with a nested loop, the yield and the loop. A window's close box, its buttons and the hot keys
// the desktop takes for it reach the window's events directly (OnCloseRequest, OnControlClick,
// OnHotKey). It is also the X11 desktop's directory of the program's windows. Every X event FLTK
// reads goes to the desktop first. The X connection is FLTK's; the desktop works on the same one.
//
// Implemented
//   - windows of a design (FormWindow): shown, hidden, minimised and restored through the
//     window manager, moved, focused, their controls' texts in UTF-8 and their visibility
//   - events up to the forms runtime: the close box, button presses and the hot keys the X11
//     desktop hands it (HotKeyPressed), each to the window's WindowEvents, none once it is gone
//   - timers as timerfds of the monotonic clock in FLTK's loop, due one interval after the
//     previous tick was due
//   - message boxes of our own with a nested loop, closed by the program with IDOK or IDCANCEL
//   - the yield (Fl::check, counting what ran), the loop, the end
// Not implemented (and why)
//   - a timer's owner: ignored. Ticks go to the timer's events whichever window carries them.
//   - controls other than the designs' kinds (labels, frames, pictures, buttons, text boxes):
//     the windows use no other.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fltk/form_window.h"
#include "platform/fltk/picture_decoding.h"
#include "platform/form_host.h"
#include "platform/x11/x11_window_directory.h"

class Fl_RGB_Image;

namespace orv::x11 {
class X11Desktop;
}

namespace orv::fltk {

class FltkFormHost final : public FormHost, public x11::X11WindowDirectory {
 public:
  FltkFormHost();
  ~FltkFormHost() override;
  FltkFormHost(const FltkFormHost&) = delete;
  FltkFormHost& operator=(const FltkFormHost&) = delete;

  // The desktop the X events go to; before any window.
  void AttachDesktop(x11::X11Desktop& desktop);

  // --- FormHost: windows
  // An FLTK window (FormWindow) under a small handle number of our own.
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
  // A timerfd watched in FLTK's loop; 0, as SetTimer failing, when none can be made.
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  void StopTimer(TimerId timer) override;
  // --- FormHost: message boxes
  // A box of our own with a nested loop, in front of every other window.
  int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
      std::uint32_t style) override;
  void CloseMessageBoxes() override;
  // --- FormHost: the loop
  int DoEvents() override;
  int RunMessageLoop() override;
  void EndProgram() override;

  // The FLTK window behind a handle, or null: for checks that look inside it.
  FormWindow* FormWindowOf(Hwnd window) { return WindowOf(window); }

  // --- X11WindowDirectory
  unsigned long XWindowOf(Hwnd window) override;
  Hwnd WindowShowing(unsigned long xWindow) override;
  void HotKeyPressed(Hwnd window, int id) override;

 private:
  struct FormEntry {
    FormWindow* window =
        nullptr;  // deleted through Fl::delete_widget, never inside its own callback
    WindowEvents* events = nullptr;
    bool everShown = false;
    bool iconifyAsked = false;  // minimised by us and not yet seen minimised by the manager
    bool withdrawn = false;     // hidden: its X window kept, unmapped
  };
  struct TimerEntry {
    TimerEvents* events = nullptr;
    std::chrono::steady_clock::duration interval{};
    int fd = -1;  // a timerfd, armed for nextDue
    std::chrono::steady_clock::time_point nextDue{};
  };

  FormEntry* Find(Hwnd window);
  FormWindow* WindowOf(Hwnd window);
  void CloseBoxPressed(Hwnd window);
  void ButtonPressed(Hwnd window, int controlId);
  int StandardFontPixels();
  static void ArmTimer(const TimerEntry& timer);
  static void TimerReadable(int fd, void* data);
  static int SystemHandler(void* event, void* data);

  x11::X11Desktop* desktop_ = nullptr;
  std::map<Hwnd, FormEntry> forms_;
  Hwnd nextWindow_ = 1;
  std::map<TimerId, TimerEntry> timers_;
  TimerId nextTimer_ = 1;
  std::uint64_t eventsHandled_ =
      0;  // X events and timer ticks that ran something, for DoEvents' count
  std::unique_ptr<DecodedPicture> iconBits_;
  std::unique_ptr<Fl_RGB_Image> icon_;
};

// The host the timeouts and the system handler reach; one per process.
FltkFormHost* RunningHost();

}  // namespace orv::fltk
