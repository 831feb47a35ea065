/*
 * Judges from three environment variables whether there is an X display to work on, and words what
 * the user is told. The caller takes one snapshot of the environment, tries to open the display
 * itself and passes the result in. An empty message means there is nothing to report, so callers
 * test for emptiness and need no separate flag.
 */
#include "app/x11_session.h"

#include <cstdlib>
#include <string_view>

namespace orv {
namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// The null test must come first, as a string_view cannot be built from a null pointer.
bool IsWaylandSessionType(const SessionEnvironment& session) {
  return session.sessionType != nullptr && std::string_view(session.sessionType) == "wayland";
}

constexpr const char* WhatWorks =
    "Orveler reads the game's screen and moves the mouse through an X server: it works in an X11\n"
    "session (such as \"GNOME on Xorg\" or \"Plasma (X11)\"), and in a Wayland session that offers\n"
    "XWayland, with a game that runs under XWayland. Start the game there, then orveler.\n";

// Lines end in \r\n because this text goes into a message box, whereas the text above is written
// to standard error.
constexpr const char* WaylandWarning =
    "This is a Wayland session. Orveler can play a game that runs under\r\n"
    "XWayland (as an X11 program), with these limits:\r\n"
    "\r\n"
    "- It sees X windows only. Keep Wayland windows off the game: Orveler\r\n"
    "  cannot see them, and it reads and clicks the game beneath them.\r\n"
    "- CTRL+S stops it only while the game (or another X window) has the\r\n"
    "  keyboard. For a stop that always works, bind \"orveler --stop\" to a\r\n"
    "  key of the desktop (sway: bindsym Ctrl+Shift+s exec orveler --stop).\r\n"
    "- The fail-safe corner works only where an X window lies under the\r\n"
    "  pointer.\r\n"
    "- The main window may stay over the game after Start: move it aside.\r\n"
    "\r\n"
    "GNOME and KDE may ask once whether Orveler may control the pointer and\r\n"
    "the keyboard. In an X11 session (\"GNOME on Xorg\", \"Plasma (X11)\")\r\n"
    "none of these limits apply.";

}  // namespace

// The pointers are getenv's own, not copies, so they hold only while the environment is left
// unchanged.
SessionEnvironment CurrentSessionEnvironment() {
  return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")};
}

std::string NoX11DisplayMessage(const SessionEnvironment& session, bool displayOpens) {
  if (IsSet(session.display) && displayOpens) return {};
  std::string message = "orveler: there is no X11 display to work on: ";
  if (IsSet(session.display)) {
    // DISPLAY names a display here, so the fault lies in opening it. The branches below all have
    // DISPLAY unset and go from the strongest sign of Wayland to none.
    message +=
        "the X display \"" + std::string(session.display) + "\" (DISPLAY) cannot be opened.\n";
  } else if (IsSet(session.waylandDisplay)) {
    message += "this is a Wayland session without one (WAYLAND_DISPLAY is set, DISPLAY is not).\n";
  } else if (IsWaylandSessionType(session)) {
    message +=
        "this is a Wayland session without one (XDG_SESSION_TYPE is wayland, DISPLAY is not "
        "set).\n";
  } else {
    message += "DISPLAY is not set (no graphical session).\n";
  }
  return message + WhatWorks;
}

std::string WaylandSessionWarning(const SessionEnvironment& session) {
  // Without DISPLAY there is no XWayland to describe, and that session gets the message above
  // instead.
  if (!IsSet(session.display)) return {};
  // Either sign is enough, so a session whose type reads "tty" still counts when WAYLAND_DISPLAY
  // is set.
  const bool wayland = IsSet(session.waylandDisplay) || IsWaylandSessionType(session);
  return wayland ? WaylandWarning : std::string();
}

}  // namespace orv
