// orveler's entry point on Linux: the command line is read first, so that --help and --version
// answer without a display; --stop opens the display only to send the running Orveler its stop
// hot key (no window of its own, no toolkit) and ends; a session without an X11 display is told
// so and left at once (and, started with no terminal to read that, told through the desktop or
// the journal); otherwise FLTK takes the display, the X11 desktop and the FLTK form host go
// behind the portable program, a Wayland session is warned about, the terms window is shown,
// and the loop runs until a window ends the program.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/linux_platform.h"
#include "app/orveler_program.h"
#include "app/unattended_notice.h"
#include "app/x11_session.h"
#include "platform/x11/hot_key_command.h"
#include "platform/x11/x11_error_handlers.h"

namespace {
constexpr int NoDisplayStatus = 1;
constexpr int LostDisplayStatus = 1;
constexpr int StoppedStatus = 0;
constexpr int NothingStoppedStatus = 1;

// orveler --stop: the Orveler that runs on this display for this user gets its stop hot key,
// exactly as a press of CTRL+S would bring it. Nothing is written when it was sent.
int StopRunningOrveler(const orv::SessionEnvironment& session) {
  const char* name = session.display != nullptr ? session.display : "";
  Display* display = name[0] != '\0' ? XOpenDisplay(nullptr) : nullptr;
  if (display == nullptr) {
    std::fprintf(
        stderr, "orveler: no Orveler to stop: there is no X display%s%s%s to find it on.\n",
        name[0] != '\0' ? " \"" : "", name, name[0] != '\0' ? "\" open" : " (DISPLAY is not set)");
    return NothingStoppedStatus;
  }
  const orv::x11::HotKeyCommandSent sent = orv::x11::SendHotKeyCommand(display);
  XCloseDisplay(display);
  switch (sent) {
    case orv::x11::HotKeyCommandSent::Sent: return StoppedStatus;
    case orv::x11::HotKeyCommandSent::NobodyTakesIt:
      std::fprintf(stderr, "orveler: no Orveler is running on the display \"%s\".\n", name);
      break;
    case orv::x11::HotKeyCommandSent::AnotherUsers:
      std::fprintf(
          stderr,
          "orveler: the Orveler running on the display \"%s\" is another user's; it was not "
          "stopped.\n",
          name);
      break;
  }
  return NothingStoppedStatus;
}

// The X server has gone (it was stopped, or the session ended): there is no screen to read and
// nobody to send input to. The user hears why, and nothing more is attempted.
[[noreturn]] void EndOnLostDisplay(const char* displayName) {
  std::fprintf(
      stderr, "orveler: the connection to the X display \"%s\" was lost; orveler has stopped.\n",
      displayName);
  std::_Exit(LostDisplayStatus);
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const orv::CommandLineAnswer answer = orv::ReadCommandLine(arguments);
  switch (answer.request) {
    case orv::CommandLineRequest::ShowHelp:
      std::fputs(orv::UsageText().c_str(), stdout);
      return orv::AnsweredStatus;
    case orv::CommandLineRequest::ShowVersion:
      std::fputs(orv::VersionText().c_str(), stdout);
      return orv::AnsweredStatus;
    case orv::CommandLineRequest::Mistaken:
      std::fprintf(stderr, "orveler: %s\n\n%s", answer.mistake.c_str(), orv::UsageText().c_str());
      return orv::MistakenStatus;
    case orv::CommandLineRequest::StopRunning:
      return StopRunningOrveler(orv::CurrentSessionEnvironment());
    case orv::CommandLineRequest::Run: break;
  }

  const orv::SessionEnvironment session = orv::CurrentSessionEnvironment();
  Display* display =
      session.display != nullptr && session.display[0] != '\0' ? XOpenDisplay(nullptr) : nullptr;
  const std::string problem = orv::NoX11DisplayMessage(session, display != nullptr);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    if (!orv::StartedFromTerminal()) orv::PassOnUnattended(orv::NoX11DisplaySummary, problem);
    return NoDisplayStatus;
  }
  fl_open_display(display);
  // After FLTK's start: an X error (a window of ours closed from outside) never ends the program.
  orv::x11::InstallErrorHandlers("orveler", EndOnLostDisplay);

  orv::LinuxPlatform platform(fl_display);
  orv::OrvelerProgram program;
  program.Start(orv::WaylandSessionWarning(session));
  return platform.formHost.RunMessageLoop();
}
