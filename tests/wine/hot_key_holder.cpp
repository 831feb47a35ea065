// Another program that holds CTRL+S as its global hot key, as a screen-capture or clipboard
// tool would: it registers the key, writes "HOLDING ctrl+s" (or "REFUSED ctrl+s") to the log it
// is given, then a line "HOTKEY" for every WM_HOTKEY it receives, until it is killed.
// tests/wine/test_stop_key_held.sh runs it beside Orveler.exe.
//
//   hot_key_holder.exe LOG_FILE
#include <windows.h>

#include <cstdio>

namespace {

constexpr int HeldKeyId = 1;
constexpr UINT SKey = 'S';

std::FILE* logFile = nullptr;

void Note(const char* line) {
  std::fprintf(logFile, "%s\n", line);
  std::fflush(logFile);
}

LRESULT CALLBACK HolderProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HOTKEY) {
    Note("HOTKEY");
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hot_key_holder LOG_FILE\n");
    return 2;
  }
  logFile = std::fopen(argv[1], "w");
  if (logFile == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = HolderProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OrvelerTestHotKeyHolder";
  RegisterClassA(&windowClass);
  // A message-only window: it receives the hot key and shows nothing.
  HWND window = CreateWindowA(
      windowClass.lpszClassName, "CTRL+S holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
      windowClass.hInstance, nullptr);
  if (window == nullptr || !RegisterHotKey(window, HeldKeyId, MOD_CONTROL, SKey)) {
    Note("REFUSED ctrl+s");
    return 1;
  }
  Note("HOLDING ctrl+s");
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  UnregisterHotKey(window, HeldKeyId);
  return 0;
}
