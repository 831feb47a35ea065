// Window manager requests and read-backs for the program's top-level windows.
#include "platform/x11/ewmh.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace orv::x11 {
namespace {

// _NET_WM_STATE actions.
constexpr long StateRemove = 0;
constexpr long StateAdd = 1;
// Source indication of a request: a pager or task bar acting for the user. The program only
// changes its windows' state on the user's own request (Start, HOME, CTRL+S, a button), so the
// window manager should not treat it as focus stealing.
constexpr long SourceUser = 2;

Atom AtomNamed(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Sends a client message about the window to the root window, where the manager listens.
void AskWindowManager(
    Display* display, Window window, Atom type, long l0, long l1, long l2, long l3) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.serial = 0;
  event.xclient.send_event = True;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = 0;
  XSendEvent(
      display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
      &event);
  XFlush(display);
}

// The window's ICCCM state, WithdrawnState when the manager has not set one.
long WmState(Display* display, Window window) {
  const Atom wmState = AtomNamed(display, "WM_STATE");
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = WithdrawnState;
  if (XGetWindowProperty(
          display, window, wmState, 0, 2, False, wmState, &actualType, &actualFormat, &count,
          &after, &data) == Success &&
      data != nullptr) {
    if (actualFormat == 32 && count >= 1) state = reinterpret_cast<const long*>(data)[0];
  }
  if (data != nullptr) XFree(data);
  return state;
}

bool StateListHolds(Display* display, Window window, Atom wanted) {
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(
          display, window, AtomNamed(display, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &actualType,
          &actualFormat, &count, &after, &data) == Success &&
      data != nullptr && actualFormat == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

// A window that is not mapped yet carries its wished state in its own property, which the
// manager reads when it maps the window.
void SetStateOfUnmappedWindow(Display* display, Window window, Atom state, bool on) {
  const Atom netWmState = AtomNamed(display, "_NET_WM_STATE");
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom kept[64];
  int keptCount = 0;
  if (XGetWindowProperty(
          display, window, netWmState, 0, 64, False, XA_ATOM, &actualType, &actualFormat, &count,
          &after, &data) == Success &&
      data != nullptr && actualFormat == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && keptCount < 63; ++i) {
      if (atoms[i] != state) kept[keptCount++] = atoms[i];
    }
  }
  if (data != nullptr) XFree(data);
  if (on) kept[keptCount++] = state;
  XChangeProperty(
      display, window, netWmState, XA_ATOM, 32, PropModeReplace,
      reinterpret_cast<const unsigned char*>(kept), keptCount);
  XFlush(display);
}

}  // namespace

void SetAbove(Display* display, Window window, bool above) {
  const Atom stateAbove = AtomNamed(display, "_NET_WM_STATE_ABOVE");
  if (WmState(display, window) == WithdrawnState) {
    SetStateOfUnmappedWindow(display, window, stateAbove, above);
    return;
  }
  AskWindowManager(
      display, window, AtomNamed(display, "_NET_WM_STATE"), above ? StateAdd : StateRemove,
      static_cast<long>(stateAbove), 0, SourceUser);
}

void Iconify(Display* display, Window window) {
  XIconifyWindow(display, window, DefaultScreen(display));
  XFlush(display);
}

void Activate(Display* display, Window window) {
  AskWindowManager(
      display, window, AtomNamed(display, "_NET_ACTIVE_WINDOW"), SourceUser, CurrentTime, 0, 0);
}

bool IsAbove(Display* display, Window window) {
  return StateListHolds(display, window, AtomNamed(display, "_NET_WM_STATE_ABOVE"));
}

bool IsIconified(Display* display, Window window) {
  return WmState(display, window) == IconicState;
}

bool IsNormal(Display* display, Window window) { return WmState(display, window) == NormalState; }

}  // namespace orv::x11
