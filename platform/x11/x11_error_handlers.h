// What happens to the X errors no trap catches, and to the loss of the X connection. Xlib's own
// handlers end the process on either: one error about a window another client destroyed (a
// window closed from outside while FLTK still draws into it) would end the program. Installed
// once, right after the connection is opened:
// - an X error is written to standard error, counted and otherwise ignored: the request failed,
//   the program goes on;
// - a lost connection (the X server gone) calls the given ending, which must not return: there
//   is no server left to send anything to, and nothing may be sent elsewhere instead.
// An X11ErrorTrap set meanwhile takes the errors of its requests and puts these back after.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace orv::x11 {

// Called once the connection is lost, with the display's name; it ends the process.
using ConnectionLostEnding = void (*)(const char* displayName);

// programName begins each line written about an error ("orveler: X error ignored: ...").
void InstallErrorHandlers(const char* programName, ConnectionLostEnding ending);

// X errors seen by the handler so far (not those a trap took).
std::uint64_t UntrappedErrorCount();

}  // namespace orv::x11
