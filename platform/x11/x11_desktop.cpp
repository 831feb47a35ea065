#include "platform/x11/x11_desktop.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <string>

#include <unistd.h>

#include "platform/x11/ewmh.h"
#include "platform/x11/hot_key_command.h"
#include "platform/x11/virtual_keys.h"
#include "platform/x11/window_at_point.h"
#include "platform/x11/window_geometry.h"
#include "platform/x11/window_handles.h"

namespace orv::x11 {
namespace {

constexpr float TwipsPerInch = 1440.0f;
constexpr long NanosecondsPerMillisecond = 1'000'000;
constexpr std::uint32_t MillisecondsPerSecond = 1000;

// X pointer buttons.
constexpr unsigned int LeftButton = 1;
constexpr unsigned int RightButton = 3;

struct ButtonEvent {
  std::uint32_t flag;
  unsigned int button;
  bool press;
};
// In the order Windows applies them when one call carries several.
constexpr std::array<ButtonEvent, 4> ButtonEvents{{
    {MOUSEEVENTF_LEFTDOWN, LeftButton, true},
    {MOUSEEVENTF_LEFTUP, LeftButton, false},
    {MOUSEEVENTF_RIGHTDOWN, RightButton, true},
    {MOUSEEVENTF_RIGHTUP, RightButton, false},
}};

}  // namespace

X11Desktop::X11Desktop(Display* display, X11WindowDirectory& windows)
    : display_(display),
      windows_(windows),
      screen_(display),
      dpi_(ReadDotsPerInch(
          display, DotsPerInch{
                        static_cast<float>(screen_.DotsPerInchX()),
                        static_cast<float>(screen_.DotsPerInchY())})),
      monitors_(display),
      keys_(display),
      hotKeys_(display),
      hotKeyWatches_(display) {}

// --- clock ---------------------------------------------------------------------------------

void X11Desktop::Sleep(std::uint32_t milliseconds) {
  // nanosleep rejects a nanoseconds field of a full second or more, hence the split: 1500 ms
  // becomes 1 s and 500,000,000 ns.
  timespec remaining{
      static_cast<std::time_t>(milliseconds / MillisecondsPerSecond),
      static_cast<long>(milliseconds % MillisecondsPerSecond) * NanosecondsPerMillisecond};
  // A signal ends nanosleep early with EINTR and leaves the unslept time in remaining, so the loop
  // sleeps just that rest. Any other error ends the wait.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

std::uint32_t X11Desktop::GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * MillisecondsPerSecond +
                            static_cast<std::uint64_t>(now.tv_nsec / NanosecondsPerMillisecond);
  return static_cast<std::uint32_t>(milliseconds);  // wraps after 49.7 days, as on Windows
}

// --- screen --------------------------------------------------------------------------------

Hdc X11Desktop::GetDC(Hwnd window) {
  if (window != 0) return 0;
  const Hdc dc = nextDc_++;
  // 0 is what a refused GetDC returns, so the counter steps over it after wrapping.
  if (nextDc_ == 0) nextDc_ = 1;
  screenDcs_.insert(dc);
  return dc;
}

int X11Desktop::ReleaseDC(Hwnd window, Hdc dc) {
  if (window != 0) return 0;
  // A handle can be released once; a second release, or a number never handed out, returns 0.
  return screenDcs_.erase(dc) != 0 ? 1 : 0;
}

Colorref X11Desktop::GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  if (screenDcs_.count(dc) == 0) return CLR_INVALID;
  return screen_.PixelAt(x, y);
}

void X11Desktop::CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  if (screenDcs_.count(dc) == 0) {
    out.rect = rect;
    // Without a valid handle the caller still gets a buffer of the rectangle's full size, so
    // indexing it works as after a real capture. A negative width or height counts as 0 and gives
    // an empty buffer.
    out.pixels.assign(
        static_cast<std::size_t>(std::max(rect.Width(), 0)) *
            static_cast<std::size_t>(std::max(rect.Height(), 0)),
        CLR_INVALID);
    return;
  }
  screen_.Capture(rect, out);
}

PixelRect X11Desktop::ScreenRect() { return screen_.Bounds(); }

std::vector<PixelRect> X11Desktop::MonitorRects() { return monitors_.Rects(); }

float X11Desktop::TwipsPerPixelX() { return TwipsPerInch / dpi_.x; }

float X11Desktop::TwipsPerPixelY() { return TwipsPerInch / dpi_.y; }

// --- input ---------------------------------------------------------------------------------

int X11Desktop::GetCursorPos(ScreenPoint* point) {
  Window root = None, child = None;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  // The root coordinates are the screen position; the other outputs are required by Xlib and
  // ignored. On failure the caller's point is left untouched.
  if (!XQueryPointer(
          display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY,
          &buttons)) {
    return 0;  // the pointer is on another screen
  }
  point->x = rootX;
  point->y = rootY;
  return 1;
}

int X11Desktop::SetCursorPos(std::int32_t x, std::int32_t y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);  // -1: the screen the pointer is on
  XFlush(display_);
  return 1;
}

