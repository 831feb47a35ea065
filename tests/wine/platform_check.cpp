// Checks the Win32 desktop and form host on a real (Wine) desktop, with the engine's own call
// shapes: pixel reads and captures of the screen, the cursor, synthetic clicks and keys, timers
// that yield, HOME polling, the CTRL+S hot key through a chain of replaced window procedures, and a
// message box that keeps the program running; and the desktop contract every backend passes
// (tests/platform/desktop_contract.h), with the probe's own window painted and watching input,
// and the form host contract (tests/platform/form_host_contract.h) on a window of its own.
// Driven by tests/wine/test_platform.sh.
#include <algorithm>
#include <cstdio>
#include <string>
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

 protected:
  void Form_Unload(int& cancel) override {
    ++closeRequests;
    cancel = 1;  // stays: the check only needs to see the close arrive
  }
};

// What the two replaced procedures saw: Outer is installed over Inner, Inner over the
// runtime's own procedure, each passing every message on with CallWindowProcA.
struct Seen {
  std::vector<MSG> messages;  // mouse and key messages at Outer
  int outerHotkeys = 0, innerHotkeys = 0, innerCloses = 0;
  orv::WParam hotkeyId = 99;
};
Seen seen;
orv::Long prevRuntime = 0, prevInner = 0;

orv::Long ORV_STDCALL
InnerProc(orv::Hwnd window, std::uint32_t msg, orv::WParam wParam, orv::LParam lParam) {
  if (msg == WM_HOTKEY) ++seen.innerHotkeys;
  if (msg == WM_CLOSE) ++seen.innerCloses;
  return orv::CallWindowProcA(prevRuntime, window, msg, wParam, lParam);
}

orv::Long ORV_STDCALL
OuterProc(orv::Hwnd window, std::uint32_t msg, orv::WParam wParam, orv::LParam lParam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
      seen.messages.push_back(MSG{orv::win32::ToHwnd(window), msg, wParam, lParam, 0, {}});
      break;
    case WM_HOTKEY:
      ++seen.outerHotkeys;
      seen.hotkeyId = wParam;
      break;
    default: break;
  }
  return orv::CallWindowProcA(prevInner, window, msg, wParam, lParam);
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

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

  const POINT offScreen[] = {{-1, -1}, {1024, 10}, {10, 768}, {5000, 5000}};
  int offScreenValid = 0;
  for (const POINT& point : offScreen)
    offScreenValid += orv::GetPixel(screen, point.x, point.y) != 0xFFFFFFFFu;

  // Captures across the top-left and bottom-right screen edges, the second one smaller than
  // the first (the buffer is reused), compared with single reads on a grid.
  int compared = 0, mismatches = 0, invalidOff = 0, invalidOn = 0;
  orv::ScreenCapture capture;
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
        mismatches += captured != orv::GetPixel(screen, x, y);
      }
    }
  }
  const orv::Colorref capturedProbe = [&] {
    orv::CaptureScreen(screen, {middle.x - 2, middle.y - 2, middle.x + 3, middle.y + 3}, capture);
    return capture.At(middle.x, middle.y);
  }();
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
  for (const orv::ScreenPoint& target : targets) {
    orv::SetCursorPos(target.x, target.y);
    orv::GetCursorPos(&last);
    wrong += !(last == target);
  }
  protocol.Check(
      "cursor round-trip", wrong == 0, "%d of 3 positions read back differently (last %d,%d)",
      wrong, last.x, last.y);
}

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
  orv::keybd_event(0x25, 0, 0, 0);
  Protocol::Pump(50);
  orv::keybd_event(0x25, 0, KEYEVENTF_KEYUP, 0);
  Protocol::Pump(300);
  bool down = false, up = false, extended = false;
  for (const MSG& msg : seen.messages) {
    if (msg.wParam != VK_LEFT) continue;
    down |= msg.message == WM_KEYDOWN;
    up |= msg.message == WM_KEYUP;
    extended |= ((msg.lParam >> 24) & 1) != 0;
  }
  protocol.Check(
      "keybd_event Left", down && up && !extended, "key down %s, key up %s, extended flag %s",
      down ? "seen" : "missing", up ? "seen" : "missing", extended ? "set" : "clear");
}

