// Checks the X11 desktop against a live X server with a window manager, another client
// (target_window) and xdotool playing the user. One mode a run, chosen by the script:
//   screen        pixels of the other client's window; captures against XGetImage; the edges
//   input         the cursor, clicks and the Left arrow reaching the other client
//   keys          HOME seen while the other client has the focus, without taking the key
//   hotkey        CTRL+S handed to the window's directory while the other client has the focus
//   hotkey-taken  CTRL+S held by another program: RegisterHotKey fails
//   wm            topmost, minimise and restore through the window manager
//   windows       which window lies under a point and whose it is, the stacking order, and the
//                 other client killed (TARGET_PID: the other client, which sets _NET_WM_PID)
//   pid-leader    the other client's process from its group leader's _NET_WM_PID
//   pid-none      the other client says no process: 0
//   instance      ClaimInstance: held while its client runs, free once that client has gone
//   hotkey-command  AcceptHotKeyCommand: the stop switch's command from another client comes
//                 as a press of the hot key, handed to the window's directory; one client takes it;
//                 an owner naming no process, or another user's (TARGET_PID: a process of
//                 another user), gets nothing
//   contract      the desktop contract (tests/platform/desktop_contract.h): the other client's
//                 first band as the painted window, its log as what that window got
//   game-window   what the engine follows its game window by: the other client's inside on the
//                 screen, placed and moved with its frame; minimised and restored; which window
//                 has the keyboard; no top-level window over the root or the manager's menu; the
//                 monitors of one screen split by xrandr --setmonitor
//   cursor-elsewhere  the pointer on the display's second screen: GetCursorPos fails (a display
//                 of two screens, no target: TARGET_LOG is not read)
// Prints "ok   <check>" or "FAIL <check>: <detail>" per check and a summary line; exit status 1
// on any failure.
//
// Usage: desktop_check MODE TARGET_LOG [SCREEN_WIDTH SCREEN_HEIGHT DPI [TARGET_PID]]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/x11/ewmh.h"
#include "platform/x11/hot_key_command.h"
#include "platform/x11/x11_desktop.h"
#include "tests/platform/desktop_contract.h"
#include "tests/x11/target_colours.h"

