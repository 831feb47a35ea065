// Checks the Win32 desktop and form host on a real (Wine) desktop, with the engine's own call
// shapes: pixel reads and captures of the screen, the cursor, synthetic clicks and keys, timers
// that yield, HOME polling, the CTRL+S hot key as the probe form's event, and a message box that
// keeps the program running; and the desktop contract every backend passes
// (tests/platform/desktop_contract.h), with the probe's own window painted and watching input,
// and the form host contract (tests/platform/form_host_contract.h) on a window of its own.
// Driven by tests/wine/test_platform.sh.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/win32_platform.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"
#include "platform/platform.h"
#include "platform/win32/handles.h"
#include "platform/windows_api.h"
#include "tests/platform/desktop_contract.h"
#include "tests/platform/form_host_contract.h"
#include "tests/platform/timer_contract.h"
#include "tests/wine/bench_protocol.h"

namespace {

using orv::bench::Protocol;
namespace forms = orv::forms;

constexpr orv::Colorref ProbeColor = orv::Rgb(0x12, 0xC8, 0x34);
constexpr orv::Colorref LabelColor = orv::Rgb(0xE0, 0x20, 0xB0);
// ProbeTitle is both the probe's caption and the name in the focus requests, and BoxTitle both the
// box's title and the name in the msgbox request. Sharing the constants keeps the two sides equal.
constexpr char ProbeTitle[] = "Orveler probe";
constexpr char BoxTitle[] = "Orveler bench box";

// A window with one coloured label in its top-left corner and nothing that takes the focus,
// so that keys go to the window itself.
constexpr forms::ControlDesign ProbeControls[] = {
    {.name = "Swatch",
     .kind = forms::ControlKind::Label,
     .leftTw = 0,
     .topTw = 0,
     .widthTw = 600,
     .heightTw = 300,
     .text = "",
     .backColor = LabelColor},
};
// At 96 DPI a pixel is 15 twips, so the client area is 400 by 300 pixels and the label 40 by 20.
// The checks depend on this: client point (10, 5) lies in the label, while (200, 200) and the
// click at (150, 120) fall on the bare window.
constexpr forms::FormDesign ProbeDesign{
    .name = "probe",
    .caption = ProbeTitle,
    .leftTw = 900,
    .topTw = 1200,
    .clientWidthTw = 6000,
    .clientHeightTw = 4500,
    .backColor = ProbeColor,
    .controls = ProbeControls};

class ProbeForm : public forms::Form {
 public:
  ProbeForm() : Form(ProbeDesign) {}
  int closeRequests = 0;
  std::vector<int> hotKeys;  // the id of each hot-key event, in order

  std::vector<int> TakeHotKeys() { return std::exchange(hotKeys, {}); }

 protected:
  void Form_Unload(int& cancel) override {
    ++closeRequests;
    cancel = 1;  // stays: the check only needs to see the close arrive
  }
  void HotKey(int id) override { hotKeys.push_back(id); }
};

// The mouse and key messages the probe's window got, seen by the probe's own subclass of it
// (the SDK's, not the program's: the program never replaces a window's procedure).
struct Seen {
  std::vector<MSG> messages;
};
Seen seen;
WNDPROC runtimeProcedure = nullptr;

LRESULT CALLBACK InputWatchProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP: seen.messages.push_back(MSG{window, msg, wParam, lParam, 0, {}}); break;
    default: break;
  }
  return CallWindowProcW(runtimeProcedure, window, msg, wParam, lParam);
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

