// OrvelerInspector.exe: the Wine tests' view of Orveler's windows from another process.
//
//   OrvelerInspector check intro|main|Help [page]   compare a shown window with what it must show
//                                                   (Help: on page 1 to 4, default 1)
//   OrvelerInspector page Help N                     only that the guide shows page N: its frame
//                                                   alone visible and "PAGE N" (one check)
//   OrvelerInspector click WINDOW "BUTTON TEXT"      click a button as the user would
//   OrvelerInspector close WINDOW                    the close box (SC_CLOSE)
//   OrvelerInspector wait WINDOW shown|gone [ms]     until the window is shown or no longer is
//   OrvelerInspector rect WINDOW                     its outer rectangle: left top width height
//   OrvelerInspector fit intro|main|Help [page]     every control where the design puts it at the
//                                                   screen's dpi, every text inside its control in
//                                                   the font the dpi gives, and shown in that font
//   OrvelerInspector box-text "TITLE"                the text of the shown message box with this
//                                                   title, one line per line of it
//   OrvelerInspector windows WINDOW                  the shown top-level windows of the program
//                                                   that made WINDOW, one "title" line each,
//                                                   then "enabled E active A foreground F" for
//                                                   WINDOW (1/0): active in its own thread, and
//                                                   the system's foreground window
//
// Prints one line per check and "inspector: N passed, M failed"; exits 0 only when all passed.
#include "design_check.h"
#include "expected_windows.h"
#include "foreign_window.h"
#include "text_fit.h"
#include "platform/design.h"
#include "ui/help_design.h"
#include "ui/intro_notice.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/form_window.h"

namespace orv::inspector {
namespace {

constexpr DWORD PollMs = 50;
constexpr DWORD DefaultWaitMs = 10000;
constexpr DWORD SettleMs = 300;  // Wine flushes window surfaces asynchronously

int Usage() {
  std::fprintf(
      stderr,
      "usage: OrvelerInspector check|fit|click|close|wait|rect|client|windows WINDOW [...] | box-text "
      "TITLE\n");
  return 2;
}

int Check(const WindowKey& key, int pageNumber) {
  Report report;
  HWND window = FindVisibleWindow(key);
  if (report.Check(window != nullptr, std::string(key.name) + " is shown")) {
    Sleep(SettleMs);
    ExpectedState expected;
    const forms::FormDesign* design = nullptr;
    if (key.name == "intro") {
      // The notice's wording is the program's own: its text as the program ships it.
      design = &ExpectedIntro();
      expected = {369,
                  398,
                  {{"Text1", std::string(IntroNotice)}},
                  {{"Label1", std::string(TrademarkLineStart)}},
                  -1,
                  "Text1"};
    } else if (key.name == "main") {
      design = &ExpectedMain();
      expected = {518, 300, {}, {}, -1, "Text2"};
    } else {
      design = &HelpDesign();
      expected = {680, 446, {{"pL", "PAGE " + std::to_string(pageNumber)}}, {}, pageNumber - 1, ""};
    }
    CheckWindow(window, *design, expected, report);
  }
  std::printf("inspector: %d passed, %d failed\n", report.Passed(), report.Failed());
  return report.Failed() == 0 ? 0 : 1;
}

// The window as the design places it at the screen's dpi, its texts in the dpi's fonts.
int Fit(const WindowKey& key) {
  Report report;
  HWND window = FindVisibleWindow(key);
  if (report.Check(window != nullptr, std::string(key.name) + " is shown")) {
    Sleep(SettleMs);
    const forms::FormDesign& design = key.name == "intro"  ? ExpectedIntro()
                                      : key.name == "main" ? ExpectedMain()
                                                           : HelpDesign();
    CheckTextFit(window, design, report);
  }
  std::printf("inspector: %d passed, %d failed\n", report.Passed(), report.Failed());
  return report.Failed() == 0 ? 0 : 1;
}

// The guide on page N, and nothing more: the page's frame the only one shown, and its label.
int Page(const WindowKey& key, int pageNumber) {
  Report report;
  HWND window = FindVisibleWindow(key);
  const forms::FormDesign& design = HelpDesign();
  if (window != nullptr) Sleep(SettleMs);
  std::string shown = "none", label;
  if (window != nullptr) {
    shown.clear();
    for (const Child& child : ChildrenOf(window)) {
      const int index = child.id - win32::FirstControlId;
      if (index < 0 || static_cast<std::size_t>(index) >= design.controls.size()) continue;
      const forms::ControlDesign& control = design.controls[static_cast<std::size_t>(index)];
      if (control.name == "HF" && child.visible)
        shown += (shown.empty() ? "" : ",") + std::to_string(control.index + 1);
      if (control.name == "pL") label = Narrow(child.text);
    }
  }
  const std::string wanted = "PAGE " + std::to_string(pageNumber);
  report.Check(
      shown == std::to_string(pageNumber) && label == wanted,
      "Help shows page " + std::to_string(pageNumber) + " (pages shown: " + shown + ", label \"" +
          label + "\")");
  std::printf("inspector: %d passed, %d failed\n", report.Passed(), report.Failed());
  return report.Failed() == 0 ? 0 : 1;
}

int Click(const WindowKey& key, const std::string& buttonText) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) {
    std::printf("FAIL %s is not shown\n", std::string(key.name).c_str());
    return 1;
  }
  for (const Child& child : ChildrenOf(window)) {
    if (child.text != Widen(buttonText) || _wcsicmp(child.className.c_str(), L"Button") != 0)
      continue;
    RECT rect = child.rectInClient;
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    Sleep(PollMs);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Sleep(PollMs);
    return 0;
  }
  std::printf("FAIL %s has no button \"%s\"\n", std::string(key.name).c_str(), buttonText.c_str());
  return 1;
}

