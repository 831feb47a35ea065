// The program's own windows as the X11 desktop sees them. The form host implements it: it
// knows which X window shows each form window, and it hands a window's form the hot keys the
// desktop takes for it.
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
  // One press of a hot key the window registered, watched or accepts from outside: its form
  // hears WindowEvents::OnHotKey(id) now; nothing when the window is gone.
  virtual void HotKeyPressed(Hwnd window, int id) = 0;

 protected:
  ~X11WindowDirectory() = default;
};

}  // namespace orv::x11
