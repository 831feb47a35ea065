// InputWatcher.exe: another program on the desktop, a plain window over the whole screen that
// writes every mouse move, button and key it receives to a log, one line each:
//
//   t=<GetTickCount> move x=<x> y=<y>      (client = screen coordinates)
//   t=<GetTickCount> button <message> x=<x> y=<y>
//   t=<GetTickCount> key <message> vk=<vk>
//
// The first line is "ready" once the window is shown. tests/e2e/test_game_gone_wine.sh starts it
// before the practice mine, so that it lies under the mine, and reads what reached it once the
// mine is gone. Given a rectangle it covers only that (client = screen coordinates less its
// left and top); "topmost" puts it in the topmost band, above every other program's windows, as
// another program's always-on-top window over the game (tests/e2e/test_game_covered_wine.sh).
//
//   InputWatcher.exe LOG [LEFT TOP WIDTH HEIGHT [topmost]]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FILE* logFile = nullptr;

void Write(const char* what, LPARAM lParam) {
  std::fprintf(
      logFile, "t=%lu %s x=%d y=%d\n", GetTickCount(), what, static_cast<short>(LOWORD(lParam)),
      static_cast<short>(HIWORD(lParam)));
  std::fflush(logFile);
}

void WriteKey(const char* what, WPARAM vk) {
  std::fprintf(logFile, "t=%lu key %s vk=%u\n", GetTickCount(), what, static_cast<unsigned>(vk));
  std::fflush(logFile);
}

LRESULT CALLBACK WatcherProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEMOVE: Write("move", lParam); return 0;
    case WM_LBUTTONDOWN: Write("button WM_LBUTTONDOWN", lParam); return 0;
    case WM_LBUTTONUP: Write("button WM_LBUTTONUP", lParam); return 0;
    case WM_RBUTTONDOWN: Write("button WM_RBUTTONDOWN", lParam); return 0;
    case WM_RBUTTONUP: Write("button WM_RBUTTONUP", lParam); return 0;
    case WM_MBUTTONDOWN: Write("button WM_MBUTTONDOWN", lParam); return 0;
    case WM_MBUTTONUP: Write("button WM_MBUTTONUP", lParam); return 0;
    case WM_KEYDOWN: WriteKey("WM_KEYDOWN", wParam); return 0;
    case WM_KEYUP: WriteKey("WM_KEYUP", wParam); return 0;
    case WM_SYSKEYDOWN: WriteKey("WM_SYSKEYDOWN", wParam); return 0;
    case WM_SYSKEYUP: WriteKey("WM_SYSKEYUP", wParam); return 0;
    case WM_TIMER:  // see main: drawn above the others again
      SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, msg, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: InputWatcher LOG\n");
    return 2;
  }
  logFile = std::fopen(argv[1], "w");
  if (logFile == nullptr) return 1;

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WatcherProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"OrvelerInputWatcher";
  RegisterClassW(&windowClass);
  int left = 0, top = 0, width = GetSystemMetrics(SM_CXSCREEN),
      height = GetSystemMetrics(SM_CYSCREEN);
  if (argc >= 6) {
    left = std::atoi(argv[2]);
    top = std::atoi(argv[3]);
    width = std::atoi(argv[4]);
    height = std::atoi(argv[5]);
  }
  const bool topmost = argc >= 7 && std::strcmp(argv[6], "topmost") == 0;
  HWND window = CreateWindowExW(
      topmost ? WS_EX_TOPMOST : 0, windowClass.lpszClassName, L"Input watcher",
      WS_POPUP | WS_VISIBLE, left, top, width, height, nullptr, nullptr, windowClass.hInstance,
      nullptr);
  if (window == nullptr) return 1;
  UpdateWindow(window);
  // Wine's unmanaged windows: a window that becomes the active one is raised on the X screen
  // above a topmost one, which stays above it in Windows' own order (what WindowFromPoint
  // reads). The topmost window leaves the topmost band and goes back into it now and then (a
  // change of order that Wine carries out on the X screen; above the game all the while), so
  // that the screen shows what Windows would draw.
  if (topmost) SetTimer(window, 1, 100, nullptr);
  std::fprintf(logFile, "t=%lu ready left=%d top=%d\n", GetTickCount(), left, top);
  std::fflush(logFile);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(logFile);
  return 0;
}