int Close(const WindowKey& key) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) {
    std::printf("FAIL %s is not shown\n", std::string(key.name).c_str());
    return 1;
  }
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

int Wait(const WindowKey& key, bool shown, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while ((FindVisibleWindow(key) != nullptr) != shown) {
    if (GetTickCount() - start > timeoutMs) {
      std::printf(
          "FAIL %s is %s after %lu ms\n", std::string(key.name).c_str(),
          shown ? "not shown" : "still shown", static_cast<unsigned long>(timeoutMs));
      return 1;
    }
    Sleep(PollMs);
  }
  return 0;
}

int Rect(const WindowKey& key) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) return 1;
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf(
      "%ld %ld %ld %ld\n", static_cast<long>(rect.left), static_cast<long>(rect.top),
      static_cast<long>(rect.right - rect.left), static_cast<long>(rect.bottom - rect.top));
  return 0;
}

// The client area's size in pixels, as the program laid it out at the screen's DPI.
int Client(const WindowKey& key) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) return 1;
  RECT rect{};
  GetClientRect(window, &rect);
  std::printf(
      "%ld %ld\n", static_cast<long>(rect.right - rect.left),
      static_cast<long>(rect.bottom - rect.top));
  return 0;
}

// A message box is a dialog whose text is its one static control with text (the icon is
// another static control, without).
int BoxText(const std::string& title) {
  HWND box = FindWindowW(L"#32770", Widen(title).c_str());
  if (box == nullptr || !IsWindowVisible(box)) {
    std::printf("FAIL no box \"%s\" is shown\n", title.c_str());
    return 1;
  }
  for (const Child& child : ChildrenOf(box)) {
    if (_wcsicmp(child.className.c_str(), L"Static") != 0 || child.text.empty()) continue;
    std::printf("%s\n", Narrow(child.text).c_str());
  }
  return 0;
}

struct ProgramWindows {
  DWORD processId = 0;
  std::vector<HWND> shown;
};

BOOL CALLBACK CollectShownWindow(HWND window, LPARAM data) {
  auto* windows = reinterpret_cast<ProgramWindows*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == windows->processId && IsWindowVisible(window)) windows->shown.push_back(window);
  return TRUE;
}

// Which windows of the program are on the screen (its timer window is message-only and never
// listed), and whether WINDOW takes input and is the one the user types into.
int Windows(const WindowKey& key) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) {
    std::printf("FAIL %s is not shown\n", std::string(key.name).c_str());
    return 1;
  }
  ProgramWindows windows;
  GetWindowThreadProcessId(window, &windows.processId);
  EnumWindows(CollectShownWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND shown : windows.shown) std::printf("\"%s\"\n", Narrow(TextOf(shown)).c_str());
  // Active: the window its own thread takes input in. Foreground: the one the system gives the
  // keyboard to, which a thread's active window need not be (Wine may leave its desktop window
  // there, and then no key reaches the program).
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  const bool active = GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
                      thread.hwndActive == window;
  std::printf(
      "enabled %d active %d foreground %d\n", IsWindowEnabled(window) ? 1 : 0, active ? 1 : 0,
      GetForegroundWindow() == window ? 1 : 0);
  return 0;
}

}  // namespace
}  // namespace orv::inspector

int main(int argc, char** argv) {
  using namespace orv::inspector;
  // Physical pixels, as Orveler.exe itself sees them, whatever the screen's DPI.
  SetProcessDPIAware();
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "box-text") return BoxText(argv[2]);
  const auto key = KeyFor(argv[2]);
  if (!key) return Usage();
  if (command == "check") return Check(*key, argc > 3 ? std::atoi(argv[3]) : 1);
  if (command == "page" && argc > 3) return Page(*key, std::atoi(argv[3]));
  if (command == "click" && argc > 3) return Click(*key, argv[3]);
  if (command == "close") return Close(*key);
  if (command == "wait" && argc > 3)
    return Wait(
        *key, std::string(argv[3]) == "shown",
        argc > 4 ? static_cast<DWORD>(std::atol(argv[4])) : DefaultWaitMs);
  if (command == "rect") return Rect(*key);
  if (command == "fit") return Fit(*key);
  if (command == "client") return Client(*key);
  if (command == "windows") return Windows(*key);
  return Usage();
}
