// orveler's entry point on Linux: a session without an X11 display is told so and left at once;
// otherwise FLTK takes the display, the X11 desktop and the FLTK form host go behind the
// portable program, the terms window is shown, and the loop runs until a window ends the program.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/linux_platform.h"
#include "app/orveler_program.h"
#include "app/x11_session.h"
#include "platform/x11/x11_error_handlers.h"

namespace {
constexpr int NoDisplayStatus = 1;
constexpr int LostDisplayStatus = 1;

// The X server has gone (it was stopped, or the session ended): there is no screen to read and
// nobody to send input to. The user hears why, and nothing more is attempted.
[[noreturn]] void EndOnLostDisplay(const char* displayName) {
  std::fprintf(
      stderr, "orveler: the connection to the X display \"%s\" was lost; orveler has stopped.\n",
      displayName);
  std::_Exit(LostDisplayStatus);
}
}  // namespace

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
  // After FLTK's start: an X error (a window of ours closed from outside) never ends the program.
  orv::x11::InstallErrorHandlers("orveler", EndOnLostDisplay);

  orv::LinuxPlatform platform(fl_display);
  orv::OrvelerProgram program;
  program.Start();
  return platform.formHost.RunMessageLoop();
}