// Waits up to 3 seconds for both probe colours to appear, then tests single reads, off-screen
// reads and captures against each other. The screen is taken to be 1024 by 768.
void CheckScreenPixels(Protocol& protocol, HWND probe) {
  const orv::Hdc screen = orv::GetDC(0);
  const POINT middle = ClientToScreenPoint(probe, 200, 200);
  const POINT swatch = ClientToScreenPoint(probe, 10, 5);
  orv::Colorref probeRead = 0, swatchRead = 0;
  const DWORD start = GetTickCount();
  do {  // window surfaces reach the X screen asynchronously
    Protocol::Pump(20);
    probeRead = orv::GetPixel(screen, middle.x, middle.y);
    swatchRead = orv::GetPixel(screen, swatch.x, swatch.y);
  } while ((probeRead != ProbeColor || swatchRead != LabelColor) && GetTickCount() - start < 3000);

  // Valid coordinates run from 0 to 1023 and 0 to 767, so (1024, 10) and (10, 768) are the first
  // points past the right and bottom edges.
  const POINT offScreen[] = {{-1, -1}, {1024, 10}, {10, 768}, {5000, 5000}};
  int offScreenValid = 0;
  for (const POINT& point : offScreen)
    offScreenValid += orv::GetPixel(screen, point.x, point.y) != 0xFFFFFFFFu;

  // Captures across the top-left and bottom-right screen edges, the second one smaller than
  // the first (the buffer is reused), compared with single reads on a grid.
  int compared = 0, mismatches = 0, invalidOff = 0, invalidOn = 0;
  orv::ScreenCapture capture;
  // Steps of 3 put grid points on both sides of each edge: x goes -8, -5, -2, 1 in the first
  // rectangle, and 1021, 1024, 1027 at the end of the second.
  const orv::PixelRect rects[] = {{-8, -6, 200, 180}, {1000, 740, 1030, 790}};
  for (const orv::PixelRect& rect : rects) {
    orv::CaptureScreen(screen, rect, capture);
    for (int y = rect.top; y < rect.bottom; y += 3) {
      for (int x = rect.left; x < rect.right; x += 3) {
        const orv::Colorref captured = capture.At(x, y);
        const bool onScreen = x >= 0 && y >= 0 && x < 1024 && y < 768;
        if (!onScreen) {
          invalidOff += captured != 0xFFFFFFFFu;
          continue;
        }
        invalidOn += captured == 0xFFFFFFFFu;
        ++compared;
        // The capture is compared with a later live read, so the screen must stay unchanged
        // between them. No messages are pumped inside these loops.
        mismatches += captured != orv::GetPixel(screen, x, y);
      }
    }
  }
  const orv::Colorref capturedProbe = [&] {
    orv::CaptureScreen(screen, {middle.x - 2, middle.y - 2, middle.x + 3, middle.y + 3}, capture);
    return capture.At(middle.x, middle.y);
  }();
  // Released only after the last capture, since every read above goes through this device context.
  orv::ReleaseDC(0, screen);
  protocol.Check(
      "screen pixels",
      probeRead == ProbeColor && swatchRead == LabelColor && offScreenValid == 0 &&
          mismatches == 0 && invalidOff == 0 && invalidOn == 0 && capturedProbe == ProbeColor,
      "window 0x%08X (want 0x%08X), label 0x%08X (want 0x%08X), %d off-screen reads not "
      "CLR_INVALID, "
      "capture vs GetPixel: %d/%d differ, %d off-screen not CLR_INVALID, %d on-screen CLR_INVALID",
      probeRead, ProbeColor, swatchRead, LabelColor, offScreenValid, mismatches, compared,
      invalidOff, invalidOn);
}

void CheckCursor(Protocol& protocol) {
  const orv::ScreenPoint targets[] = {{123, 234}, {700, 500}, {0, 0}};
  int wrong = 0;
  orv::ScreenPoint last{};
  // A wrong position is counted, but the message shows only the last one read back, whichever
  // target failed.
  for (const orv::ScreenPoint& target : targets) {
    orv::SetCursorPos(target.x, target.y);
    orv::GetCursorPos(&last);
    wrong += !(last == target);
  }
  protocol.Check(
      "cursor round-trip", wrong == 0, "%d of 3 positions read back differently (last %d,%d)",
      wrong, last.x, last.y);
}

// Clicks at client point (150, 120) and expects OuterProc to have recorded exactly four messages
// in order, each carrying that point in its lParam: x in the low word, y in the high word. Key
// messages land in the same list, so a stray key press fails the check too.
void CheckClicks(Protocol& protocol, ProbeForm& probe) {
  HWND window = orv::win32::ToHwnd(probe.hWnd());
  const POINT target = ClientToScreenPoint(window, 150, 120);
  seen.messages.clear();
  orv::SetCursorPos(target.x, target.y);
  orv::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  orv::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  Protocol::Pump(150);
  orv::mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  orv::mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  Protocol::Pump(300);
  const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
  std::string got;
  bool exact = seen.messages.size() == 4;
  for (std::size_t i = 0; i < seen.messages.size(); ++i) {
    const MSG& msg = seen.messages[i];
    got += " " + std::to_string(msg.message) + "@" + std::to_string(LOWORD(msg.lParam)) + "," +
           std::to_string(HIWORD(msg.lParam));
    // The index test keeps a fifth or later message from reading past the expected array; the size
    // comparison has already failed the check by then.
    if (i < 4 &&
        (msg.message != expected[i] || LOWORD(msg.lParam) != 150 || HIWORD(msg.lParam) != 120))
      exact = false;
  }
  protocol.Check("mouse_event clicks", exact, "want 513,514,516,517 @150,120; got%s", got.c_str());
}

