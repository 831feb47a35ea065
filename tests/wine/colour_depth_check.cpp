// Under Wine on a screen of the colour depth the script chose: a rock of a colour that the
// screen cannot show exactly, sampled the way calibration step one samples it, must be found
// again by the real mining tick and mined through a menu whose cyan option pixel the tick reads
// live. The "game" is a window of this program that covers the screen: ground, one rock, and a
// menu option that a right click paints below the click. Prints one CHECK line per check.
// Run by tests/wine/test_colour_depth.sh.
#include <cstdio>

#include "app/win32_platform.h"
#include "engine/main_form.h"
#include "engine/screen_copy.h"
#include "forms/runtime.h"
#include "platform/win32/windows_sdk.h"
#include "platform/windows_api.h"
#include "tests/engine/calibrated_run.h"
#include "tests/wine/bench_protocol.h"
#include "ui/main_design.h"

namespace {

constexpr COLORREF GroundColor = RGB(40, 70, 30);
// 110, 93, 71 has no exact 5-6-5 form: at 16 bits the screen shows a neighbouring colour.
constexpr COLORREF RockColor = RGB(110, 93, 71);
constexpr COLORREF MenuCyan = RGB(0, 255, 255);
constexpr RECT Rock{560, 380, 566, 386};  // 60 px right of the search centre
constexpr POINT SearchCentre{500, 383};
constexpr POINT InventoryIcon{950, 20};  // its full-check point lies on the ground
constexpr wchar_t GameTitle[] = L"Orveler colour depth game";

POINT rightClick{-1, -1};
POINT leftClick{-1, -1};

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

LRESULT CALLBACK GameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT all{0, 0, 1024, 768};
      Fill(dc, all, GroundColor);
      Fill(dc, Rock, RockColor);
      if (rightClick.x >= 0) {
        // The menu's first option: a short cyan stroke whose left end is the probe pixel.
        RECT option{rightClick.x - 15, rightClick.y + 27, rightClick.x - 15 + 4, rightClick.y + 28};
        Fill(dc, option, MenuCyan);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_RBUTTONDOWN:
      rightClick = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
      return 0;
    case WM_LBUTTONDOWN:
      // The first left click; the inventory icon's comes after it.
      if (leftClick.x < 0)
        leftClick = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      return 0;
    default: return DefWindowProcW(window, msg, wParam, lParam);
  }
}

HWND OpenGame() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = GameProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"OrvelerColourDepthGame";
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  RegisterClassW(&windowClass);
  HWND game = CreateWindowExW(
      WS_EX_TOPMOST, windowClass.lpszClassName, GameTitle, WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768,
      nullptr, nullptr, windowClass.hInstance, nullptr);
  UpdateWindow(game);
  return game;
}

}  // namespace

int main() {
  orv::win32::Win32Platform platform;
  orv::bench::Protocol protocol("");
  const int depth = [] {
    HDC screen = ::GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    return bits;
  }();
  std::printf("screen colour depth: %d bits\n", depth);

  orv::MainForm main(orv::MainDesign());
  main.Load();
  HWND game = OpenGame();
  orv::bench::Protocol::Pump(500);

  // Calibration step one's sample of the rock, through a screen context of its own.
  const orv::Hdc sampleDc = orv::GetDC(0);
  const orv::Colorref sampled = orv::CopyOnePixel(sampleDc, Rock.left + 2, Rock.top + 2);
  const orv::Colorref readByGetPixel = orv::GetPixel(sampleDc, Rock.left + 2, Rock.top + 2);
  orv::ReleaseDC(0, sampleDc);
  std::printf(
      "rock drawn as %06lX; sampled as %06lX; GetPixel reads %06lX\n",
      static_cast<unsigned long>(RockColor), static_cast<unsigned long>(sampled),
      static_cast<unsigned long>(readByGetPixel));
  protocol.Check(
      "the rock is sampled", sampled != CLR_INVALID && sampled != GroundColor, "%06lX",
      static_cast<unsigned long>(sampled));

  const orv::RunState& state = main.Run();
  const orv::ScreenPoint buckle{InventoryIcon.x, InventoryIcon.y};
  const orv::ScreenPoint fullCheck = orv::testing::FullCheckPointOf(buckle);
  orv::testing::Calibrate(
      main, {.rock = {SearchCentre.x, SearchCentre.y},
             .rockColor = sampled,
             .buckle = buckle,
             .emptyColor = orv::GetPixel(state.ScreenDC, fullCheck.x, fullCheck.y)});
  main.MainTimer1.SetInterval(1000000);  // enabled as in a run, never due while the tick runs
  main.MainTimer1.SetEnabled(true);
  main.MiningTick();
  main.MainTimer1.SetEnabled(false);
  orv::bench::Protocol::Pump(500);  // the game's window hears the clicks through its messages

  protocol.Check(
      "the search right-clicks the rock",
      rightClick.x >= Rock.left && rightClick.x < Rock.right && rightClick.y >= Rock.top &&
          rightClick.y < Rock.bottom,
      "right click at %ld, %ld", rightClick.x, rightClick.y);
  protocol.Check(
      "the menu option is clicked: the rock is mined",
      leftClick.x == rightClick.x - 15 && leftClick.y == rightClick.y + 27,
      "left click at %ld, %ld", leftClick.x, leftClick.y);
  protocol.Check(
      "the search follows the mined rock",
      state.RockPt.x >= Rock.left && state.RockPt.x < Rock.right && state.RockPt.y >= Rock.top &&
          state.RockPt.y < Rock.bottom,
      "RockPt %d, %d", state.RockPt.x, state.RockPt.y);
  DestroyWindow(game);
  return protocol.Failures() == 0 ? 0 : 1;
}
