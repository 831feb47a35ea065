// orveler's entry point on Linux: a session without an X11 display is told so and left at once;
// otherwise FLTK takes the display, the X11 desktop and the FLTK form host go behind the
// portable program, the terms window is shown, and the loop runs until a window ends the program.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

#include "app/linux_platform.h"
#include "app/orveler_program.h"
#include "app/x11_session.h"

namespace {
constexpr int NoDisplayStatus = 1;
}

int main() {
  const orv::SessionEnvironment session = orv::CurrentSessionEnvironment();
  Display* display =
      session.display != nullptr && session.display[0] != '\0' ? XOpenDisplay(nullptr) : nullptr;
  const std::string problem = orv::NoX11DisplayMessage(session, display != nullptr);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    return NoDisplayStatus;
  }
  fl_open_display(display);

  orv::LinuxPlatform platform(fl_display);
  orv::OrvelerProgram program;
  program.Start();
  return platform.formHost.RunMessageLoop();
}