void CheckLeftArrow(Protocol& protocol, ProbeForm& probe) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  probe.SetFocus();
  Protocol::Pump(100);
  seen.messages.clear();
  // 0x25 is VK_LEFT, sent without KEYEVENTF_EXTENDEDKEY, which is why the extended flag must come
  // back clear.
  orv::keybd_event(0x25, 0, 0, 0);
  Protocol::Pump(50);
  orv::keybd_event(0x25, 0, KEYEVENTF_KEYUP, 0);
  Protocol::Pump(300);
  bool down = false, up = false, extended = false;
  for (const MSG& msg : seen.messages) {
    if (msg.wParam != VK_LEFT) continue;
    down |= msg.message == WM_KEYDOWN;
    up |= msg.message == WM_KEYUP;
    // Bit 24 of a key message's lParam is the extended-key flag: 0x01000000 shifted right by 24
    // gives 1.
    extended |= ((msg.lParam >> 24) & 1) != 0;
  }
  protocol.Check(
      "keybd_event Left", down && up && !extended, "key down %s, key up %s, extended flag %s",
      down ? "seen" : "missing", up ? "seen" : "missing", extended ? "set" : "clear");
}

// A handler that yields for 250 ms on a 40 ms timer must not be entered again by its own ticks,
// which have to be dropped, while a second timer must still tick during the yield. The counters
// are captured by reference and declared before the timers, so they outlive both.
void CheckYieldingTimer(Protocol& protocol, ProbeForm& probe) {
  int depth = 0, maxDepth = 0, yieldingStarts = 0, otherTicks = 0, otherTicksInside = 0;
  forms::Timer yielding(probe, "Yielding", 40, [&] {
    ++yieldingStarts;
    // Depth is raised before it is compared, so a nested start would record 2 and fail the check.
    maxDepth = std::max(maxDepth, ++depth);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 250) {  // about six intervals of its own
      forms::DoEvents();
      ::Sleep(2);
    }
    --depth;
  });
  forms::Timer other(probe, "Other", 15, [&] {
    ++otherTicks;
    // Adds 1 only when the tick arrives while the yielding handler is still running.
    otherTicksInside += depth > 0;
  });
  yielding.SetEnabled(true);
  other.SetEnabled(true);
  Protocol::Pump(900);
  yielding.SetEnabled(false);
  other.SetEnabled(false);
  protocol.Check(
      "yielding timer",
      maxDepth == 1 && yieldingStarts >= 2 && otherTicksInside > 0 && yielding.DroppedTicks() > 0,
      "handler started %d times, deepest nesting %d, %llu own ticks dropped, other timer ticked %d "
      "times "
      "(%d inside the yield)",
      yieldingStarts, maxDepth, static_cast<unsigned long long>(yielding.DroppedTicks()),
      otherTicks, otherTicksInside);
}

// The timer contract (tests/platform/timer_contract.h) on the Win32 host with the real clock,
// in a loop that waits for messages as the program's own does. A tick may come late on a loaded
// machine, and SetTimer's times are rounded to the system's timer resolution: each start may be
// up to ContractLateMs after the contract's time and ContractEarlyMs before it; a case that
// misses is run once more before it counts as failed, and both runs are shown.
constexpr double ContractEarlyMs = 5;
constexpr double ContractLateMs = 25;
constexpr int ContractAttempts = 2;

