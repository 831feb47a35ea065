// Whether orveler can work in the session it was started in: it reads the screen and drives
// the mouse and keyboard through an X server, so it needs an X11 display. Under Wayland there
// is none to read the game from (a game under XWayland cannot be reached either), and a
// program that started half-working would leave the user guessing.
#pragma once

#include <string>

namespace orv {

struct SessionEnvironment {
  const char* display = nullptr;         // DISPLAY
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* sessionType = nullptr;     // XDG_SESSION_TYPE: "x11", "wayland", "tty"...
};

SessionEnvironment CurrentSessionEnvironment();

// The message for a session without an X11 display, or empty when DISPLAY names one.
// displayOpens: whether the display DISPLAY names could be opened.
std::string NoX11DisplayMessage(const SessionEnvironment& session, bool displayOpens);

// The short line a desktop notification or the journal carries for that message.
constexpr const char* NoX11DisplaySummary = "Orveler cannot start: there is no X11 display";

// The warning for a Wayland session that offers an X display all the same (XWayland): the
// program starts there, but cannot see or play the game. Empty in any other session.
std::string WaylandSessionWarning(const SessionEnvironment& session);

}  // namespace orv
