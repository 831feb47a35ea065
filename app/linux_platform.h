// The Linux edition's platform: the X11 desktop and the FLTK form host on FLTK's X connection,
// each knowing the other (the desktop finds the program's windows and their default procedure
// in the host; the host sends its windows' messages through the desktop and hands it the X
// events), set as the program's platform for as long as they live.
#pragma once

#include <X11/Xlib.h>

#include "platform/fltk/fltk_form_host.h"
#include "platform/platform.h"
#include "platform/x11/x11_desktop.h"

namespace orv {

struct LinuxPlatform {
  explicit LinuxPlatform(Display* display) : desktop(display, formHost) {
    formHost.AttachDesktop(desktop);
    SetPlatform(&desktop, &formHost);
  }
  ~LinuxPlatform() { SetPlatform(nullptr, nullptr); }
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  fltk::FltkFormHost formHost;
  x11::X11Desktop desktop;
};

}  // namespace orv