double MillisecondsNow() {
  static LARGE_INTEGER frequency{};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void CheckTimerContract(Protocol& protocol, ProbeForm& probe) {
  for (const orv::testing::TimerContractCase& contractCase : orv::testing::TimerContractCases()) {
    std::string runs;
    bool holds = false;
    for (int attempt = 0; attempt < ContractAttempts && !holds; ++attempt) {
      const double start = MillisecondsNow();
      const orv::testing::TimerContractClock clock{
          .nowMs = [start] { return MillisecondsNow() - start; },
          .runUntil =
              [start](double untilMs) {
                for (double now = MillisecondsNow() - start; now < untilMs;
                     now = MillisecondsNow() - start) {
                  MsgWaitForMultipleObjects(
                      0, nullptr, FALSE, static_cast<DWORD>(untilMs - now) + 1, QS_ALLINPUT);
                  forms::DoEvents();
                }
              }};
      const orv::testing::TimerCaseResult result =
          orv::testing::RunTimerCase(contractCase, probe, clock);
      holds = orv::testing::CaseHolds(contractCase, result, ContractEarlyMs, ContractLateMs);
      runs += (attempt > 0 ? "; then" : "") + orv::testing::DescribeTimes(result.starts) +
              " (deepest nesting " + std::to_string(result.deepest) + ")";
    }
    const std::string name = std::string("timer contract: ") + contractCase.name;
    protocol.Check(
        name.c_str(), holds, "started at%s, expected%s (-%g/+%g ms)", runs.c_str(),
        orv::testing::DescribeExpected(contractCase).c_str(), ContractEarlyMs, ContractLateMs);
  }
}

// What reached the probe's window since the last call, as the contract's window saw it: mouse
// buttons at their screen points, keys with their extended flag.
std::vector<orv::testing::SeenInput> TakeProbeInput(HWND window) {
  using Kind = orv::testing::SeenInput::Kind;
  std::vector<orv::testing::SeenInput> taken;
  for (const MSG& msg : seen.messages) {
    const POINT at = ClientToScreenPoint(
        window, static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    const bool extended = ((msg.lParam >> 24) & 1) != 0;
    const auto vk = static_cast<std::uint8_t>(msg.wParam);
    switch (msg.message) {
      case WM_LBUTTONDOWN: taken.push_back({.kind = Kind::LeftDown, .at = {at.x, at.y}}); break;
      case WM_LBUTTONUP: taken.push_back({.kind = Kind::LeftUp, .at = {at.x, at.y}}); break;
      case WM_RBUTTONDOWN: taken.push_back({.kind = Kind::RightDown, .at = {at.x, at.y}}); break;
      case WM_RBUTTONUP: taken.push_back({.kind = Kind::RightUp, .at = {at.x, at.y}}); break;
      case WM_KEYDOWN:
        taken.push_back({.kind = Kind::KeyDown, .vk = vk, .extended = extended});
        break;
      case WM_KEYUP: taken.push_back({.kind = Kind::KeyUp, .vk = vk, .extended = extended}); break;
      default: break;
    }
  }
  seen.messages.clear();
  return taken;
}

// The probe's client area below and right of its label, in its one colour.
constexpr int PaintedLeftPx = 60, PaintedTopPx = 40, PaintedRightPx = 380, PaintedBottomPx = 280;

void CheckDesktopContract(Protocol& protocol, ProbeForm& probe) {
  HWND window = orv::win32::ToHwnd(probe.hWnd());
  protocol.Request(std::string("focus ") + ProbeTitle);
  probe.SetFocus();
  Protocol::Pump(100);
  const POINT topLeft = ClientToScreenPoint(window, PaintedLeftPx, PaintedTopPx);
  const POINT bottomRight = ClientToScreenPoint(window, PaintedRightPx, PaintedBottomPx);
  orv::testing::DesktopContractStage stage{
      .desktop = orv::CurrentDesktop(),
      .screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
      .painted = orv::PixelRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
      .paintedColor = ProbeColor,
      .settle = [](std::uint32_t ms) { Protocol::Pump(ms); },
      .takeSeenInput = [window] { return TakeProbeInput(window); },
      .ownWindow = probe.hWnd(),
      .takeHotKeys = [&probe] { return probe.TakeHotKeys(); }};
  orv::testing::RunDesktopContract(
      stage,
      [&](const char* name, const std::optional<std::string>& wrong) {
        const std::string check = std::string("desktop contract: ") + name;
        protocol.Check(check.c_str(), !wrong, "%s", wrong ? wrong->c_str() : "holds");
      },
      [](const char* name) { std::printf("note: desktop contract left out: %s\n", name); });
}

void CheckFormHostContract(Protocol& protocol) {
  orv::testing::FormHostContractForm form;
  form.Show();
  Protocol::Pump(100);
  orv::testing::FormHostContractStage stage{
      .host = orv::CurrentFormHost(), .form = form, .settle = [](std::uint32_t ms) {
        Protocol::Pump(ms);
      }};
  for (const orv::testing::FormHostContractCase& c : orv::testing::FormHostContractCases()) {
    const std::optional<std::string> wrong = c.run(stage);
    const std::string check = std::string("form host contract: ") + c.name;
    protocol.Check(check.c_str(), !wrong, "%s", wrong ? wrong->c_str() : "holds");
  }
}

void CheckHome(Protocol& protocol) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  // The low bit of GetAsyncKeyState can report a press since the previous call. The first call
  // uses up such a leftover and the second gives the baseline, which must be 0.
  const std::int16_t before = (orv::GetAsyncKeyState(VK_HOME), orv::GetAsyncKeyState(VK_HOME));
  std::uint16_t seenBits = 0;
  // Bits are gathered over many polls because a short press may show in only one of them, either
  // as held down (0x8000) or as pressed since the last poll (0x0001).
  auto poll = [&] { seenBits |= static_cast<std::uint16_t>(orv::GetAsyncKeyState(VK_HOME)); };
  protocol.Request("key Home", true, poll);
  Protocol::Pump(300, poll);
  // The mask undoes sign extension when printing: a 16-bit 0x8000 widens to 0xFFFF8000 and is cut
  // back to 0x8000.
  protocol.Check(
      "GetAsyncKeyState HOME", before == 0 && seenBits != 0,
      "before 0x%04X, while and after xdotool key Home 0x%04X",
      static_cast<unsigned>(before) & 0xFFFFu, seenBits);
}

void CheckHotKey(Protocol& protocol, ProbeForm& probe, bool registered) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  probe.TakeHotKeys();
  protocol.Request("key ctrl+s");
  const DWORD start = GetTickCount();
  while (probe.hotKeys.empty() && GetTickCount() - start < 2000) Protocol::Pump(20);
  Protocol::Pump(100);
  const std::vector<int> events = probe.TakeHotKeys();
  // A close request still reaches the form beside it.
  PostMessageW(orv::win32::ToHwnd(probe.hWnd()), WM_CLOSE, 0, 0);
  Protocol::Pump(200);
  protocol.Check(
      "CTRL+S hot key",
      registered && events == std::vector<int>{0} && probe.closeRequests == 1,
      "RegisterHotKey %s; %d hot-key event(s), the first with id %d; WM_CLOSE reached the "
      "form %d time(s)",
      registered ? "TRUE" : "FALSE", static_cast<int>(events.size()),
      events.empty() ? -1 : events[0], probe.closeRequests);
}

