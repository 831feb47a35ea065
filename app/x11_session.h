// Whether orveler can work in the session it was started in: it reads the screen and drives
// the mouse and keyboard through an X server, so it needs an X11 display. Without one there is
// nothing to read the game from, and a program that started half-working would leave the user
// guessing. Under Wayland, XWayland gives one for X programs, with limits the user is told of.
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

// The warning for a Wayland session that offers an X display (XWayland): the program plays a
// game under XWayland there, and the warning says what XWayland does not give (Wayland windows
// unseen, CTRL+S and the fail-safe corner only over X windows, the main window left over the
// game) and the stop bound to a key of the desktop. Empty in any other session.
std::string WaylandSessionWarning(const SessionEnvironment& session);

}  // namespace orv
