// The program's own windows as the X11 desktop sees them. The form host implements it: it
// knows which X window shows each form window and owns the forms runtime's own window
// procedure, at the end of every procedure chain.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv::x11 {

class X11WindowDirectory {
 public:
  virtual unsigned long XWindowOf(
      Hwnd window) = 0;  // the X window id, 0 when not shown or not ours
  // The other way: the window showing an X window, 0 when that X window is not one of ours.
  virtual Hwnd WindowShowing(unsigned long xWindow) = 0;
  // The forms runtime's own procedure of a window, the end of its procedure chain:
  // WM_CLOSE -> WindowEvents::OnCloseRequest, WM_COMMAND/BN_CLICKED -> OnControlClick.
  virtual Long DefaultWindowProc(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) = 0;

 protected:
  ~X11WindowDirectory() = default;
};

}  // namespace orv::x11