void CheckOtherModifiers(Protocol& protocol, ProbeForm& probe) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  probe.TakeHotKeys();
  protocol.Request("key ctrl+shift+s");
  protocol.Request("key ctrl+alt+s");
  Protocol::Pump(400);
  const std::size_t events = probe.TakeHotKeys().size();
  protocol.Check(
      "CTRL+SHIFT+S and CTRL+ALT+S", events == 0, "%d hot-key event(s)", static_cast<int>(events));
}

void CheckMessageBox(Protocol& protocol, ProbeForm& probe) {
  bool inBox = false;
  int ticksInBox = 0;
  forms::Timer ticker(probe, "Ticker", 50, [&] { ticksInBox += inBox; });
  ticker.SetEnabled(true);
  probe.TakeHotKeys();
  protocol.Request(std::string("msgbox ") + BoxTitle, false);
  inBox = true;
  const int result = forms::MsgBox(
      &probe, "Timers and CTRL+S go on while this is open.", MB_OK | MB_ICONINFORMATION, BoxTitle);
  inBox = false;
  const int hotkeysInBox = static_cast<int>(probe.TakeHotKeys().size());
  ticker.SetEnabled(false);
  protocol.Check(
      "message box keeps dispatching", result == IDOK && ticksInBox >= 3 && hotkeysInBox == 1,
      "returned %d, %d timer ticks and %d hot-key events while open", result, ticksInBox,
      hotkeysInBox);
}

// --- the game window's queries: where its client area lies, minimised, the foreground, what
// lies over the bare desktop, the monitors, a cursor read that fails -----------------------------