void X11Desktop::mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  (void)dx;
  (void)dy;
  (void)data;
  (void)extraInfo;
  for (const ButtonEvent& event : ButtonEvents) {
    if ((flags & event.flag) != 0)
      XTestFakeButtonEvent(display_, event.button, event.press, CurrentTime);
  }
  XFlush(display_);
}

void X11Desktop::keybd_event(
    std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  (void)scan;
  (void)extraInfo;
  const KeySym symbol = KeySymOfVirtualKey(vk);
  // The path is virtual key, keysym, keycode. Keycode 0 means the current keyboard mapping has no
  // such key, and then nothing is sent.
  const KeyCode keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (keycode == 0) return;
  XTestFakeKeyEvent(display_, keycode, (flags & KEYEVENTF_KEYUP) == 0, CurrentTime);
  XFlush(display_);
}

std::int16_t X11Desktop::GetAsyncKeyState(int vk) {
  // Checked before the cast, which would turn a negative number into a huge unsigned one.
  if (vk < 0 || vk > 0xFF) return 0;
  const KeySym symbol = KeySymOfVirtualKey(static_cast<unsigned>(vk));
  const KeyCode keycode = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
  if (keycode == 0) return 0;
  return keys_.Query(keycode);
}

// --- hot keys, z-order ------------------------------------------------------

int X11Desktop::RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return hotKeys_.Register(window, id, modifiers, vk) ? 1 : 0;
}

int X11Desktop::UnregisterHotKey(Hwnd window, int id) {
  return hotKeys_.Unregister(window, id) ? 1 : 0;
}

int X11Desktop::WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  if (!keys_.SeesRawEvents()) return 0;
  return hotKeyWatches_.Watch(window, id, modifiers, vk) ? 1 : 0;
}

int X11Desktop::UnwatchHotKey(Hwnd window, int id) {
  return hotKeyWatches_.Unwatch(window, id) ? 1 : 0;
}

// The z-order goes through the window manager. The rectangle is not applied: the callers pass
// the window's own outer rectangle, and a managed window's outer edge is the manager's frame,
// whose size only the manager knows for sure; moving by it would shift the window.
int X11Desktop::SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags) {
  (void)x;
  (void)y;
  (void)cx;
  (void)cy;
  const Window xWindow = windows_.XWindowOf(window);
  if (xWindow == 0) return 0;
  // The two topmost values switch a state on or off through SetAbove, while HWND_TOP and
  // HWND_BOTTOM restack the window once.
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_TOPMOST) {
      SetAbove(display_, xWindow, true);
    } else if (insertAfter == HWND_NOTOPMOST) {
      SetAbove(display_, xWindow, false);
    } else if (insertAfter == HWND_TOP) {
      XRaiseWindow(display_, xWindow);
    } else if (insertAfter == HWND_BOTTOM) {
      XLowerWindow(display_, xWindow);
    }
  }
  // Independent of the z-order: SWP_NOZORDER alone still activates the window.
  if ((flags & SWP_NOACTIVATE) == 0) Activate(display_, xWindow);
  XFlush(display_);
  return 1;
}

// --- for the form host ---------------------------------------------------------------------------

X11Desktop::XEventUse X11Desktop::HandleXEvent(const XEvent& event) {
  if (IsHotKeyCommand(display_, event, neverShownWindow_)) {
    // A copy of the list: the stop it brings may refuse the command (the window unloads).
    const std::vector<CommandedHotKey> commanded = commandedHotKeys_;
    for (const CommandedHotKey& hotKey : commanded)
      windows_.HotKeyPressed(hotKey.window, hotKey.id);
    return commanded.empty() ? XEventUse::Absorbed : XEventUse::SentHotKey;
  }
  if (event.type == MappingNotify) {
    FollowKeyboardMapping(event);
    return XEventUse::NotTaken;  // the form host's toolkit reads the keyboard by it too
  }
  if (const RawKeyState::HandledEvent raw = keys_.HandleEvent(event); raw.taken) {
    if (raw.pressed == 0) return XEventUse::Absorbed;
    const auto watches = hotKeyWatches_.Matches(
        raw.pressed, [this](KeyCode keycode) { return keys_.IsDown(keycode); });
    for (const HotKeyWatches::Watched& watch : watches)
      windows_.HotKeyPressed(watch.window, watch.id);
    return watches.empty() ? XEventUse::Absorbed : XEventUse::SentHotKey;
  }
  if (event.type != KeyPress && event.type != KeyRelease) return XEventUse::NotTaken;
  if (!hotKeys_.IsGrabbedKey(event.xkey)) return XEventUse::NotTaken;
  if (event.type == KeyPress) {
    if (const auto hotKey = hotKeys_.Match(event.xkey)) {
      windows_.HotKeyPressed(hotKey->window, hotKey->id);
      return XEventUse::SentHotKey;
    }
  }
  return XEventUse::Absorbed;
}

