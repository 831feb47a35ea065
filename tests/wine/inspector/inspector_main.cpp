// OrvelerInspector.exe: the Wine tests' view of Orveler's windows from another process.
//
//   OrvelerInspector check intro|main|Help [page]   compare a shown window with its design
//                                                   (Help: on page 1 to 4, default 1)
//   OrvelerInspector click WINDOW "BUTTON TEXT"      click a button as the user would
//   OrvelerInspector close WINDOW                    the close box (SC_CLOSE)
//   OrvelerInspector wait WINDOW shown|gone [ms]     until the window is shown or no longer is
//   OrvelerInspector rect WINDOW                     its outer rectangle: left top width height
//
// Prints one line per check and "inspector: N passed, M failed"; exits 0 only when all passed.
#include "platform/forms/design.h"
#include "ui/help_design.h"
#include "ui/help_pages.h"
#include "ui/intro_design.h"
#include "ui/intro_notice.h"
#include "ui/main_design.h"
#include "design_check.h"
#include "foreign_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orv::inspector {
namespace {

constexpr DWORD PollMs = 50;
constexpr DWORD DefaultWaitMs = 10000;
constexpr DWORD SettleMs = 300;  // Wine flushes window surfaces asynchronously

int Usage() {
  std::fprintf(stderr, "usage: OrvelerInspector check|click|close|wait|rect|client WINDOW [...]\n");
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
      design = &IntroDesign();
      expected = {369, 398, {{"Text1", std::string(IntroNotice)}}, -1, "Text1"};
    } else if (key.name == "main") {
      design = &MainDesign();
      expected = {518, 300, {}, -1, "Text2"};
    } else {
      design = &HelpDesign();
      expected = {680, 446, {{"pL", "PAGE " + std::to_string(pageNumber)}}, pageNumber - 1, ""};
    }
    CheckWindow(window, *design, expected, report);
  }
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
    if (child.text != Widen(buttonText) || _wcsicmp(child.className.c_str(), L"Button") != 0) continue;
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
      std::printf("FAIL %s is %s after %lu ms\n", std::string(key.name).c_str(), shown ? "not shown" : "still shown",
                  static_cast<unsigned long>(timeoutMs));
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
  std::printf("%ld %ld %ld %ld\n", static_cast<long>(rect.left), static_cast<long>(rect.top),
              static_cast<long>(rect.right - rect.left), static_cast<long>(rect.bottom - rect.top));
  return 0;
}

// The client area's size in pixels, as the program laid it out at the screen's DPI.
int Client(const WindowKey& key) {
  HWND window = FindVisibleWindow(key);
  if (window == nullptr) return 1;
  RECT rect{};
  GetClientRect(window, &rect);
  std::printf("%ld %ld\n", static_cast<long>(rect.right - rect.left), static_cast<long>(rect.bottom - rect.top));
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
  const auto key = KeyFor(argv[2]);
  if (!key) return Usage();
  if (command == "check") return Check(*key, argc > 3 ? std::atoi(argv[3]) : 1);
  if (command == "click" && argc > 3) return Click(*key, argv[3]);
  if (command == "close") return Close(*key);
  if (command == "wait" && argc > 3)
    return Wait(*key, std::string(argv[3]) == "shown", argc > 4 ? static_cast<DWORD>(std::atol(argv[4])) : DefaultWaitMs);
  if (command == "rect") return Rect(*key);
  if (command == "client") return Client(*key);
  return Usage();
}