void CheckYieldingTimer(Protocol& protocol, ProbeForm& probe) {
  int depth = 0, maxDepth = 0, yieldingStarts = 0, otherTicks = 0, otherTicksInside = 0;
  forms::Timer yielding(probe, "Yielding", 40, [&] {
    ++yieldingStarts;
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
      .ownWindow = probe.hWnd()};
  orv::testing::RunDesktopContract(
      stage,
      [&](const char* name, const std::optional<std::string>& wrong) {
        const std::string check = std::string("desktop contract: ") + name;
        protocol.Check(check.c_str(), !wrong, "%s", wrong ? wrong->c_str() : "holds");
      },
      [](const char* name) { std::printf("note: desktop contract left out: %s\n", name); });
}

void CheckFormHostContract(Protocol& protocol) {
  forms::Form form(orv::testing::FormHostContractDesign);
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
  const std::int16_t before = (orv::GetAsyncKeyState(VK_HOME), orv::GetAsyncKeyState(VK_HOME));
  std::uint16_t seenBits = 0;
  auto poll = [&] { seenBits |= static_cast<std::uint16_t>(orv::GetAsyncKeyState(VK_HOME)); };
  protocol.Request("key Home", true, poll);
  Protocol::Pump(300, poll);
  protocol.Check(
      "GetAsyncKeyState HOME", before == 0 && seenBits != 0,
      "before 0x%04X, while and after xdotool key Home 0x%04X",
      static_cast<unsigned>(before) & 0xFFFFu, seenBits);
}

void CheckHotKey(Protocol& protocol, ProbeForm& probe, bool registered) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  const int outerBefore = seen.outerHotkeys, innerBefore = seen.innerHotkeys;
  protocol.Request("key ctrl+s");
  const DWORD start = GetTickCount();
  while (seen.outerHotkeys == outerBefore && GetTickCount() - start < 2000) Protocol::Pump(20);
  Protocol::Pump(100);
  // The runtime's procedure is still at the end of the chain: a close request reaches the form.
  PostMessageW(orv::win32::ToHwnd(probe.hWnd()), WM_CLOSE, 0, 0);
  Protocol::Pump(200);
  const int outer = seen.outerHotkeys - outerBefore, inner = seen.innerHotkeys - innerBefore;
  protocol.Check(
      "CTRL+S hot key",
      registered && outer == 1 && inner == 1 && seen.hotkeyId == 0 && seen.innerCloses == 1 &&
          probe.closeRequests == 1,
      "RegisterHotKey %s; WM_HOTKEY id %u at the new procedure %d time(s), at the previous one %d; "
      "WM_CLOSE reached the runtime %d time(s)",
      registered ? "TRUE" : "FALSE", seen.hotkeyId, outer, inner, probe.closeRequests);
}

void CheckOtherModifiers(Protocol& protocol) {
  protocol.Request(std::string("focus ") + ProbeTitle);
  const int before = seen.outerHotkeys;
  protocol.Request("key ctrl+shift+s");
  protocol.Request("key ctrl+alt+s");
  Protocol::Pump(400);
  protocol.Check(
      "CTRL+SHIFT+S and CTRL+ALT+S", seen.outerHotkeys == before, "%d WM_HOTKEY",
      seen.outerHotkeys - before);
}

void CheckMessageBox(Protocol& protocol, ProbeForm& probe) {
  bool inBox = false;
  int ticksInBox = 0;
  forms::Timer ticker(probe, "Ticker", 50, [&] { ticksInBox += inBox; });
  ticker.SetEnabled(true);
  const int hotkeysBefore = seen.outerHotkeys;
  protocol.Request(std::string("msgbox ") + BoxTitle, false);
  inBox = true;
  const int result = forms::MsgBox(
      &probe, "Timers and CTRL+S go on while this is open.", MB_OK | MB_ICONINFORMATION, BoxTitle);
  inBox = false;
  const int hotkeysInBox = seen.outerHotkeys - hotkeysBefore;
  ticker.SetEnabled(false);
  protocol.Check(
      "message box keeps dispatching", result == IDOK && ticksInBox >= 3 && hotkeysInBox == 1,
      "returned %d, %d timer ticks and %d WM_HOTKEY while open", result, ticksInBox, hotkeysInBox);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: platform_check.exe <exchange folder>\n", stderr);
    return 2;
  }
  orv::win32::Win32Platform platform;
  Protocol protocol(argv[1]);

  ProbeForm probe;
  probe.Show();
  const orv::Hwnd window = probe.hWnd();
  prevRuntime = orv::SetWindowLongA(window, GWL_WNDPROC, orv::AddressOf(InnerProc));
  prevInner = orv::SetWindowLongA(window, GWL_WNDPROC, orv::AddressOf(OuterProc));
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
  CheckOtherModifiers(protocol);
  CheckMessageBox(protocol, probe);
  CheckFormHostContract(protocol);

  orv::UnregisterHotKey(window, 0);
  const orv::Long removed = orv::SetWindowLongA(window, GWL_WNDPROC, prevRuntime);
  if (removed != orv::AddressOf(OuterProc) || prevInner != orv::AddressOf(InnerProc)) {
    std::printf(
        "note: SetWindowLongA returned 0x%08X on restore, 0x%08X for the inner procedure\n",
        static_cast<unsigned>(removed), static_cast<unsigned>(prevInner));
  }
  std::printf("DONE %d failed\n", protocol.Failures());
  std::fflush(stdout);
  return protocol.Failures() == 0 ? 0 : 1;
}