// Another layout chosen (setxkbmap, the desktop's keyboard settings) moves symbols to other key
// codes: Xlib's copy of the mapping is brought up to date, and the stop key's grab and watches
// move to the keys that type their symbols now. GetAsyncKeyState (HOME) and keybd_event look
// the key code up at every call, so they follow the copy.
void X11Desktop::FollowKeyboardMapping(const XEvent& event) {
  XMappingEvent mapping = event.xmapping;  // Xlib's call takes a modifiable event
  XRefreshKeyboardMapping(&mapping);
  if (mapping.request == MappingPointer) return;
  hotKeys_.FollowKeyboardMapping();
  hotKeyWatches_.FollowKeyboardMapping();
}

// --- windows of every program ---------------------------------------------------------------
// The program's own windows go by the directory's handles, any other window by its X id
// (window_handles.h). A window's thread is not known on X11: GetWindowThreadProcessId answers 1
// for a window that exists, as a stand-in for a thread id, and 0 for one that does not.

Hwnd X11Desktop::WindowFromPoint(ScreenPoint point) {
  return HandleOfXWindow(windows_, DeepestWindowAt(display_, point.x, point.y));
}

// A window that no window manager manages (no WM_STATE: the window manager's own menus, a
// desktop without one) is no program's top-level window; ours are named whatever their state.
Hwnd X11Desktop::GetAncestor(Hwnd window, std::uint32_t flags) {
  if (flags != GA_ROOT) return 0;  // parents and owners are not offered
  const Window client = ClientWindowOf(display_, XWindowOfHandle(windows_, window));
  if (windows_.WindowShowing(client) == 0 && !CarriesWmState(display_, client)) return 0;
  return HandleOfXWindow(windows_, client);
}

int X11Desktop::IsWindow(Hwnd window) {
  return WindowExists(display_, XWindowOfHandle(windows_, window)) ? 1 : 0;
}

std::uint32_t X11Desktop::GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  const Window xWindow = XWindowOfHandle(windows_, window);
  const bool exists = WindowExists(display_, xWindow);
  std::uint32_t process = 0;
  if (exists) {
    process = windows_.WindowShowing(xWindow) != 0 ? GetCurrentProcessId()
                                                   : ProcessIdOf(display_, xWindow);
  }
  if (processId != nullptr) *processId = process;
  return exists ? 1 : 0;
}

std::uint32_t X11Desktop::GetCurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

Hwnd X11Desktop::GetForegroundWindow() {
  const Window focus = FocusWindow(display_);
  if (focus == None) return 0;
  if (const Hwnd ours = windows_.WindowShowing(focus)) return ours;
  return GetAncestor(HandleOfXWindow(windows_, focus), GA_ROOT);
}

Hwnd X11Desktop::GetDesktopWindow() { return 0; }

Hwnd X11Desktop::GetShellWindow() { return 0; }

int X11Desktop::IsIconic(Hwnd window) {
  return IsIconicClient(display_, XWindowOfHandle(windows_, window)) ? 1 : 0;
}

int X11Desktop::GetClientRectOnScreen(Hwnd window, PixelRect* rect) {
  PixelRect client;
  if (!ClientRectOnRoot(display_, XWindowOfHandle(windows_, window), client)) return 0;
  *rect = client;
  return 1;
}

// --- the program itself --------------------------------------------------------------------

X11Desktop::~X11Desktop() {
  if (neverShownWindow_ != None) XDestroyWindow(display_, neverShownWindow_);
}

Window X11Desktop::NeverShownWindow() {
  if (neverShownWindow_ == None) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    neverShownWindow_ = XCreateWindow(
        display_, DefaultRootWindow(display_), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
        CWOverrideRedirect, &attributes);
  }
  return neverShownWindow_;
}

int X11Desktop::ClaimInstance(std::string_view name) {
  // A selection named after the claim, owned by a window of ours that is never shown: the X
  // server gives it up when this program's connection closes, however the program ends.
  const Atom selection = XInternAtom(display_, std::string(name).c_str(), False);
  if (XGetSelectionOwner(display_, selection) != None) return 0;
  const Window owner = NeverShownWindow();
  XSetSelectionOwner(display_, selection, owner, CurrentTime);
  // Another program that claimed in between is the owner now, and the claim is its own.
  return XGetSelectionOwner(display_, selection) == owner ? 1 : 0;
}

int X11Desktop::AcceptHotKeyCommand(
    Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  if (!OfferHotKeyCommand(display_, NeverShownWindow())) return 0;
  std::erase_if(commandedHotKeys_, [&](const CommandedHotKey& h) {
    return h.window == window && h.id == id;
  });
  commandedHotKeys_.push_back({window, id, modifiers, vk});
  XFlush(display_);
  return 1;
}

int X11Desktop::RefuseHotKeyCommand(Hwnd window, int id) {
  const auto before = commandedHotKeys_.size();
  std::erase_if(commandedHotKeys_, [&](const CommandedHotKey& h) {
    return h.window == window && h.id == id;
  });
  if (commandedHotKeys_.empty() && neverShownWindow_ != None)
    WithdrawHotKeyCommand(display_, neverShownWindow_);
  return commandedHotKeys_.size() != before ? 1 : 0;
}

}  // namespace orv::x11
