// Catches the X errors of a few requests. Xlib reports errors asynchronously, through one
// process-wide handler: a trap installs its own handler, and Check() waits for the server to
// have answered everything sent so far (XSync, unless the last request's reply has come already)
// before it says whether any error came. The previous handler (the form host's, say) is put back
// when the trap ends, once the trap's own requests have been answered.
#pragma once

#include <X11/Xlib.h>

namespace orv::x11 {

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the server's answers; the error code of the first error since the trap was set
  // (BadAccess, BadMatch ...), Success when none came.
  int Check();

 private:
  Display* display_;
  XErrorHandler previous_;
};

}  // namespace orv::x11