namespace {

using orv::Colorref;
using orv::Hwnd;
using orv::Long;
using orv::LParam;
using orv::WParam;
using Use = orv::x11::X11Desktop::XEventUse;

// Handle 1 stands for the main window in CheckWindows, which maps it to the X window and back.
// Windows of other programs appear in these checks under their X id instead, so the two kinds of
// handle must not collide.
constexpr Hwnd MainHwnd = 1;
// CheckWindows answers 0 for this handle, so calls given it must fail just as they do for a window
// that is gone.
constexpr Hwnd UnknownHwnd = 9;
constexpr int MainWidthPx = 300, MainHeightPx = 200;
// Fixed wait for checks that nothing came: an absent press cannot be waited for, only missed for
// long enough. Shortening it would let a late event fall into the next step, after that step has
// cleared its counters.
constexpr int SettleMs = 300;
constexpr int WindowManagerWaitMs =
    10000;  // waits end as soon as the answer comes; a loaded machine is slow
constexpr int TargetWaitMs = 20000;
constexpr int CaptureSidePx = 593;
constexpr Hwnd NeverMadeHwnd = 0x1FFFFFF0;  // an X id no client has been given yet
constexpr int CoverSidePx = 60;
constexpr int RepeatedAsks = 5;

// Counted by Check alone. RunMode takes its exit status from them and wants at least one pass as
// well as no failure, so a run that checked nothing does not count as a success.
int passed = 0, failed = 0;

// The detail is printed on a failure only, but callers build it every time, so what goes into it
// must be fit to evaluate when the check passes too.
void Check(bool ok, const std::string& name, const std::string& detail = "") {
  if (ok) {
    ++passed;
    std::printf("ok   %s\n", name.c_str());
  } else {
    ++failed;
    std::printf("FAIL %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  // Output to a pipe or a file is block buffered. Flushing after each check keeps the results
  // already reached if the process dies in a later one.
  std::fflush(stdout);
}

std::string Hex(std::uint32_t value) {
  // Room for "0x", eight digits and the terminating zero, eleven characters in all.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// Each hot key's press the desktop handed the directory, as the form host hands it to the
// window's form.
struct HotKeyEvent {
  Hwnd window;
  int id;
};
// Filled from HotKeyPressed while Pump runs, so it changes only when events are pumped. Steps
// clear it before they send keys. All CheckWindows objects share it, also those of the extra
// desktops, whose own connections are not pumped here.
std::vector<HotKeyEvent> hotKeys;

// The program's own windows in these checks: one main window, standing for the form host's.
class CheckWindows : public orv::x11::X11WindowDirectory {
 public:
  // Stays None until main() has created the window. The directories made for the second clients in
  // the claim and command checks never set it.
  Window main = None;
  unsigned long XWindowOf(Hwnd window) override { return window == MainHwnd ? main : 0; }
  // Without the test for None, a directory whose main window was never set would answer MainHwnd
  // when asked about no window at all, since None equals None.
  Hwnd WindowShowing(unsigned long xWindow) override {
    return xWindow != None && xWindow == main ? MainHwnd : 0;
  }
  void HotKeyPressed(Hwnd window, int id) override { hotKeys.push_back({window, id}); }
};

// The desktop under test, set by RunMode. Pump goes through it without a null check, so no events
// may be pumped before RunMode has set it.
orv::x11::X11Desktop* desktop = nullptr;

// Whether exactly one press came, for the window and with the id.
bool OneHotKey(Hwnd window, int id) {
  // Asks for exactly one entry: a press delivered twice fails here just like a missing one or one
  // with the wrong id.
  return hotKeys.size() == 1 && hotKeys[0].window == window && hotKeys[0].id == id;
}

// What the desktop made of the events pumped, by kind, since the last clear.
std::map<Use, int> eventUses;
// Indexing the map adds a zero entry for a kind not seen since the last clear, so a kind that
// never came reads 0.
int EventsUsed(Use use) { return eventUses[use]; }

// The form host's part: every X event goes to the desktop first.
void Pump(Display* display, int milliseconds) {
  // Runs for the whole time given even when no event comes, and makes at least one pass even for 0
  // ms. Each pass empties the queue before it sleeps. XPending also flushes the requests still
  // buffered on this connection, so requests made just before go out here.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      ++eventUses[desktop->HandleXEvent(event)];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < end);
}

// Blocks until xdotool has ended, and nothing is pumped meanwhile: the events it causes wait on
// the connection until the next Pump. Checks of what the desktop saw therefore need a Pump between
// this call and the question.
void User(const std::string& xdotoolArguments) {
  const std::string command = "xdotool " + xdotoolArguments;
  // Only a failure is recorded. A working command adds nothing to the passes, so the summary
  // counts checks and not keystrokes.
  if (std::system(command.c_str()) != 0)
    Check(false, "xdotool " + xdotoolArguments, "xdotool failed");
}

// Reads the whole file anew at each call. A log that does not exist yet gives no lines, so waiting
// for a client that has not started works without a special case.
std::vector<std::string> LogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts over the whole log since the client started, by substring and once per line. "KEY press
// s" therefore also counts "KEY press s state=4", and a step late in a run has to expect the sum
// of all the steps before it.
int CountLines(const std::string& path, const std::string& text) {
  int count = 0;
  for (const std::string& line : LogLines(path))
    count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// Looks once before it checks the time, so a line already there returns at once. It pumps no X
// events, which is enough for a file written by another process; conditions that depend on this
// program's own events belong in WaitUntil.
bool WaitForLine(const std::string& path, const std::string& text, int atLeast, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (CountLines(path, text) < atLeast) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The client's X window and the root coordinates of its inside, as the client itself reported
// them. The checks derive their points and expected rectangles from x and y.
struct Target {
  Window window = None;
  int x = 0, y = 0;
};

bool ReadTarget(const std::string& log, Target& target) {
  if (!WaitForLine(log, "READY ", 1, TargetWaitMs)) return false;
  for (const std::string& line : LogLines(log)) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    // The loop goes on after a match, so the last READY line wins: a client that reports its place
    // again after being framed is taken at its final position.
    if (word == "READY") in >> target.window >> target.x >> target.y;
  }
  return target.window != None;
}

// Tests the condition before the first wait and pumps between tries, so the desktop keeps handling
// its events while the window manager works. The condition is asked about every 20 ms and must
// bear being repeated.
template <typename Condition>
bool WaitUntil(Display* display, Condition condition, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Pump(display, 20);
  }
  return true;
}

// Asks the server directly and not through the desktop under test, so that it can serve as an
// independent witness for GetForegroundWindow.
bool HasFocus(Display* display, Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus == window;
}

// The target takes the focus as it would when the user clicks into the game.
bool FocusTarget(Display* display, const Target& target) {
  // Activation is a request that the window manager carries out in its own time, hence the wait
  // for the focus itself. Keys sent before that would go to whichever window had the focus then.
  orv::x11::Activate(display, target.window);
  return WaitUntil(
      display, [&] { return HasFocus(display, target.window); }, WindowManagerWaitMs);
}

Window CreateMainWindow(Display* display) {
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(
      display, RootWindow(display, screen), 600, 100, MainWidthPx, MainHeightPx, 0,
      WhitePixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, "x11-test-main");
  XMapWindow(display, window);
  // Sends the requests without waiting for the window to appear. The window manager frames and
  // shows it later, so checks that need it shown wait for IsNormal first.
  XFlush(display);
  return window;
}

// The reference read: one XGetImage, each pixel converted with the visual's masks.
Colorref ChannelByte(unsigned long pixel, unsigned long mask) {
  // Finds the channel's place by walking the mask: first the zeros below it, then the ones. The
  // mask must have a set bit, or the first loop finds no end. For 0x00FF00 this gives shift 8 and
  // 8 bits.
  int shift = 0, bits = 0;
  while (((mask >> shift) & 1ul) == 0) ++shift;
  while (((mask >> (shift + bits)) & 1ul) != 0) ++bits;
  const unsigned long value = (pixel & mask) >> shift;
  // Narrower channels are widened by repeating their top bits (5 bits abcde: abcdeabc), so
  // that full intensity reads 0xFF.
  if (bits >= 8) return static_cast<Colorref>(value >> (bits - 8));
  // For 5 bits the value 22 (10110) becomes 22 << 3 = 176, joined with 22 >> 2 = 5, which is 181
  // (10110101). For 6 bits the shifts are 2 and 4. The formula needs channels of at least 4 bits,
  // since below that the second shift would be negative.
  return static_cast<Colorref>(((value << (8 - bits)) | (value >> (2 * bits - 8))) & 0xFFu);
}

// Under a composed read (ORVELER_X11_SCREEN=windows) a point lies on the screen's picture only
// where a viewable top-level window lies: the rectangles of those, from the tree as the server
// gives it.
std::vector<orv::PixelRect> ViewableTopLevelRects(Display* display) {
  // XQueryTree lists the root's direct children: the window manager's frames and unmanaged
  // windows, not the clients inside the frames. Their positions are relative to the root and so
  // are already screen coordinates.
  std::vector<orv::PixelRect> rects;
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return rects;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) == 0) continue;
    // Unmapped windows show nothing, and input-only windows have no pixels at all, so neither puts
    // any picture at a point.
    if (a.map_state != IsViewable || a.c_class != InputOutput) continue;
    // X gives the position of the border's outer corner while width and height leave the border
    // out. With x 10, border 2 and width 100 the contents span 12 up to, but not including, 112.
    rects.push_back(
        {a.x + a.border_width, a.y + a.border_width, a.x + a.border_width + a.width,
         a.y + a.border_width + a.height});
  }
  if (children != nullptr) XFree(children);
  return rects;
}

// The screen as the root window reads it (Xvfb keeps the whole picture there); where the desktop
// composes the screen from the windows' own contents, points under no window read CLR_INVALID.
std::vector<Colorref> ReferenceRead(Display* display, const orv::PixelRect& rect) {
  // Reads through XGetImage alone, apart from asking the desktop whether it composes, so a mistake
  // in the desktop's own capture path does not show up on both sides of a comparison. Pixels come
  // back row by row, from the top left of the rectangle.
  Visual* visual = DefaultVisual(display, DefaultScreen(display));
  std::vector<orv::PixelRect> shown;
  const bool composed = desktop != nullptr && desktop->ReadsWindowContents();
  // The rectangles are taken from the tree before the image is read, so the windows have to stand
  // still during the call for the two to fit together.
  if (composed) shown = ViewableTopLevelRects(display);
  const auto underAWindow = [&](int x, int y) {
    for (const orv::PixelRect& r : shown)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  };
  // The server refuses a rectangle that reaches outside the root window. Callers therefore pass
  // one already clipped to the screen and with a positive size.
  XImage* image = XGetImage(
      display, DefaultRootWindow(display), rect.left, rect.top, static_cast<unsigned>(rect.Width()),
      static_cast<unsigned>(rect.Height()), ~0ul, ZPixmap);
  std::vector<Colorref> pixels;
  if (image == nullptr) return pixels;
  for (int y = 0; y < rect.Height(); ++y) {
    for (int x = 0; x < rect.Width(); ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // x and y count from the image's corner while the window rectangles are in screen
      // coordinates, so the rectangle's origin is added before the test.
      if (composed && !underAWindow(rect.left + x, rect.top + y)) {
        pixels.push_back(orv::CLR_INVALID);
        continue;
      }
      // A Colorref keeps red in the lowest byte, then green, then blue: red 0x11, green 0x22 and
      // blue 0x33 give 0x00332211, whatever order the visual's masks have.
      pixels.push_back(
          ChannelByte(pixel, visual->red_mask) | (ChannelByte(pixel, visual->green_mask) << 8) |
          (ChannelByte(pixel, visual->blue_mask) << 16));
    }
  }
  XDestroyImage(image);
  return pixels;
}

// Compares a capture with the reference over the part of its rectangle on the screen, and
// with CLR_INVALID elsewhere.
void CheckCapture(
    Display* display, orv::Hdc dc, const orv::PixelRect& rect, const std::string& name) {
  // Takes any rectangle, also one partly or wholly outside the screen. The capture has to come
  // back in full size with the rectangle asked for; only the values outside the screen differ in
  // what is expected of them.
  orv::ScreenCapture capture;
  desktop->CaptureScreen(dc, rect, capture);
  const orv::PixelRect screen = desktop->ScreenRect();
  const orv::PixelRect onScreen{
      std::max(rect.left, screen.left), std::max(rect.top, screen.top),
      std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
  std::vector<Colorref> reference;
  // A rectangle wholly outside clips to a negative width or height. For one starting at width + 5
  // the right edge becomes width, a width of -5, so no reference is read and every pixel is
  // expected to be CLR_INVALID.
  if (onScreen.Width() > 0 && onScreen.Height() > 0) reference = ReferenceRead(display, onScreen);
  int mismatches = 0;
  std::string first;
  // Checked before any pixel is looked at. With a wrong rectangle or size the loop below does not
  // run, since reading by screen coordinates only makes sense when the capture covers what was
  // asked.
  const bool sized =
      capture.rect == rect && capture.pixels.size() == static_cast<std::size_t>(rect.Width()) *
                                                           static_cast<std::size_t>(rect.Height());
  for (int y = rect.top; sized && y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const bool visible =
          x >= onScreen.left && x < onScreen.right && y >= onScreen.top && y < onScreen.bottom;
      // The reference holds the clipped part only, so its index counts from that part's corner and
      // by its width. For a capture from (-25, -10) to (35, 40) the visible part starts at (0, 0)
      // and is 35 wide, so screen point (3, 2) is entry 2 * 35 + 3 = 73.
      const Colorref expected = visible ? reference
                                              [static_cast<std::size_t>(y - onScreen.top) *
                                                   static_cast<std::size_t>(onScreen.Width()) +
                                               static_cast<std::size_t>(x - onScreen.left)]
                                        : orv::CLR_INVALID;
      // The increment runs for each differing pixel, because it is reached only after the
      // comparison has failed. The text is built for the first one alone.
      if (capture.At(x, y) != expected && mismatches++ == 0) {
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") read " +
                Hex(capture.At(x, y)) + ", expected " + Hex(expected);
      }
    }
  }
  Check(
      sized && mismatches == 0, name,
      sized ? std::to_string(mismatches) + " pixels differ, first " + first
            : "wrong rectangle or size");
}

// Compares against two independent sources: the colours the other client is known to have painted,
// and XGetImage of the same screen. The first would catch a channel order mistaken in both
// readers. The picture must not change while this runs.
void CheckScreen(Display* display, const Target& target, int width, int height, int dpi) {
  const orv::Hdc dc = desktop->GetDC(0);
  Check(dc != 0, "GetDC(0) gives a screen context");
  Check(
      desktop->ScreenRect() == orv::PixelRect{0, 0, width, height},
      "the screen's rectangle is the root window's size");
  // A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel. The comparison is exact,
  // which holds as long as the desktop does the same float division.
  const float twips = 1440.0f / static_cast<float>(dpi);
  Check(
      desktop->TwipsPerPixelX() == twips && desktop->TwipsPerPixelY() == twips,
      "twips per pixel follow the screen's dots per inch",
      std::to_string(desktop->TwipsPerPixelX()) + " x " +
          std::to_string(desktop->TwipsPerPixelY()));

  // Every band of the other client's window, at its corners and in its middle.
  int wrong = 0;
  std::string detail;
  // The bands lie one below the other from the top of the window, so band i starts i *
  // BandHeightPx below target.y. The last row belonging to it is one less than the next band's
  // start, which makes the corner points catch reads that are off by one.
  for (std::size_t i = 0; i < orv::x11test::Bands.size(); ++i) {
    const auto& band = orv::x11test::Bands[i];
    const Colorref expected = orv::Rgb(band.red, band.green, band.blue);
    const int top = target.y + static_cast<int>(i) * orv::x11test::BandHeightPx;
    const int bottom = top + orv::x11test::BandHeightPx - 1;
    const int right = target.x + orv::x11test::TargetWidthPx - 1;
    const int points[][2] = {
        {target.x, top},
        {right, top},
        {target.x + 200, top + 30},
        {target.x, bottom},
        {right, bottom}};
    for (const auto& p : points) {
      const Colorref read = desktop->GetPixel(dc, p[0], p[1]);
      if (read != expected && wrong++ == 0) {
        detail = "band " + std::to_string(i) + " at (" + std::to_string(p[0]) + "," +
                 std::to_string(p[1]) + ") read " + Hex(read) + ", painted " + Hex(expected);
      }
    }
  }
  Check(wrong == 0, "GetPixel reads the colours another client painted", detail);

  const orv::PixelRect window{
      target.x, target.y, target.x + orv::x11test::TargetWidthPx,
      target.y + orv::x11test::TargetHeightPx};
  orv::ScreenCapture capture;
  // The same colours as above, now for each pixel of the window. The row decides the band by whole
  // division, so the window's height must not reach past the last entry of Bands.
  desktop->CaptureScreen(dc, window, capture);
  wrong = 0;
  for (int y = window.top; y < window.bottom; ++y) {
    const auto& band = orv::x11test::Bands[static_cast<std::size_t>(
        (y - window.top) / orv::x11test::BandHeightPx)];
    for (int x = window.left; x < window.right; ++x)
      wrong += capture.At(x, y) != orv::Rgb(band.red, band.green, band.blue);
  }
  Check(
      wrong == 0, "the capture of another client's window holds exactly the colours it painted",
      std::to_string(wrong) + " pixels differ");

  // Starts 50 pixels up and left of the window, so that the capture crosses the window's edges and
  // takes in frame and background, which the band checks do not cover.
  CheckCapture(
      display, dc,
      {target.x - 50, target.y - 50, target.x - 50 + CaptureSidePx, target.y - 50 + CaptureSidePx},
      "a 593 x 593 capture equals XGetImage pixel for pixel");
  // The capture and single-pixel reads agree wherever the screen has mixed colours.
  orv::ScreenCapture whole;
  desktop->CaptureScreen(dc, {0, 0, width, height}, whole);
  wrong = 0;
  // Every pixel one at a time would be slow, so points are sampled. At 1024 x 768 the steps give
  // 110 rows of 79 points, 8690 reads. Steps of 7 and 13 avoid falling into line with widths that
  // are powers of two.
  for (int y = 0; y < height; y += 7) {
    for (int x = 0; x < width; x += 13) wrong += desktop->GetPixel(dc, x, y) != whole.At(x, y);
  }
  Check(
      wrong == 0, "GetPixel and the capture read the same colour everywhere",
      std::to_string(wrong) + " points differ");
  // 120 x 1 pixels right after a capture of the whole screen: a row length or pixels left over
  // from the larger one would show up as differences here.
  CheckCapture(
      display, dc, {target.x, target.y + 100, target.x + 120, target.y + 101},
      "a one-row capture after a larger one (the segment reused) equals XGetImage");
  CheckCapture(
      display, dc, {0, 0, width, height}, "a capture of the whole screen equals XGetImage");
  // 100 x 50 pixels of which only 40 x 30 are on the screen. It fails both when the capture is cut
  // down to the visible part and when the outside is filled with anything but CLR_INVALID.
  CheckCapture(
      display, dc, {width - 40, height - 30, width + 60, height + 20},
      "a capture over the bottom-right edge reads CLR_INVALID off the screen");
  // Here the visible part does not begin at the capture's first pixel but 25 columns and 10 rows
  // in, so a copy that forgets to shift its destination is seen.
  CheckCapture(
      display, dc, {-25, -10, 35, 40},
      "a capture over the top-left edge reads CLR_INVALID off the screen");
  CheckCapture(
      display, dc, {width + 5, 10, width + 50, 30},
      "a capture wholly off the screen reads CLR_INVALID");

  // width and height themselves are the first coordinates outside, and -1 the last before the
  // screen. The read at (width - 1, height - 1) below covers the other side of that limit.
  const int offScreen[][2] = {
      {-1, 0}, {0, -1}, {width, 0}, {0, height}, {width + 100, height + 100}};
  wrong = 0;
  for (const auto& p : offScreen) wrong += desktop->GetPixel(dc, p[0], p[1]) != orv::CLR_INVALID;
  Check(wrong == 0, "GetPixel off the screen reads CLR_INVALID");
  const Colorref corner = desktop->GetPixel(dc, width - 1, height - 1);
  Check(
      corner == ReferenceRead(display, {width - 1, height - 1, width, height}).at(0),
      "GetPixel reads the last pixel of the screen");

  Check(
      desktop->GetPixel(dc + 100, target.x, target.y) == orv::CLR_INVALID,
      "GetPixel through a context never handed out reads CLR_INVALID");
  // The two calls run from left to right: the first has to release the context and the second to
  // find it gone. It stands last because the checks above still read through dc.
  Check(
      desktop->ReleaseDC(0, dc) == 1 && desktop->ReleaseDC(0, dc) == 0,
      "ReleaseDC gives a context back once");
}

// Follows each input through the X server into the other client's log, so it is judged by what
// that client received. The counts add up over the run, which ties the numbers expected below to
// the order of the steps.
void CheckInput(Display* display, const std::string& log, const Target& target) {
  Check(FocusTarget(display, target), "the other client has the focus");
  const int x = target.x + 50, y = target.y + 70;
  desktop->SetCursorPos(x, y);
  orv::ScreenPoint point;
  Check(
      desktop->GetCursorPos(&point) == 1 && point == orv::ScreenPoint{x, y},
      "GetCursorPos reports where SetCursorPos put the cursor",
      std::to_string(point.x) + "," + std::to_string(point.y));
  // The leading blank separates the coordinates from the button number in the log line, as in
  // "BUTTON press 1 150 170" for a target at (100, 100).
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y);
  desktop->mouse_event(orv::MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  desktop->mouse_event(orv::MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  Check(
      WaitForLine(log, "BUTTON press 1" + at, 1, 2000) &&
          WaitForLine(log, "BUTTON release 1" + at, 1, 2000),
      "a left click reaches the other client at the cursor");
  // No SetCursorPos in between: the second click proves that the first left the cursor where it
  // was. The release expected is number 2, since the first click's line is still in the log.
  desktop->mouse_event(orv::MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  desktop->mouse_event(orv::MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  Check(
      WaitForLine(log, "BUTTON release 1" + at, 2, 2000),
      "a second left click lands on the same point");

  // Differs from the first point in both coordinates, so a right click that still used the old
  // position would not match its line.
  const int x2 = target.x + 310, y2 = target.y + 250;
  const std::string at2 = " " + std::to_string(x2) + " " + std::to_string(y2);
  desktop->SetCursorPos(x2, y2);
  desktop->mouse_event(orv::MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  desktop->mouse_event(orv::MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  Check(
      WaitForLine(log, "BUTTON press 3" + at2, 1, 2000) &&
          WaitForLine(log, "BUTTON release 3" + at2, 1, 2000),
      "a right click reaches the other client at the new cursor position");
  // Counted after the waits above have seen the last release, so all presses are already in the
  // log: two left clicks and one right click, and no button sent in place of another.
  Check(
      CountLines(log, "BUTTON press 1") == 2 && CountLines(log, "BUTTON press 3") == 1,
      "each mouse_event sends exactly its own button");

  desktop->keybd_event(orv::VK_LEFT, 0, 0, 0);
  Check(
      WaitForLine(log, "KEY press Left", 1, 2000),
      "keybd_event presses the Left arrow in the focused client");
  // Judged only after the press has been seen in the log, so that a release sent together with it
  // has had its chance to be written as well.
  Check(
      CountLines(log, "KEY release Left") == 0,
      "the Left arrow stays held until its release is sent");
  desktop->keybd_event(orv::VK_LEFT, 0, orv::KEYEVENTF_KEYUP, 0);
  Check(
      WaitForLine(log, "KEY release Left", 1, 2000),
      "keybd_event with KEYEVENTF_KEYUP releases it");
}

// Each GetAsyncKeyState answer has two parts: the high bit for held now, the low bit for pressed
// since the last query. Asking clears the low bit, so each query changes the next answer and the
// order of the calls is itself part of the test.
void CheckKeys(Display* display, const std::string& log, const Target& target) {
  Check(FocusTarget(display, target), "the other client has the focus");
  Pump(display, SettleMs);
  Check(desktop->GetAsyncKeyState(orv::VK_HOME) == 0, "HOME untouched reads 0");
  User("key Home");
  Pump(display, SettleMs);
  // Kept in a variable because it is used twice, in the comparison and in the detail. A second
  // query would already read 0.
  const std::int16_t tapped = desktop->GetAsyncKeyState(orv::VK_HOME);
  Check(
      tapped == 0x0001, "HOME pressed and released since the last query reads the low bit alone",
      Hex(static_cast<std::uint16_t>(tapped)));
  Check(desktop->GetAsyncKeyState(orv::VK_HOME) == 0, "the next query reads 0 again");
  // Leaves the key down across two queries, which is what separates the bits: the first reads
  // 0x8001 and the second 0x8000. The keyup below must follow, or HOME would stay down for the
  // checks after it.
  User("keydown Home");
  Pump(display, SettleMs);
  const std::int16_t held = desktop->GetAsyncKeyState(orv::VK_HOME);
  Check(
      static_cast<std::uint16_t>(held) == 0x8001u, "HOME going down reads both bits",
      Hex(static_cast<std::uint16_t>(held)));
  const std::int16_t stillHeld = desktop->GetAsyncKeyState(orv::VK_HOME);
  Check(
      static_cast<std::uint16_t>(stillHeld) == 0x8000u, "HOME still held reads the high bit alone",
      Hex(static_cast<std::uint16_t>(stillHeld)));
  User("keyup Home");
  Pump(display, SettleMs);
  Check(desktop->GetAsyncKeyState(orv::VK_HOME) == 0, "HOME released reads 0");
  // The low bit is a flag and not a counter, so two taps leave 0x0001 and nothing remains for a
  // second query.
  User("key Home");
  User("key Home");
  Pump(display, SettleMs);
  Check(
      desktop->GetAsyncKeyState(orv::VK_HOME) == 0x0001,
      "two presses between queries read as one press");
  // Cleared after the HOME events have been pumped, so that the two Absorbed counted next are the
  // press and the release of End alone.
  eventUses.clear();
  User("key End");
  Pump(display, SettleMs);
  Check(desktop->GetAsyncKeyState(orv::VK_HOME) == 0, "another key does not count as HOME");
  Check(
      EventsUsed(Use::Absorbed) == 2 && EventsUsed(Use::SentHotKey) == 0,
      "a key typed in another client reaches the desktop raw, pressed and released, and runs "
      "nothing",
      std::to_string(EventsUsed(Use::Absorbed)) + " absorbed, " +
          std::to_string(EventsUsed(Use::SentHotKey)) + " sent");
  // Four comes from the steps above: one tap, one long press and two taps. The desktop saw all of
  // them as well, so both sides received the same keys.
  Check(
      WaitForLine(log, "KEY press Home", 4, 2000) && WaitForLine(log, "KEY release Home", 4, 2000),
      "the focused client still gets every HOME (no grab)");
  Check(HasFocus(display, target.window), "the focus stayed with the other client");
}

void CheckHotKey(Display* display, const std::string& log, const Target& target) {
  Check(
      desktop->RegisterHotKey(MainHwnd, 0, orv::MOD_CONTROL, orv::VK_S) == 1,
      "RegisterHotKey takes CTRL+S");
  // Asks under another id, so the refusal must come from the combination being taken and not from
  // the id being in use.
  Check(
      desktop->RegisterHotKey(MainHwnd, 1, orv::MOD_CONTROL, orv::VK_S) == 0,
      "the same combination cannot be registered twice");
  Check(FocusTarget(display, target), "the other client has the focus");

  hotKeys.clear();
  eventUses.clear();
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(
      OneHotKey(MainHwnd, 0),
      "CTRL+S reaches the window's directory once, with the window and the id",
      std::to_string(hotKeys.size()) + " presses");
  // CTRL+S makes four key events, a press and a release for each key. Counting one SentHotKey
  // shows that the release of S and the events of CTRL are not mistaken for a second press.
  Check(
      EventsUsed(Use::SentHotKey) == 1,
      "of its events only the press counts as sending the hot key");
  // The press has just been handled by the desktop, so the other client would have it by now. A
  // registered hot key is taken away from the focused window, unlike a watched one.
  Check(CountLines(log, "KEY press s") == 0, "the focused client does not get the hot key");

  struct LockCase {
    const char* name;
    const char* before;
    const char* after;
  };
  // X matches a key grab against the exact modifier state, in which Num Lock and Caps Lock count
  // like any other modifier. The hot key has to work whatever the locks are. The keys in `after`
  // switch them off again, or each case would start with the locks of the one before.
  const LockCase locks[] = {
      {"Num Lock on", "key Num_Lock", "key Num_Lock"},
      {"Caps Lock on", "key Caps_Lock", "key Caps_Lock"},
      {"Num Lock and Caps Lock on", "key Num_Lock key Caps_Lock", "key Num_Lock key Caps_Lock"},
  };
  for (const LockCase& lock : locks) {
    hotKeys.clear();
    User(lock.before);
    User("key ctrl+s");
    User(lock.after);
    Pump(display, SettleMs);
    Check(
        static_cast<int>(hotKeys.size()) == 1,
        std::string("CTRL+S with ") + lock.name + " is the hot key");
  }
  struct OtherCase {
    const char* name;
    const char* keys;
  };
  // A further modifier or a missing one must not match: ignoring the locks may not turn into
  // ignoring modifiers altogether.
  const OtherCase others[] = {
      {"CTRL+SHIFT+S", "key ctrl+shift+s"}, {"CTRL+ALT+S", "key ctrl+alt+s"}, {"S alone", "key s"}};
  for (const OtherCase& other : others) {
    hotKeys.clear();
    User(other.keys);
    Pump(display, SettleMs);
    Check(
        static_cast<int>(hotKeys.size()) == 0,
        std::string(other.name) + " is not the hot key");
  }
  // One line for each of the three combinations. The hot key's own presses above add none, since
  // they were kept from this client.
  Check(WaitForLine(log, "KEY press s", 3, 2000), "those combinations reach the focused client");

  Check(desktop->UnregisterHotKey(MainHwnd, 0) == 1, "UnregisterHotKey gives CTRL+S back");
  Check(desktop->UnregisterHotKey(MainHwnd, 0) == 0, "a second UnregisterHotKey finds nothing");
  // 4 is X's mask for CTRL alone. The number of such lines is taken first, and one more is
  // expected after the next key, which does not depend on what the earlier steps have logged.
  const int before = CountLines(log, "KEY press s state=4");
  hotKeys.clear();
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(
      static_cast<int>(hotKeys.size()) == 0 &&
          WaitForLine(log, "KEY press s state=4", before + 1, 2000),
      "after UnregisterHotKey CTRL+S goes to the focused client");
}

// The log here is that of the client holding CTRL+S, which writes a GRAB line once it has the key.
// Nothing may be tried before that line, or this program could get the combination first.
void CheckHotKeyTaken(Display* display, const std::string& holderLog) {
  Check(WaitForLine(holderLog, "GRAB ctrl+s", 1, TargetWaitMs), "another client holds CTRL+S");
  Check(
      desktop->RegisterHotKey(MainHwnd, 0, orv::MOD_CONTROL, orv::VK_S) == 0,
      "RegisterHotKey of a combination another client holds returns 0");
  hotKeys.clear();
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(static_cast<int>(hotKeys.size()) == 0, "CTRL+S then brings no press of the hot key");
  Check(WaitForLine(holderLog, "KEY press s", 1, 2000), "the other client keeps getting CTRL+S");
  // Uses id 0 again, the id of the refused attempt. A refusal that left the id or half a
  // registration behind would make this one fail.
  Check(
      desktop->RegisterHotKey(MainHwnd, 0, orv::MOD_CONTROL | orv::MOD_SHIFT, orv::VK_S) == 1,
      "a free combination can still be registered after the refusal");
  Check(desktop->UnregisterHotKey(MainHwnd, 0) == 1, "and given back");

  // Watched instead: seen in the raw key events while the other client keeps its grab.
  Check(
      desktop->WatchHotKey(MainHwnd, 0, orv::MOD_CONTROL, orv::VK_S) == 1,
      "WatchHotKey of the combination another client holds returns 1");
  // The combination and the id are both the same as those of the running watch. The failed call
  // must leave that watch working, which the key press below shows.
  Check(
      desktop->WatchHotKey(MainHwnd, 0, orv::MOD_CONTROL, orv::VK_S) == 0,
      "a second watch under the same id returns 0");
  hotKeys.clear();
  eventUses.clear();
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(
      OneHotKey(MainHwnd, 0) && EventsUsed(Use::SentHotKey) == 1,
      "a watched CTRL+S reaches the window's directory once, with the window and the id",
      std::to_string(hotKeys.size()) + " presses");
  // The second such line: the first came from the CTRL+S sent after the refused registration.
  // Watching takes nothing away from the other client, while a registration would.
  Check(
      WaitForLine(holderLog, "KEY press s", 2, 2000),
      "the other client still gets the watched CTRL+S");
  struct OtherCase {
    const char* name;
    const char* keys;
  };
  const OtherCase others[] = {
      {"CTRL+SHIFT+S", "key ctrl+shift+s"}, {"CTRL+ALT+S", "key ctrl+alt+s"}, {"S alone", "key s"}};
  for (const OtherCase& other : others) {
    hotKeys.clear();
    User(other.keys);
    Pump(display, SettleMs);
    Check(
        static_cast<int>(hotKeys.size()) == 0,
        std::string(other.name) + " is not the watched combination");
  }
  hotKeys.clear();
  // Sent after the near misses to show that they left no state behind, such as a SHIFT or ALT
  // still believed to be down.
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(
      static_cast<int>(hotKeys.size()) == 1,
      "after those, CTRL+S is the watched combination again");
  Check(desktop->UnwatchHotKey(MainHwnd, 0) == 1, "UnwatchHotKey ends the watch");
  Check(desktop->UnwatchHotKey(MainHwnd, 0) == 0, "a second UnwatchHotKey finds nothing");
  // A fresh count instead of a fixed number, because the combinations tried in between may have
  // added lines of their own to this log.
  const int pressesBefore = CountLines(holderLog, "KEY press s");
  hotKeys.clear();
  User("key ctrl+s");
  Pump(display, SettleMs);
  Check(
      static_cast<int>(hotKeys.size()) == 0 &&
          WaitForLine(holderLog, "KEY press s", pressesBefore + 1, 2000),
      "after UnwatchHotKey CTRL+S goes to the other client alone");
}

void CheckInstanceClaim(Display* display) {
  constexpr const char* Claim = "ORVELER_CHECK_CLAIM";
  // Another client claims first, then goes away without a word, as a program that dies.
  Display* holderDisplay = XOpenDisplay(nullptr);
  // Declared as a local because the desktop takes it as its directory. Its main window stays None,
  // as the claim concerns no window of the program.
  CheckWindows holderWindows;
  // Made with new and not deleted: the connection is closed below to imitate a program that dies,
  // and a destructor running after that would work on a closed display.
  auto* holder = new orv::x11::X11Desktop(holderDisplay, holderWindows);
  Check(holder->ClaimInstance(Claim) == 1, "the first client to claim a name holds it");
  Check(desktop->ClaimInstance(Claim) == 0, "another client that claims it hears that it is held");
  // A claim belongs to its name, so holding or refusing one says nothing about another.
  Check(desktop->ClaimInstance("ORVELER_CHECK_OTHER_CLAIM") == 1, "a name nobody holds is claimed");
  // The server drops what a client owned when its connection ends, selections included. That is
  // what frees the claim without any clean-up by the holder, also after a crash.
  XCloseDisplay(holderDisplay);  // the holder's desktop dies with its connection, never destroyed
  (void)holder;
  Pump(display, SettleMs);
  Check(desktop->ClaimInstance(Claim) == 1, "once the holder has gone the name can be claimed");
  // Looked up with plain Xlib, so the claim is seen the way another program would see it and not
  // merely as the desktop's own answer.
  Check(
      XGetSelectionOwner(display, XInternAtom(display, Claim, False)) != None,
      "and the claim stands as the selection's owner");
}

// The command passes between separate connections: the switch finds the owner of a selection and
// sends to it. The steps walk through the owner's states in turn: nobody, this desktop, given up,
// a second client, that client gone, and an owner with a process that does not fit.
void CheckHotKeyCommand(Display* display, pid_t anotherUsersProcess) {
  using orv::x11::HotKeyCommandSent;
  using orv::x11::SendHotKeyCommand;
  constexpr int StopId = 3;  // not 0: the id given is the id that comes back
  constexpr std::uint32_t Modifiers = orv::MOD_CONTROL | orv::MOD_SHIFT;
  // The stop switch: a client of its own, as `orveler --stop` is.
  Display* switchDisplay = XOpenDisplay(nullptr);
  // The switch's result is taken before the pump, and the pump then lets the desktop handle what
  // was sent. Without it a delivered command would turn up in a later step. Callers read hotKeys
  // only after this has returned.
  const auto sendFromOutside = [&] {
    const HotKeyCommandSent sent = SendHotKeyCommand(switchDisplay);
    Pump(display, SettleMs);
    return sent;
  };
  // Sets the starting point: it fails if another program on this display already holds the
  // command, which would make the results below meaningless.
  Check(
      sendFromOutside() == HotKeyCommandSent::NobodyTakesIt,
      "before any client takes the command, the switch finds nobody");

  Check(
      desktop->AcceptHotKeyCommand(MainHwnd, StopId, Modifiers, orv::VK_S) == 1,
      "AcceptHotKeyCommand takes the command");
  hotKeys.clear();
  eventUses.clear();
  Check(sendFromOutside() == HotKeyCommandSent::Sent, "the switch sends it to that client");
  Check(
      OneHotKey(MainHwnd, StopId),
      "it comes as one press of the hot key (its window, its id)",
      std::to_string(hotKeys.size()) + " presses");
  Check(EventsUsed(Use::SentHotKey) == 1, "the desktop says it sent a hot key");
  hotKeys.clear();
  // Two commands without a key release or anything else between them. Both have to arrive, so the
  // desktop may not merge them the way two HOME presses merge into one flag.
  sendFromOutside();
  sendFromOutside();
  Check(static_cast<int>(hotKeys.size()) == 2, "each command comes once");

  // A second client of ours, as a second Orveler, finds the command taken.
  Display* secondDisplay = XOpenDisplay(nullptr);
  CheckWindows secondWindows;
  // Not deleted for the same reason as the holder in the claim check: its connection is closed
  // further down. Nothing pumps that connection, so it only takes the command and does not answer
  // it.
  auto* second = new orv::x11::X11Desktop(secondDisplay, secondWindows);
  Check(
      second->AcceptHotKeyCommand(MainHwnd, StopId, Modifiers, orv::VK_S) == 0,
      "another client that asks for it while it is taken hears so");

  // Given up by window and id, the pair it was accepted under. The second call shows that nothing
  // is left of it.
  Check(desktop->RefuseHotKeyCommand(MainHwnd, StopId) == 1, "RefuseHotKeyCommand gives it up");
  Check(desktop->RefuseHotKeyCommand(MainHwnd, StopId) == 0, "a second one finds nothing");
  hotKeys.clear();
  Check(
      sendFromOutside() == HotKeyCommandSent::NobodyTakesIt &&
          static_cast<int>(hotKeys.size()) == 0,
      "once given up, the switch finds nobody and nothing comes");

  Check(
      second->AcceptHotKeyCommand(MainHwnd, StopId, Modifiers, orv::VK_S) == 1,
      "then the other client can take it");
  // The desktop did not give the command up itself. The server clears the owner when the
  // connection ends, so the switch cannot end up sending to a program that is gone.
  XCloseDisplay(secondDisplay);  // its desktop dies with its connection, never destroyed
  (void)second;
  Pump(display, SettleMs);
  Check(
      sendFromOutside() == HotKeyCommandSent::NobodyTakesIt,
      "once that client has gone, the switch finds nobody again");

  // An owner that is not what it says: the command is not sent to it.
  Display* posingDisplay = XOpenDisplay(nullptr);
  CheckWindows posingWindows;
  auto* posing = new orv::x11::X11Desktop(posingDisplay, posingWindows);
  // A genuine owner at first. What makes it pose is the property changed below, which the server
  // lets any client write on any window.
  posing->AcceptHotKeyCommand(MainHwnd, StopId, Modifiers, orv::VK_S);
  const Atom selection = XInternAtom(display, "ORVELER_HOT_KEY_COMMAND", False);
  const Window owner = XGetSelectionOwner(display, selection);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  // Xlib takes properties of format 32 as an array of long, also where a long has 64 bits. Passing
  // a pointer to a pid_t would let it read past the value.
  const long otherPid = anotherUsersProcess;
  XChangeProperty(
      display, owner, pidAtom, XA_CARDINAL, 32, PropModeReplace,
      reinterpret_cast<const unsigned char*>(&otherPid), 1);
  // The switch reads the property over another connection, and the server keeps order only within
  // one. Waiting here makes sure the new process is in place before the switch looks.
  XSync(display, False);
  // The test for a positive process makes the check fail when TARGET_PID was not given, so that an
  // invalid process cannot pass for another user's.
  Check(
      otherPid > 0 && sendFromOutside() == HotKeyCommandSent::AnotherUsers,
      "an owner whose process is another user's is not sent the command",
      "process " + std::to_string(otherPid));
  // The owner still holds the selection and lacks only the property. The answer NobodyTakesIt
  // therefore shows that owning the selection is not enough for the switch.
  XDeleteProperty(display, owner, pidAtom);
  XSync(display, False);
  Check(
      sendFromOutside() == HotKeyCommandSent::NobodyTakesIt,
      "an owner that names no process is nobody of ours");
  XCloseDisplay(posingDisplay);
  (void)posing;

  XCloseDisplay(switchDisplay);
}

bool WindowGeometry(
    Display* display, Window window, int& x, int& y, unsigned& width, unsigned& height) {
  Window root = None, child = None;
  int localX = 0, localY = 0;
  unsigned border = 0, depth = 0;
  // The position given here is relative to the parent, which is the window manager's frame once
  // the window is managed. It goes into the local variables and is not used; width and height are
  // what this call is for.
  if (!XGetGeometry(display, window, &root, &localX, &localY, &width, &height, &border, &depth))
    return false;
  // Translates the window's own corner (0, 0) to the root, which gives the inside's place on the
  // screen whatever frames lie around it.
  return XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
}

// The desktop only sends requests, and the window manager acts on them later, so each effect is
// waited for as a property or as the focus. The steps build on each other: topmost is taken off
// before the window is minimised, and activating it ends that.
void CheckWindowManager(Display* display, Window main, const Target& target) {
  Check(
      WaitUntil(
          display, [&] { return orv::x11::IsNormal(display, main); }, WindowManagerWaitMs),
      "the window manager shows the main window");
  Check(FocusTarget(display, target), "the other client has the focus");
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
  // Measured after framing and handed back unchanged to SetWindowPos, so that only the stacking
  // and the activation should change.
  WindowGeometry(display, main, x, y, width, height);
  Check(
      desktop->SetWindowPos(
          MainHwnd, orv::HWND_TOPMOST, x, y, static_cast<int>(width), static_cast<int>(height),
          0) == 1,
      "SetWindowPos(HWND_TOPMOST) on the main window succeeds");
  Check(
      WaitUntil(
          display, [&] { return orv::x11::IsAbove(display, main); }, WindowManagerWaitMs),
      "HWND_TOPMOST puts _NET_WM_STATE_ABOVE on the window");
  Check(
      WaitUntil(
          display, [&] { return HasFocus(display, main); }, WindowManagerWaitMs),
      "SetWindowPos without SWP_NOACTIVATE activates the window");
  int x2 = 0, y2 = 0;
  unsigned width2 = 0, height2 = 0;
  // A window manager may take a requested position as that of the frame's corner. The window would
  // then slip by the size of the frame at each call, and comparing with the first measurement
  // shows that.
  WindowGeometry(display, main, x2, y2, width2, height2);
  Check(
      x2 == x && y2 == y && width2 == width && height2 == height,
      "the window keeps its place and size");
  // Also called without SWP_NOACTIVATE, so the main window keeps asking for the focus while it
  // leaves the topmost state.
  desktop->SetWindowPos(
      MainHwnd, orv::HWND_NOTOPMOST, x, y, static_cast<int>(width), static_cast<int>(height), 0);
  Check(
      WaitUntil(
          display, [&] { return !orv::x11::IsAbove(display, main); }, WindowManagerWaitMs),
      "HWND_NOTOPMOST takes _NET_WM_STATE_ABOVE off");
  Check(
      desktop->SetWindowPos(UnknownHwnd, orv::HWND_TOPMOST, 0, 0, 10, 10, 0) == 0,
      "SetWindowPos on a window that is not the program's returns 0");

  orv::x11::Iconify(display, main);
  Check(
      WaitUntil(
          display, [&] { return orv::x11::IsIconified(display, main); }, WindowManagerWaitMs),
      "minimising leaves WM_STATE Iconic");
  orv::x11::Activate(display, main);
  Check(
      WaitUntil(
          display, [&] { return orv::x11::IsNormal(display, main); }, WindowManagerWaitMs),
      "activating a minimised window restores it to WM_STATE Normal");
  Check(
      WaitUntil(
          display, [&] { return HasFocus(display, main); }, WindowManagerWaitMs),
      "and gives it the focus");
}

// --- windows of every program ----------------------------------------------------------------

std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// The top-level window the engine would remember for a point.
Hwnd TopLevelAt(int x, int y) {
  // Two steps, because the point alone may give a child or the manager's frame. GetAncestor turns
  // that into the client's window, or into 0 if no program's top-level window is there.
  return desktop->GetAncestor(desktop->WindowFromPoint({x, y}), orv::GA_ROOT);
}

std::uint32_t ProcessOf(Hwnd window) {
  std::uint32_t process = 12345;  // overwritten in every case
  desktop->GetWindowThreadProcessId(window, &process);
  return process;
}

// The height of the window manager's title bar above a client, from _NET_FRAME_EXTENTS.
int FrameTop(Display* display, Window client) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int top = 0;
  if (XGetWindowProperty(
          display, client, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
          XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    // The property holds left, right, top and bottom in this order, so the title bar's height is
    // entry 2. Xlib hands the values out as longs. Without the property the height stays 0, which
    // WaitManaged reads as not framed yet.
    top = static_cast<int>(reinterpret_cast<const long*>(data)[2]);
  }
  if (data != nullptr) XFree(data);
  return top;
}

bool WaitManaged(Display* display, Window window) {
  // WM_STATE alone is not enough: the title bar checks need the frame's height, and framing can
  // still move the window.
  return WaitUntil(
      display, [&] { return orv::x11::IsNormal(display, window) && FrameTop(display, window) > 0; },
      WindowManagerWaitMs);
}

// An unmanaged window of ours over part of the other client: no directory handle, no WM_STATE.
Window CreateCover(Display* display, int x, int y) {
  XSetWindowAttributes attributes{};
  // Makes the window manager leave the window alone: it gets no frame and stays at the place and
  // stacking position given here.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(
      display, DefaultRootWindow(display), x, y, CoverSidePx, CoverSidePx, 0, CopyFromParent,
      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  // Waits until the server has mapped and raised it, so the next question about a point already
  // finds it on top.
  XSync(display, False);
  return cover;
}

// Goes from reading to interfering: first the windows as they stand, then a cover over the client,
// and last the client is killed. That has to stay at the end, since the steps before it need the
// client alive.
void CheckWindowsUnderPoints(
    Display* display, Window main, const Target& target, int width, int height, pid_t targetPid) {
  Check(
      desktop->GetCurrentProcessId() == static_cast<std::uint32_t>(getpid()),
      "GetCurrentProcessId is this process");
  Check(WaitManaged(display, target.window), "the window manager shows the other client framed");
  Check(WaitManaged(display, main), "and the main window");
  const Hwnd targetHwnd = static_cast<Hwnd>(target.window);

  // Over the other client's window, again and again: its own window, the same every time.
  const int inX = target.x + 200, inY = target.y + 150;
  int same = 0;
  Hwnd first = TopLevelAt(inX, inY);
  // Asking must not change the answer: a handle that differed from call to call could not be
  // remembered and compared later, which is what a caller following one window relies on.
  for (int i = 0; i < RepeatedAsks; ++i) same += TopLevelAt(inX, inY) == first ? 1 : 0;
  Check(
      first == targetHwnd && same == RepeatedAsks,
      "the top-level window under a point of another client is that client's window, each time",
      "got " + Hex(first) + ", the client is " + Hex(targetHwnd));
  Check(
      desktop->WindowFromPoint({inX, inY}) == targetHwnd,
      "the deepest window there is the client's window itself (it has no children)");

  // On the title bar the deepest window is the manager's, the top-level one still the client.
  const int top = FrameTop(display, target.window);
  // Halfway up the title bar: with a bar 20 high above an inside starting at y 100 this is y 90.
  // That point belongs to the frame and not to the client.
  const int barX = target.x + 100, barY = target.y - top / 2;
  const Hwnd bar = desktop->WindowFromPoint({barX, barY});
  Check(
      bar != 0 && bar != targetHwnd,
      "the deepest window on the title bar " + Point(barX, barY) + " is the manager's frame",
      Hex(bar));
  Check(
      desktop->GetAncestor(bar, orv::GA_ROOT) == targetHwnd,
      "and its top-level window is the client the frame holds",
      Hex(desktop->GetAncestor(bar, orv::GA_ROOT)));
  // The frame was made by the window manager's process, but what matters is whose window it holds.
  // A click on the title bar thus counts as one on the client.
  Check(
      ProcessOf(bar) == static_cast<std::uint32_t>(targetPid),
      "the frame's process is the client's");

  // Where no window is.
  const int bareX = width - 10, bareY = height - 10;
  // The second half asks for the top-level window of no window: a caller may pass a failed
  // WindowFromPoint straight on and gets 0 again.
  Check(
      desktop->WindowFromPoint({bareX, bareY}) == 0 && desktop->GetAncestor(0, orv::GA_ROOT) == 0,
      "over the bare root window " + Point(bareX, bareY) + " there is no window");
  Check(
      desktop->WindowFromPoint({-5, 100}) == 0 && desktop->WindowFromPoint({width, 10}) == 0,
      "off the screen there is no window");
  // In Win32 the 1 stands for GA_PARENT. It is answered with 0 even for a window that exists.
  Check(
      desktop->GetAncestor(targetHwnd, 1) == 0,
      "GetAncestor offers only the top-level window (GA_ROOT)");

  // Our own window goes by its directory handle and is ours.
  int mainX = 0, mainY = 0;
  Window child = None;
  XTranslateCoordinates(display, main, DefaultRootWindow(display), 0, 0, &mainX, &mainY, &child);
  // The middle of the window, away from its edges and its title bar. The result is the directory's
  // handle 1 and not the X id, so the program recognises its own window.
  const Hwnd ours = TopLevelAt(mainX + MainWidthPx / 2, mainY + MainHeightPx / 2);
  Check(ours == MainHwnd, "over our main window the top-level window is its own handle", Hex(ours));
  Check(ProcessOf(MainHwnd) == desktop->GetCurrentProcessId(), "the main window's process is ours");

  // The process of the other client, and whether windows exist.
  std::uint32_t process = 0;
  const std::uint32_t thread = desktop->GetWindowThreadProcessId(targetHwnd, &process);
  Check(
      thread != 0 && process == static_cast<std::uint32_t>(targetPid),
      "the other client's process is the one its _NET_WM_PID names",
      std::to_string(process) + ", started as " + std::to_string(targetPid));
  Check(desktop->IsWindow(targetHwnd) == 1, "IsWindow: the other client's window exists");
  Check(desktop->IsWindow(MainHwnd) == 1, "IsWindow: so does our main window");
  Check(
      desktop->IsWindow(0) == 0 && desktop->IsWindow(NeverMadeHwnd) == 0 &&
          desktop->IsWindow(UnknownHwnd) == 0,
      "IsWindow: no window, one never made, and a handle that is not ours do not exist");
  // Set to a value that is neither 0 nor a likely answer, so the check shows that a failing call
  // writes 0 and does not leave the old process standing.
  process = 7;
  Check(
      desktop->GetWindowThreadProcessId(NeverMadeHwnd, &process) == 0 && process == 0,
      "a window never made has no process");

  // Stacking: a window raised over part of the client is what lies under the point; lowered
  // beneath the client's frame, or taken away, the client is again.
  const Window cover = CreateCover(display, target.x + 300, target.y + 200);
  // The middle of the 60 pixel cover, target.x + 330 and target.y + 230. Subtracting the cover's
  // side below gives target.x + 270, which is 30 pixels left of the cover and still over the
  // client.
  const int coverX = target.x + 300 + CoverSidePx / 2, coverY = target.y + 200 + CoverSidePx / 2;
  const Hwnd coverHwnd = static_cast<Hwnd>(cover);
  Check(
      desktop->WindowFromPoint({coverX, coverY}) == coverHwnd && TopLevelAt(coverX, coverY) == 0,
      "a window raised over the client is the window there, and (unmanaged, no program's "
      "top-level window) has no top-level window",
      Hex(desktop->WindowFromPoint({coverX, coverY})) + ", top-level " +
          Hex(TopLevelAt(coverX, coverY)));
  Check(
      TopLevelAt(coverX - CoverSidePx, coverY) == targetHwnd,
      "beside it the client is still there");
  XLowerWindow(display, cover);
  XSync(display, False);
  Check(
      TopLevelAt(coverX, coverY) == targetHwnd,
      "lowered beneath the client's frame, the client is the window there",
      Hex(TopLevelAt(coverX, coverY)));
  // Raised first so that the stacking order would put it over the client again. Only the unmapping
  // can then explain that the client is found.
  XRaiseWindow(display, cover);
  XUnmapWindow(display, cover);
  XSync(display, False);
  Check(TopLevelAt(coverX, coverY) == targetHwnd, "an unmapped window is not under any point");
  XDestroyWindow(display, cover);
  XSync(display, False);
  Check(desktop->IsWindow(coverHwnd) == 0, "IsWindow: a destroyed window does not exist");

  // The other client killed: its window is gone, and the point finds another or none.
  kill(targetPid, SIGKILL);
  // The kill takes effect in its own time: the process has to end and the server has to notice the
  // closed connection before it destroys the window. Hence a wait and not a single question.
  Check(
      WaitUntil(
          display, [&] { return desktop->IsWindow(targetHwnd) == 0; }, TargetWaitMs),
      "IsWindow: once the other client is killed its window does not exist");
  const Hwnd after = TopLevelAt(inX, inY);
  Check(
      after != targetHwnd && desktop->IsWindow(targetHwnd) == 0,
      "the point over it now finds another window or none", Hex(after));
  // The same handle had a process before the kill, so this shows that no earlier answer is kept
  // for a window that has gone.
  process = 7;
  Check(
      desktop->GetWindowThreadProcessId(targetHwnd, &process) == 0 && process == 0,
      "a killed client's window has no process");
  Check(desktop->GetAncestor(targetHwnd, orv::GA_ROOT) == 0, "and no top-level window");
}

// The other client's process as it says it or does not: from its group leader, or 0.
void CheckProcessOnly(
    Display* display, const Target& target, std::uint32_t expected, const std::string& name) {
  // Waits for the frame, because until then the client can still move away from under the point
  // asked.
  Check(WaitManaged(display, target.window), "the window manager shows the other client framed");
  const Hwnd top = TopLevelAt(target.x + 200, target.y + 150);
  Check(top == static_cast<Hwnd>(target.window), "the point over it gives its window", Hex(top));
  // Neither 0 nor the expected process, so a call that leaves it untouched cannot pass in the
  // pid-none mode, where 0 is the answer wanted.
  std::uint32_t process = 12345;
  const std::uint32_t thread = desktop->GetWindowThreadProcessId(top, &process);
  Check(thread != 0 && process == expected, name, std::to_string(process));
}

// The input the other client wrote down since the last call, as the contract's window saw it:
// buttons 1 and 3 at their root points, and keys by name (an unknown one as 0).
std::vector<orv::testing::SeenInput> TakeTargetInput(const std::string& log, std::size_t& read) {
  using Kind = orv::testing::SeenInput::Kind;
  // Reads the whole log and goes on from `read`, which the caller keeps between calls. Each line
  // is thus handed out once. Lines of other kinds are stepped over but still count as read.
  const std::vector<std::string> lines = LogLines(log);
  std::vector<orv::testing::SeenInput> seen;
  for (; read < lines.size(); ++read) {
    std::istringstream in(lines[read]);
    std::string word, action;
    in >> word >> action;
    // Anything but "press" is taken as a release, which fits the two words the log uses for
    // buttons and keys.
    const bool press = action == "press";
    if (word == "BUTTON") {
      unsigned button = 0;
      int x = 0, y = 0;
      in >> button >> x >> y;
      if (button == 1)
        seen.push_back({.kind = press ? Kind::LeftDown : Kind::LeftUp, .at = {x, y}});
      if (button == 3)
        seen.push_back({.kind = press ? Kind::RightDown : Kind::RightUp, .at = {x, y}});
    } else if (word == "KEY") {
      std::string name;
      in >> name;
      const std::uint8_t vk = name == "Left" ? orv::VK_LEFT : name == "Home" ? orv::VK_HOME : 0;
      // An unknown key is passed on with code 0 and not dropped, so that input nobody asked for is
      // still visible to the contract.
      seen.push_back({.kind = press ? Kind::KeyDown : Kind::KeyUp, .vk = vk});
    }
  }
  return seen;
}

void CheckDesktopContract(
    Display* display, const std::string& log, const Target& target, int width, int height) {
  Check(FocusTarget(display, target), "the other client has the focus");
  Pump(display, SettleMs);
  const auto& band = orv::x11test::Bands[0];
  // Starts behind the lines already there, so the contract does not see input from before it
  // began.
  std::size_t read = LogLines(log).size();
  // Hands the shared contract everything it needs to know about X11 as plain values and callbacks.
  // The lambdas refer to log, read and display of this call, so the stage may not outlive it.
  orv::testing::DesktopContractStage stage{
      .desktop = *desktop,
      .screen = {0, 0, width, height},
      .painted =
          orv::PixelRect{
              target.x, target.y, target.x + orv::x11test::TargetWidthPx,
              target.y + orv::x11test::BandHeightPx},
      .paintedColor = orv::Rgb(band.red, band.green, band.blue),
      .settle = [display](std::uint32_t ms) { Pump(display, static_cast<int>(ms)); },
      .takeSeenInput = [&log, &read] { return TakeTargetInput(log, read); },
      .ownWindow = MainHwnd,
      .takeHotKeys =
          [] {
            std::vector<int> ids;
            for (const HotKeyEvent& event : hotKeys) {
              if (event.window == MainHwnd) ids.push_back(event.id);
            }
            // Taking also empties the list, so each press is reported to the contract once.
            // Presses for other windows go with it.
            hotKeys.clear();
            return ids;
          }};
  // An empty optional means the clause held, otherwise it holds what was wrong. Skipped clauses
  // are printed but enter neither count.
  orv::testing::RunDesktopContract(
      stage,
      [](const char* name, const std::optional<std::string>& wrong) {
        Check(!wrong, std::string("desktop contract: ") + name, wrong.value_or(""));
      },
      [](const char* name) { std::printf("skip desktop contract: %s\n", name); });
}

// --- the game window: where it lies, whether minimised, who has the keyboard, the monitors ----

std::string Rect(const orv::PixelRect& r) {
  return Point(r.left, r.top) + "-" + Point(r.right, r.bottom);
}

struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// _NET_FRAME_EXTENTS as the window manager puts it on the client.
FrameExtents FrameOf(Display* display, Window client) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  FrameExtents frame;
  if (XGetWindowProperty(
          display, client, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
          XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32 && count == 4) {
    // Left, right, top and bottom, as longs. If the property is missing the extents stay 0, which
    // the caller's test of frame.top turns into a failure.
    const long* values = reinterpret_cast<const long*>(data);
    frame = {
        static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
        static_cast<int>(values[3])};
  }
  if (data != nullptr) XFree(data);
  return frame;
}

orv::PixelRect ClientRectOf(Hwnd window) {
  // A failure is answered with a rectangle of -1 that no window here is expected to have, so
  // comparing with a wanted rectangle fails without a separate check of the return value.
  orv::PixelRect rect{-1, -1, -1, -1};
  if (desktop->GetClientRectOnScreen(window, &rect) == 0) return {-1, -1, -1, -1};
  return rect;
}

void CheckGameWindowPlace(Display* display, const Target& target) {
  const Hwnd game = static_cast<Hwnd>(target.window);
  Check(WaitManaged(display, target.window), "the window manager shows the other client framed");
  using orv::x11test::TargetHeightPx;
  using orv::x11test::TargetWidthPx;
  const orv::PixelRect placed{
      target.x, target.y, target.x + TargetWidthPx, target.y + TargetHeightPx};
  Check(
      ClientRectOf(game) == placed,
      "GetClientRectOnScreen of another client: its inside where it says it lies, at its size",
      "got " + Rect(ClientRectOf(game)) + ", the client says " + Rect(placed));

  // Moved by the user: the window manager puts its frame's outer corner at the place asked, so
  // the inside lies the frame's left and top edges further in.
  struct Move {
    int x, y;
  };
  // With a frame of 1 pixel at the left and 20 at the top, the move to (300, 250) puts the inside
  // at (301, 270). The last place lies near the screen's corner, so small coordinates are covered
  // as well.
  for (const Move move : {Move{300, 250}, Move{343, 287}, Move{37, 43}}) {
    const FrameExtents frame = FrameOf(display, target.window);
    User(
        "windowmove " + std::to_string(target.window) + " " + std::to_string(move.x) + " " +
        std::to_string(move.y));
    const orv::PixelRect moved{
        move.x + frame.left, move.y + frame.top, move.x + frame.left + TargetWidthPx,
        move.y + frame.top + TargetHeightPx};
    // The result is not needed: the check below asks again, and on a timeout it reports where the
    // window really lies.
    WaitUntil(
        display, [&] { return ClientRectOf(game) == moved; }, WindowManagerWaitMs);
    Check(
        frame.top > 0 && ClientRectOf(game) == moved,
        "moved with its frame's corner to " + Point(move.x, move.y) +
            ", the inside lies past the frame's edges (" + std::to_string(frame.left) + ", " +
            std::to_string(frame.top) + ")",
        "got " + Rect(ClientRectOf(game)) + ", want " + Rect(moved));
  }
  // Values a real answer would overwrite. A caller can keep its last good rectangle when the call
  // fails, because a failure writes nothing.
  orv::PixelRect untouched{1, 2, 3, 4};
  Check(
      desktop->GetClientRectOnScreen(0, &untouched) == 0 &&
          desktop->GetClientRectOnScreen(NeverMadeHwnd, &untouched) == 0 &&
          untouched == orv::PixelRect{1, 2, 3, 4},
      "GetClientRectOnScreen of no window and of one never made fails and leaves the rectangle");
}

void CheckForeground(Display* display, Window main, const Target& target) {
  const Hwnd game = static_cast<Hwnd>(target.window);
  Check(
      FocusTarget(display, target) && desktop->GetForegroundWindow() == game,
      "GetForegroundWindow: the other client once it has the focus",
      Hex(desktop->GetForegroundWindow()));
  // Moves the focus from the other client to our window, so GetForegroundWindow has to change its
  // answer from an X id to the directory's handle.
  orv::x11::Activate(display, main);
  WaitUntil(
      display, [&] { return HasFocus(display, main); }, WindowManagerWaitMs);
  Check(
      desktop->GetForegroundWindow() == MainHwnd, "GetForegroundWindow: our window once it has it",
      Hex(desktop->GetForegroundWindow()));
  // The window manager hears of the focus change too, and may hand the focus on to a window of
  // its choice at once: the answer is judged only while the focus stands at the root's both
  // before and after it is read.
  const auto focusAtTheRoot = [display] {
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    return focus == PointerRoot || focus == DefaultRootWindow(display);
  };
  bool judged = false;
  Hwnd foreground = 0;
  // Each try sets the focus again, since the window manager may have taken it since. A try counts
  // only if the focus was at the root on both sides of the question; otherwise the answer could
  // belong to the window that got it in between.
  for (int attempt = 0; attempt < 20 && !judged; ++attempt) {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    if (!focusAtTheRoot()) continue;
    foreground = desktop->GetForegroundWindow();
    judged = focusAtTheRoot();
  }
  // If no try could be judged, nothing is counted. The result depends on the window manager there
  // and not on the desktop.
  if (judged) {
    Check(
        foreground == 0, "GetForegroundWindow: none while the focus is the root's",
        Hex(foreground));
  } else {
    std::printf("     the window manager never left the focus at the root's: not judged\n");
  }
  // Gives the focus back to a real window, so the checks after this do not start from a focus at
  // the root.
  FocusTarget(display, target);
}

void CheckMinimised(Display* display, const Target& target) {
  const Hwnd game = static_cast<Hwnd>(target.window);
  Check(desktop->IsIconic(game) == 0, "IsIconic: 0 for the other client while shown");
  // The user's side, through xdotool and the window manager, so the desktop has to notice a change
  // it did not cause. The check still waits, as the state it reads may arrive later than the
  // command ends.
  User("windowminimize --sync " + std::to_string(target.window));
  Check(
      WaitUntil(
          display, [&] { return desktop->IsIconic(game) == 1; }, WindowManagerWaitMs),
      "IsIconic: 1 once the user minimises it (xdotool windowminimize)");
  Check(desktop->IsWindow(game) == 1, "a minimised window still exists");
  // Must follow the minimising: the menu and monitor checks run afterwards in the same mode with
  // the window shown again.
  User("windowactivate --sync " + std::to_string(target.window));
  Check(
      WaitUntil(
          display, [&] { return desktop->IsIconic(game) == 0; }, WindowManagerWaitMs),
      "IsIconic: 0 again once it is restored");
  Check(
      desktop->IsIconic(0) == 0 && desktop->IsIconic(NeverMadeHwnd) == 0 &&
          desktop->IsIconic(MainHwnd) == 0,
      "IsIconic: 0 for no window, one never made, and our own shown window");
}

// The root window and the window manager's own menu are no program's top-level window.
void CheckNoTopLevel(Display* display, int width, int height) {
  const int bareX = width - 10, bareY = height - 10;
  Check(
      desktop->GetAncestor(desktop->WindowFromPoint({bareX, bareY}), orv::GA_ROOT) == 0,
      "GetAncestor(GA_ROOT) over the bare root window " + Point(bareX, bareY) + " is 0");
  // openbox opens its root menu on a right click on the root window.
  const int menuX = width / 2, menuY = height - 300;
  // The menu opens at the pointer, so the point asked below, 20 to the right and 10 down, lies
  // inside it. The click has to hit the bare root window, which is why it is kept away from the
  // client's place near the top left.
  User("mousemove " + std::to_string(menuX) + " " + std::to_string(menuY) + " click 3");
  Pump(display, SettleMs);
  const Hwnd menu = desktop->WindowFromPoint({menuX + 20, menuY + 10});
  // The menu is a window of the manager with no client in it. Without this distinction it would
  // pass for some program's window under the cursor.
  Check(
      menu != 0 && desktop->GetAncestor(menu, orv::GA_ROOT) == 0,
      "over the window manager's open menu there is a window, and no top-level window",
      "window " + Hex(menu) + ", top-level " + Hex(desktop->GetAncestor(menu, orv::GA_ROOT)));
  // Closes the menu, which would otherwise hold on to the keyboard and the pointer for the checks
  // after it.
  User("key Escape");
  Pump(display, SettleMs);
}

std::string Rects(const std::vector<orv::PixelRect>& rects) {
  std::string text;
  for (const orv::PixelRect& r : rects) text += (text.empty() ? "" : " ") + Rect(r);
  return text.empty() ? "none" : text;
}

bool Xrandr(const std::string& arguments) {
  // Error output is dropped because deleting a monitor that does not exist is expected, as it is
  // before the first layout. The return value still tells the callers that set monitors.
  return std::system(("xrandr " + arguments + " 2>/dev/null").c_str()) == 0;
}

// One screen split in two monitors with `xrandr --setmonitor`, the primary first; without the
// user's monitors, the output's own.
void CheckMonitors(int width, int height) {
  const orv::PixelRect whole{0, 0, width, height};
  Check(
      desktop->MonitorRects() == std::vector<orv::PixelRect>{whole},
      "MonitorRects: the one output's monitor, the whole screen", Rects(desktop->MonitorRects()));
  const int split = 400;
  const orv::PixelRect left{0, 0, split, height}, right{split, 0, width, height - 100};
  // The form is width/millimetres x height/millimetres + x + y. At 1024 x 768 the left one is
  // 400/100x768/200+0+0 and the right one 624/150x668/180+400+0. The millimetres play no part in
  // the rectangles expected.
  const std::string leftGeometry =
      std::to_string(split) + "/100x" + std::to_string(height) + "/200+0+0";
  const std::string rightGeometry = std::to_string(width - split) + "/150x" +
                                    std::to_string(height - 100) + "/180+" + std::to_string(split) +
                                    "+0";
  // xrandr marks the primary monitor by a "*" before its name.
  struct Layout {
    const char* name;
    const char* left;
    const char* right;
    std::vector<orv::PixelRect> want;
  };
  // The same two rectangles both times, with only the primary changed. The order wanted turns
  // round with it, so sorting by position or by name would fail one of the two.
  const std::vector<Layout> layouts{
      {"the left one primary", "*orv-left", "orv-right", {left, right}},
      {"the right one primary", "orv-left", "*orv-right", {right, left}},
  };
  for (const Layout& layout : layouts) {
    Xrandr("--delmonitor orv-left");  // the previous layout's, if any
    Xrandr("--delmonitor orv-right");
    // The left monitor takes over the output named screen and the right one has none, so together
    // they replace the output's own monitor. The second command runs only if the first worked.
    const bool set =
        Xrandr(std::string("--setmonitor ") + layout.left + " " + leftGeometry + " screen") &&
        Xrandr(std::string("--setmonitor ") + layout.right + " " + rightGeometry + " none");
    Check(
        set && desktop->MonitorRects() == layout.want,
        std::string("MonitorRects: one screen split by xrandr --setmonitor, ") + layout.name +
            " first",
        "got " + Rects(desktop->MonitorRects()) + ", want " + Rects(layout.want));
  }
  // Monitors set this way belong to the server and would outlast this program, so they are removed
  // here, which also gives the last check its starting point.
  Xrandr("--delmonitor orv-left");
  Xrandr("--delmonitor orv-right");
  Check(
      desktop->MonitorRects() == std::vector<orv::PixelRect>{whole},
      "MonitorRects: the user's monitors taken away, the output's own again",
      Rects(desktop->MonitorRects()));
}

// The pointer on another X screen of the same display: the cursor cannot be read on this one,
// and the point is left as it was.
void CheckCursorOnAnotherScreen() {
  User("mousemove --screen 1 50 60");
  // Recognisable values that differ from both pointer positions used here, so a position written
  // in spite of the failure would be noticed.
  orv::ScreenPoint point{123, 456};
  const int read = desktop->GetCursorPos(&point);
  Check(
      read == 0 && point.x == 123 && point.y == 456,
      "GetCursorPos with the pointer on another screen fails and leaves the point",
      "returned " + std::to_string(read) + ", point " + Point(point.x, point.y));
  // Shows that the failure was tied to where the pointer was and does not stick once it is back.
  User("mousemove --screen 0 70 80");
  const int back = desktop->GetCursorPos(&point);
  Check(
      back == 1 && point.x == 70 && point.y == 80, "back on this screen it reads the pointer again",
      "returned " + std::to_string(back) + ", point " + Point(point.x, point.y));
}

}  // namespace

// Builds the desktop, waits for the other client where the mode needs one, and runs that mode's
// checks. Returns the exit status: 0 for success, 1 for a failed check or a client that did not
// appear, 2 for an unknown mode.
int RunMode(
    Display* display, CheckWindows& windows, const std::string& mode, const std::string& log,
    int width, int height, int dpi, pid_t targetPid) {
  // A local of this function, so its destructor runs before main() closes the connection it works
  // on. The main window already exists by now, so the directory can answer for it from the start.
  orv::x11::X11Desktop x11Desktop(display, windows);
  desktop = &x11Desktop;
  // Lets the events of the window's creation pass through the desktop before any step starts to
  // count.
  Pump(display, SettleMs);

  Target target;
  // These modes work without a target window. In hotkey-taken the log belongs to the client
  // holding the key and has a GRAB line in place of READY, so waiting for READY would run into the
  // timeout.
  if (mode != "hotkey-taken" && mode != "instance" && mode != "hotkey-command" &&
      mode != "cursor-elsewhere" &&
      !ReadTarget(log, target)) {
    std::printf("FAIL the other client did not show its window (no READY in %s)\n", log.c_str());
    return 1;
  }
  if (mode == "screen") {
    CheckScreen(display, target, width, height, dpi);
  } else if (mode == "input") {
    CheckInput(display, log, target);
  } else if (mode == "keys") {
    CheckKeys(display, log, target);
  } else if (mode == "hotkey") {
    CheckHotKey(display, log, target);
  } else if (mode == "hotkey-taken") {
    CheckHotKeyTaken(display, log);
  } else if (mode == "wm") {
    CheckWindowManager(display, windows.main, target);
  } else if (mode == "windows") {
    CheckWindowsUnderPoints(display, windows.main, target, width, height, targetPid);
  } else if (mode == "pid-leader") {
    CheckProcessOnly(
        display, target, static_cast<std::uint32_t>(targetPid),
        "the process comes from the group leader's _NET_WM_PID");
  } else if (mode == "pid-none") {
    CheckProcessOnly(display, target, 0, "a client that names no process has process 0");
  } else if (mode == "instance") {
    CheckInstanceClaim(display);
  } else if (mode == "hotkey-command") {
    CheckHotKeyCommand(display, targetPid);
  } else if (mode == "contract") {
    CheckDesktopContract(display, log, target, width, height);
  } else if (mode == "game-window") {
    // The order matters: the first check waits until the client is framed, the second leaves it
    // with the focus, and the third shows it again after minimising. The monitors come last
    // because they change the server's setup.
    CheckGameWindowPlace(display, target);
    CheckForeground(display, windows.main, target);
    CheckMinimised(display, target);
    CheckNoTopLevel(display, width, height);
    CheckMonitors(width, height);
  } else if (mode == "cursor-elsewhere") {
    CheckCursorOnAnotherScreen();
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  std::printf("desktop_check %s: %d passed, %d failed\n", mode.c_str(), passed, failed);
  desktop = nullptr;
  // A mode whose checks were all left out ends with 1 as well, so the script cannot take an empty
  // run for a good one.
  return failed == 0 && passed > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  // The log's name is required in every mode, also in those that do not read it, so the positions
  // of the later arguments stay the same.
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: desktop_check MODE TARGET_LOG [SCREEN_WIDTH SCREEN_HEIGHT DPI [TARGET_PID]]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const std::string log = argv[2];
  // The sizes must be those of the running server, because the expected rectangles and edge points
  // are worked out from them. The default is a screen of 1024 x 768 at 96 dots per inch.
  const int width = argc > 3 ? std::atoi(argv[3]) : 1024;
  const int height = argc > 4 ? std::atoi(argv[4]) : 768;
  const int dpi = argc > 5 ? std::atoi(argv[5]) : 96;
  // Means a different process depending on the mode: the other client in the windows and
  // pid-leader modes, a process of another user in hotkey-command. The remaining modes do not use
  // it.
  const pid_t targetPid = argc > 6 ? static_cast<pid_t>(std::atoi(argv[6])) : 0;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::printf("FAIL no X display\n");
    return 1;
  }
  CheckWindows windows;
  // Created with plain Xlib before the desktop exists, on the same connection, so the events of
  // this window reach the desktop through Pump.
  windows.main = CreateMainWindow(display);
  const int status = RunMode(display, windows, mode, log, width, height, dpi, targetPid);
  XCloseDisplay(display);
  return status;
}