// Whether the client area named lies exactly where the probe paints: the label's colour at its
// top-left pixel and the window's colour at its bottom-right one, Wine's frame just outside.
std::string ClientRectAgainstPixels(const orv::PixelRect& rect) {
  const orv::Hdc screen = orv::GetDC(0);
  orv::Colorref at[6] = {};
  const DWORD start = GetTickCount();
  do {  // a moved window reaches the X screen asynchronously
    Protocol::Pump(20);
    at[0] = orv::GetPixel(screen, rect.left, rect.top);
    at[1] = orv::GetPixel(screen, rect.left - 1, rect.top);
    at[2] = orv::GetPixel(screen, rect.left, rect.top - 1);
    at[3] = orv::GetPixel(screen, rect.right - 1, rect.bottom - 1);
    at[4] = orv::GetPixel(screen, rect.right, rect.bottom - 1);
    at[5] = orv::GetPixel(screen, rect.right - 1, rect.bottom);
  } while ((at[0] != LabelColor || at[3] != ProbeColor) && GetTickCount() - start < 2000);
  orv::ReleaseDC(0, screen);
  const bool holds = at[0] == LabelColor && at[1] != LabelColor && at[2] != LabelColor &&
                     at[3] == ProbeColor && at[4] != ProbeColor && at[5] != ProbeColor;
  if (holds) return "";
  char detail[200];
  std::snprintf(
      detail, sizeof detail,
      "top-left 0x%06X (left of it 0x%06X, above 0x%06X), bottom-right 0x%06X (right of it "
      "0x%06X, below 0x%06X)",
      at[0], at[1], at[2], at[3], at[4], at[5]);
  return detail;
}

std::string Describe(const orv::PixelRect& r) {
  char text[80];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return text;
}

