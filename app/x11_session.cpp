#include "app/x11_session.h"

#include <cstdlib>
#include <string_view>

namespace orv {
namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

bool IsWaylandSessionType(const SessionEnvironment& session) {
  return session.sessionType != nullptr && std::string_view(session.sessionType) == "wayland";
}

constexpr const char* WhatWorks =
    "Orveler reads the game's screen and moves the mouse through the X server, so it works in an "
    "X11\n"
    "session only: choose one at the login screen (such as \"GNOME on Xorg\" or \"Plasma (X11)\"), "
    "start\n"
    "the game there and then start orveler. Under Wayland the game's window cannot be read or "
    "clicked,\n"
    "and a game under XWayland cannot be reached either.\n";

constexpr const char* WaylandWarning =
    "This is a Wayland session. The screen of a Wayland session cannot be read\r\n"
    "or clicked from here, not even a game running under XWayland, so Orveler\r\n"
    "cannot see or play the game in this session.\r\n"
    "\r\n"
    "Log out and log in to an X11 session (at the login screen, for example\r\n"
    "\"GNOME on Xorg\" or \"Plasma (X11)\"), then start the game and Orveler there.";

}  // namespace

SessionEnvironment CurrentSessionEnvironment() {
  return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")};
}

std::string NoX11DisplayMessage(const SessionEnvironment& session, bool displayOpens) {
  if (IsSet(session.display) && displayOpens) return {};
  std::string message = "orveler: there is no X11 display to work on: ";
  if (IsSet(session.display)) {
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
  if (!IsSet(session.display)) return {};
  const bool wayland = IsSet(session.waylandDisplay) || IsWaylandSessionType(session);
  return wayland ? WaylandWarning : std::string();
}

}  // namespace orv
