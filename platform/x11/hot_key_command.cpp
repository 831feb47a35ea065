#include "platform/x11/hot_key_command.h"

#include <X11/Xatom.h>

#include <array>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

// The selection's name and the client message's type.
constexpr char CommandName[] = "ORVELER_HOT_KEY_COMMAND";

std::string HostName() {
  std::array<char, 256> name{};
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

// A window property of 8-bit text, empty when it is not there.
std::string TextProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(
          display, window, property, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
          &data) == Success &&
      data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return text;
}

// A CARDINAL property's first value, 0 when it is not there.
unsigned long CardinalProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(
          display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
          &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    value = reinterpret_cast<const unsigned long*>(data)[0];
  }
  if (data != nullptr) XFree(data);
  return value;
}

Atom PidAtom(Display* display) { return XInternAtom(display, "_NET_WM_PID", False); }

}  // namespace

bool OfferHotKeyCommand(Display* display, Window owner) {
  const Atom selection = XInternAtom(display, CommandName, False);
  const Window holder = XGetSelectionOwner(display, selection);
  if (holder == owner) return true;
  if (holder != None) return false;
  // Who holds it, for the sender to check: the process and its host, as windows name them.
  const long pid = static_cast<long>(getpid());
  XChangeProperty(
      display, owner, PidAtom(display), XA_CARDINAL, 32, PropModeReplace,
      reinterpret_cast<const unsigned char*>(&pid), 1);
  const std::string host = HostName();
  XChangeProperty(
      display, owner, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
      reinterpret_cast<const unsigned char*>(host.data()), static_cast<int>(host.size()));
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  // Another client that took it in between holds it now.
  return XGetSelectionOwner(display, selection) == owner;
}

void WithdrawHotKeyCommand(Display* display, Window owner) {
  const Atom selection = XInternAtom(display, CommandName, False);
  if (XGetSelectionOwner(display, selection) == owner)
    XSetSelectionOwner(display, selection, None, CurrentTime);
  XFlush(display);
}

bool IsHotKeyCommand(Display* display, const XEvent& event, Window owner) {
  if (event.type != ClientMessage || owner == None || event.xclient.window != owner) return false;
  return event.xclient.message_type == XInternAtom(display, CommandName, True) &&
         event.xclient.format == 32;
}

HotKeyCommandSent SendHotKeyCommand(Display* display) {
  // An atom nobody made yet: no program of ours ever ran on this display since it started.
  const Atom selection = XInternAtom(display, CommandName, True);
  if (selection == None) return HotKeyCommandSent::NobodyTakesIt;
  const Window holder = XGetSelectionOwner(display, selection);
  if (holder == None) return HotKeyCommandSent::NobodyTakesIt;

  X11ErrorTrap trap(display);
  const unsigned long pid = CardinalProperty(display, holder, PidAtom(display));
  const std::string host = TextProperty(display, holder, XA_WM_CLIENT_MACHINE);
  // The holder went in between, or the window is not one that names its process as ours does.
  if (trap.Check() != Success || pid == 0) return HotKeyCommandSent::NobodyTakesIt;
  // On this host the process is looked at; one that cannot be seen from here (another host, a
  // sandbox of its own) is the display's, and the display is the user's.
  struct stat process {};
  const std::string path = "/proc/" + std::to_string(pid);
  if (host == HostName() && stat(path.c_str(), &process) == 0 && process.st_uid != getuid())
    return HotKeyCommandSent::AnotherUsers;

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.send_event = True;
  event.xclient.display = display;
  event.xclient.window = holder;
  event.xclient.message_type = selection;
  event.xclient.format = 32;
  // No event mask: the event goes to the client that made the window.
  XSendEvent(display, holder, False, NoEventMask, &event);
  return trap.Check() == Success ? HotKeyCommandSent::Sent : HotKeyCommandSent::NobodyTakesIt;
}

}  // namespace orv::x11