void CheckClientRectOnScreen(Protocol& protocol, ProbeForm& probe) {
  const orv::Hwnd handle = probe.hWnd();
  HWND window = orv::win32::ToHwnd(handle);
  // The probe's design: 6000 x 4500 twips of client area, 400 x 300 pixels at 96 dpi.
  constexpr int ClientW = 400, ClientH = 300;
  struct Place {
    const char* name;
    int dx, dy;  // moved by SetWindowPos from where the design put it
  };
  const Place places[] = {{"where the design puts it", 0, 0}, {"moved by 43, 37", 43, 37},
                          {"moved back by -43, -37", 0, 0}};
  RECT frame{};
  GetWindowRect(window, &frame);
  orv::PixelRect first{};
  for (const Place& place : places) {
    SetWindowPos(
        window, nullptr, frame.left + place.dx, frame.top + place.dy, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Protocol::Pump(150);
    orv::PixelRect rect{-1, -1, -1, -1};
    const int read = orv::GetClientRectOnScreen(handle, &rect);
    if (&place == &places[0]) first = rect;
    const orv::PixelRect expected{
        first.left + place.dx, first.top + place.dy, first.left + place.dx + ClientW,
        first.top + place.dy + ClientH};
    const std::string pixels = read ? ClientRectAgainstPixels(rect) : "not read";
    const bool holds = read == 1 && rect.Width() == ClientW && rect.Height() == ClientH &&
                       rect == expected && pixels.empty();
    const std::string name = std::string("GetClientRectOnScreen, ") + place.name;
    protocol.Check(
        name.c_str(), holds, "returned %d, %s (want %s, 400 x 300 px)%s%s", read,
        Describe(rect).c_str(), Describe(expected).c_str(), pixels.empty() ? "" : "; ",
        pixels.c_str());
  }
  // A window that is gone has no client area: 0, and the rectangle as it was.
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  orv::PixelRect untouched{1, 2, 3, 4};
  const int read = orv::GetClientRectOnScreen(orv::win32::FromHwnd(gone), &untouched);
  protocol.Check(
      "GetClientRectOnScreen of a window that is gone", read == 0 && untouched == orv::PixelRect{1, 2, 3, 4},
      "returned %d, rectangle %s", read, Describe(untouched).c_str());
}

void CheckIconic(Protocol& protocol, ProbeForm& probe) {
  const orv::Hwnd handle = probe.hWnd();
  HWND window = orv::win32::ToHwnd(handle);
  const int before = orv::IsIconic(handle);
  ShowWindow(window, SW_MINIMIZE);
  Protocol::Pump(200);
  const int minimised = orv::IsIconic(handle);
  ShowWindow(window, SW_RESTORE);
  Protocol::Pump(200);
  const int restored = orv::IsIconic(handle);
  protocol.Check(
      "IsIconic", before == 0 && minimised != 0 && restored == 0,
      "shown %d, after SW_MINIMIZE %d, after SW_RESTORE %d", before, minimised, restored);
}

void CheckForeground(Protocol& protocol, ProbeForm& probe) {
  const orv::Hwnd handle = probe.hWnd();
  HWND other = CreateWindowExW(
      0, L"STATIC", L"Orveler probe two", WS_POPUP | WS_VISIBLE, 700, 500, 120, 80, nullptr,
      nullptr, GetModuleHandleW(nullptr), nullptr);
  Protocol::Pump(100);
  SetForegroundWindow(other);
  Protocol::Pump(150);
  const orv::Hwnd second = orv::GetForegroundWindow();
  SetForegroundWindow(orv::win32::ToHwnd(handle));
  Protocol::Pump(150);
  const orv::Hwnd first = orv::GetForegroundWindow();
  DestroyWindow(other);
  Protocol::Pump(100);
  protocol.Check(
      "GetForegroundWindow after SetForegroundWindow",
      second == orv::win32::FromHwnd(other) && first == handle,
      "the second window: 0x%08X (want 0x%08X), the probe again: 0x%08X (want 0x%08X)",
      static_cast<unsigned>(second), static_cast<unsigned>(orv::win32::FromHwnd(other)),
      static_cast<unsigned>(first), static_cast<unsigned>(handle));
}

// What the engine's calibration sees at a point: the top-level window and its process.
struct AtPoint {
  orv::Hwnd deepest = 0, root = 0;
  std::uint32_t process = 0;
};
AtPoint WindowsAt(orv::ScreenPoint point) {
  AtPoint at;
  at.deepest = orv::WindowFromPoint(point);
  at.root = at.deepest == 0 ? 0 : orv::GetAncestor(at.deepest, GA_ROOT);
  if (at.root != 0) orv::GetWindowThreadProcessId(at.root, &at.process);
  return at;
}

void CheckDesktopWindows(Protocol& protocol, ProbeForm& probe) {
  const orv::Hwnd desktop = orv::GetDesktopWindow(), shell = orv::GetShellWindow();
  std::uint32_t shellProcess = 0;
  if (shell != 0) orv::GetWindowThreadProcessId(shell, &shellProcess);
  protocol.Check(
      "GetDesktopWindow and GetShellWindow", desktop != 0 &&
          desktop == orv::win32::FromHwnd(::GetDesktopWindow()) &&
          shell == orv::win32::FromHwnd(::GetShellWindow()),
      "desktop 0x%08X, shell 0x%08X (process %u)", static_cast<unsigned>(desktop),
      static_cast<unsigned>(shell), shellProcess);

  // Over the bare desktop (no window of any program there in this session): the top-level
  // window found must be one calibration refuses.
  HWND window = orv::win32::ToHwnd(probe.hWnd());
  const orv::ScreenPoint bare{1000, 740};
  const AtPoint atBare = WindowsAt(bare);
  const bool refused = atBare.root == 0 || atBare.root == desktop ||
                       (shell != 0 && (atBare.root == shell || atBare.process == shellProcess));
  protocol.Check(
      "WindowFromPoint + GetAncestor(GA_ROOT) over the bare desktop", refused,
      "deepest 0x%08X, top-level 0x%08X of process %u; desktop 0x%08X, shell 0x%08X of process "
      "%u",
      static_cast<unsigned>(atBare.deepest), static_cast<unsigned>(atBare.root), atBare.process,
      static_cast<unsigned>(desktop), static_cast<unsigned>(shell), shellProcess);

  // Over a child window of the probe (a button: a static control is transparent to the hit
  // test, and WindowFromPoint passes through it) and over its client area: the probe, ours.
  HWND child = CreateWindowExW(
      0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 300, 250, 40, 20, window, nullptr,
      GetModuleHandleW(nullptr), nullptr);
  Protocol::Pump(100);
  const POINT onChild = ClientToScreenPoint(window, 310, 260);
  const POINT onClient = ClientToScreenPoint(window, 200, 200);
  const AtPoint atChild = WindowsAt({onChild.x, onChild.y});
  const AtPoint atClient = WindowsAt({onClient.x, onClient.y});
  DestroyWindow(child);
  const std::uint32_t own = orv::GetCurrentProcessId();
  protocol.Check(
      "WindowFromPoint + GetAncestor(GA_ROOT) over a window and its child",
      atChild.deepest == orv::win32::FromHwnd(child) && atChild.root == probe.hWnd() &&
          atClient.root == probe.hWnd() && atChild.process == own && atClient.process == own,
      "over the child 0x%08X: deepest 0x%08X, top-level 0x%08X; over the client: top-level "
      "0x%08X; the probe 0x%08X; processes %u, %u (own %u)",
      static_cast<unsigned>(orv::win32::FromHwnd(child)), static_cast<unsigned>(atChild.deepest),
      static_cast<unsigned>(atChild.root), static_cast<unsigned>(atClient.root),
      static_cast<unsigned>(probe.hWnd()), atChild.process, atClient.process, own);
}

// The monitors the script's X screen has, "L,T,R,B;L,T,R,B" with the primary first.
void CheckMonitors(Protocol& protocol, const std::string& expected) {
  std::string got;
  for (const orv::PixelRect& r : orv::MonitorRects()) {
    if (!got.empty()) got += ";";
    got += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  }
  protocol.Check(
      "MonitorRects", got == expected, "%s (the X screen: %s)", got.c_str(), expected.c_str());
}

// A cursor read from a thread on a desktop that is not the input desktop, as on a locked
// workstation: where that read fails, the point must be left as it was.
struct CursorRead {
  int result = -1;
  orv::ScreenPoint point{-7, -9};
  bool onOtherDesktop = false;
};
DWORD WINAPI ReadCursorElsewhere(void* parameter) {
  auto& read = *static_cast<CursorRead*>(parameter);
  HDESK other = CreateDesktopW(L"OrvelerProbeDesktop", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  read.onOtherDesktop = other != nullptr && SetThreadDesktop(other) != 0;
  read.result = orv::GetCursorPos(&read.point);
  if (other != nullptr) CloseDesktop(other);
  return 0;
}

void CheckCursorReadFailing(Protocol& protocol) {
  CursorRead read;
  HANDLE thread = CreateThread(nullptr, 0, ReadCursorElsewhere, &read, 0, nullptr);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  if (read.result != 0) {
    std::printf(
        "note: GetCursorPos does not fail on another desktop here (%s, returned %d at %d,%d): "
        "a failing read cannot be provoked\n",
        read.onOtherDesktop ? "the thread is on it" : "the thread could not go there",
        read.result, read.point.x, read.point.y);
    return;
  }
  protocol.Check(
      "GetCursorPos that fails leaves the point", read.point == orv::ScreenPoint{-7, -9},
      "returned 0, point %d,%d (was -7,-9)", read.point.x, read.point.y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: platform_check.exe <exchange folder> <monitors L,T,R,B;...>\n", stderr);
    return 2;
  }
  orv::win32::Win32Platform platform;
  Protocol protocol(argv[1]);

  ProbeForm probe;
  probe.Show();
  const orv::Hwnd window = probe.hWnd();
  runtimeProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      orv::win32::ToHwnd(window), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InputWatchProc)));
  protocol.Request(std::string("focus ") + ProbeTitle);

  CheckScreenPixels(protocol, orv::win32::ToHwnd(window));
  CheckCursor(protocol);
  CheckClicks(protocol, probe);
  CheckLeftArrow(protocol, probe);
  // Before the probe takes CTRL+S for itself: the contract registers it on its own.
  CheckDesktopContract(protocol, probe);
  const bool registered = orv::RegisterHotKey(window, 0, MOD_CONTROL, 0x53) != 0;
  CheckYieldingTimer(protocol, probe);
  CheckTimerContract(protocol, probe);
  CheckHome(protocol);
  CheckHotKey(protocol, probe, registered);
  CheckOtherModifiers(protocol, probe);
  CheckMessageBox(protocol, probe);
  CheckFormHostContract(protocol);
  CheckClientRectOnScreen(protocol, probe);
  CheckIconic(protocol, probe);
  CheckForeground(protocol, probe);
  CheckDesktopWindows(protocol, probe);
  CheckMonitors(protocol, argv[2]);
  CheckCursorReadFailing(protocol);

  orv::UnregisterHotKey(window, 0);
  SetWindowLongPtrW(
      orv::win32::ToHwnd(window), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(runtimeProcedure));
  std::printf("DONE %d failed\n", protocol.Failures());
  std::fflush(stdout);
  return protocol.Failures() == 0 ? 0 : 1;
}
