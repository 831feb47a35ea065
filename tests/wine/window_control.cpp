// WindowControl.exe: another program that moves, minimises or lists what the tests need from
// outside Orveler, through the window manager's own calls (Wine's unmanaged windows take no
// orders from X tools such as xdotool windowmove). One command a run; prints what it did on
// one line and exits 0, or exits 1 when the window is not found or the call fails.
//
//   WindowControl.exe monitors                 one line a monitor: "monitor L T R B [primary]"
//   WindowControl.exe where TITLE              "window L T R B client L T R B iconic 0|1"
//   WindowControl.exe move TITLE DX DY         SetWindowPos by DX, DY, size and z-order kept
//   WindowControl.exe place TITLE X Y          SetWindowPos to X, Y, size and z-order kept
//   WindowControl.exe minimise TITLE           ShowWindow(SW_MINIMIZE)
//   WindowControl.exe restore TITLE            ShowWindow(SW_RESTORE)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

BOOL CALLBACK PrintMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  std::printf(
      "monitor %ld %ld %ld %ld%s\n", r.left, r.top, r.right, r.bottom,
      (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : "");
  return TRUE;
}

std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(std::wcslen(wide.c_str()));
  return wide;
}

// The shown top-level window with exactly this title, waiting up to two seconds for it.
HWND FindShown(const char* title) {
  const std::wstring wide = Widen(title);
  for (int tries = 0; tries < 40; ++tries) {
    HWND found = nullptr;
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, wide.c_str()); w != nullptr;
         w = FindWindowExW(nullptr, w, nullptr, wide.c_str())) {
      if (IsWindowVisible(w)) {
        found = w;
        break;
      }
    }
    if (found != nullptr) return found;
    Sleep(50);
  }
  std::fprintf(stderr, "WindowControl: no shown window titled '%s'\n", title);
  return nullptr;
}

int PrintWhere(HWND window) {
  RECT frame{}, client{};
  POINT origin{0, 0};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  ClientToScreen(window, &origin);
  std::printf(
      "window %ld %ld %ld %ld client %ld %ld %ld %ld iconic %d\n", frame.left, frame.top,
      frame.right, frame.bottom, origin.x, origin.y, origin.x + client.right,
      origin.y + client.bottom, IsIconic(window) ? 1 : 0);
  return 0;
}

int MoveTo(HWND window, int x, int y) {
  if (!SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    std::fprintf(stderr, "WindowControl: SetWindowPos failed (%lu)\n", GetLastError());
    return 1;
  }
  return PrintWhere(window);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "monitors") {
    EnumDisplayMonitors(nullptr, nullptr, PrintMonitor, 0);
    std::printf(
        "virtual %d %d %d %d\n", GetSystemMetrics(SM_XVIRTUALSCREEN),
        GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN),
        GetSystemMetrics(SM_CYVIRTUALSCREEN));
    return 0;
  }
  if (argc < 3) {
    std::fputs("usage: WindowControl.exe monitors | where|minimise|restore TITLE | move TITLE DX DY"
               " | place TITLE X Y\n", stderr);
    return 2;
  }
  HWND window = FindShown(argv[2]);
  if (window == nullptr) return 1;
  if (command == "where") return PrintWhere(window);
  if (command == "minimise" || command == "restore") {
    ShowWindow(window, command == "minimise" ? SW_MINIMIZE : SW_RESTORE);
    Sleep(100);
    return PrintWhere(window);
  }
  if ((command == "move" || command == "place") && argc >= 5) {
    const int a = std::atoi(argv[3]), b = std::atoi(argv[4]);
    if (command == "place") return MoveTo(window, a, b);
    RECT frame{};
    GetWindowRect(window, &frame);
    return MoveTo(window, frame.left + a, frame.top + b);
  }
  std::fprintf(stderr, "WindowControl: unknown command '%s'\n", command.c_str());
  return 2;
}
