// PracticeMine.exe: the practice mine in a real borderless 1024 x 768 window at the screen's
// top-left corner, to play the tool against under Windows or Wine. The model paints into a DIB
// section that WM_PAINT blits; mouse and keyboard messages go to the model with their positions
// and flags; a timer drives the model's clock from GetTickCount; the counters are GDI text in a
// corner of the side panel that the tool never reads. It registers no hot key and never puts
// itself in the topmost band. The words on the menus are GDI text too, in Tahoma, written over
// the model's menu wherever the model has just painted it, and kept off the solid row under each
// option's label, which the tool scans: so the tool sees exactly the model's pixels there.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "practice/session/mine_session.h"

namespace {

namespace mine = orv::practice::session;

constexpr UINT_PTR ClockTimerId = 1;
constexpr UINT ClockTimerMs = 10;
constexpr COLORREF CounterTextColor = RGB(230, 220, 190);
constexpr int CounterLinePx = 19;
constexpr wchar_t WindowClassName[] = L"OrvPracticeMine";
constexpr wchar_t WindowTitle[] = L"Practice Mine";

DWORD startTick = 0;
HDC memoryDc = nullptr;
std::uint32_t* dibPixels = nullptr;
HFONT counterFont = nullptr;
HFONT menuFont = nullptr;
std::vector<std::string> shownCounters;
POINT lastCursor{-1, -1};

std::uint64_t NowUs() { return static_cast<std::uint64_t>(GetTickCount() - startTick) * 1000; }

bool Overlaps(const mine::Rect& a, const mine::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void DrawCounters(HWND window, std::vector<std::string> lines) {
  const mine::Rect a = mine::CounterArea();
  const RECT area{a.left, a.top, a.right, a.bottom};
  HBRUSH brush = CreateSolidBrush(mine::CounterBackground());
  FillRect(memoryDc, &area, brush);
  DeleteObject(brush);
  HGDIOBJ oldFont = SelectObject(memoryDc, counterFont);
  SetBkMode(memoryDc, TRANSPARENT);
  SetTextColor(memoryDc, CounterTextColor);
  for (std::size_t i = 0; i < lines.size(); ++i)
    TextOutA(
        memoryDc, area.left + 2, area.top + 2 + CounterLinePx * static_cast<int>(i),
        lines[i].c_str(), static_cast<int>(lines[i].size()));
  SelectObject(memoryDc, oldFont);
  GdiFlush();
  shownCounters = std::move(lines);
  InvalidateRect(window, &area, FALSE);
}

// Writes the open menu's words over what the model painted. Writing them again over words already
// there changes nothing (plain, not smoothed glyphs), so the whole menu is written whenever any
// part of it was painted.
void DrawMenuLabels(HWND window) {
  mine::Rect box;
  if (!mine::OpenMenuBox(&box)) return;
  HGDIOBJ oldFont = SelectObject(memoryDc, menuFont);
  const UINT oldAlign = SetTextAlign(memoryDc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetBkMode(memoryDc, TRANSPARENT);
  for (const mine::Label& label : mine::MenuLabels()) {
    HRGN band = CreateRectRgn(label.band.left, label.band.top, label.band.right, label.band.bottom);
    SelectClipRgn(memoryDc, band);
    DeleteObject(band);
    if (label.hasSolidRow)
      ExcludeClipRect(
          memoryDc, label.band.left, label.solidRow, label.band.right, label.solidRow + 1);
    SetTextColor(memoryDc, label.color);
    TextOutA(
        memoryDc, label.x, label.baselineY, label.text.c_str(),
        static_cast<int>(label.text.size()));
  }
  SelectClipRgn(memoryDc, nullptr);
  SetTextAlign(memoryDc, oldAlign);
  SelectObject(memoryDc, oldFont);
  GdiFlush();
  const RECT area{box.left, box.top, box.right, box.bottom};
  InvalidateRect(window, &area, FALSE);
}

// Brings the back buffer up to date with the model and asks for the parts that changed.
void Refresh(HWND window) {
  const std::vector<mine::Rect> changed = mine::CopyChanged(dibPixels);
  mine::Rect menuBox{};
  const bool menuOpen = mine::OpenMenuBox(&menuBox);
  bool countersPaintedOver = false, menuPaintedOver = false;
  for (const mine::Rect& r : changed) {
    const RECT rect{r.left, r.top, r.right, r.bottom};
    InvalidateRect(window, &rect, FALSE);
    countersPaintedOver = countersPaintedOver || Overlaps(r, mine::CounterArea());
    menuPaintedOver = menuPaintedOver || (menuOpen && Overlaps(r, menuBox));
  }
  if (!changed.empty()) GdiFlush();
  if (menuPaintedOver) DrawMenuLabels(window);
  std::vector<std::string> counters = mine::CounterLines();
  if (countersPaintedOver || counters != shownCounters) DrawCounters(window, std::move(counters));
}

// keybd_event's flags for a key message.
std::uint32_t KeyFlags(LPARAM lParam, bool up) {
  constexpr LPARAM ExtendedKeyBit = 1 << 24;
  std::uint32_t flags = 0;
  if (lParam & ExtendedKeyBit) flags |= KEYEVENTF_EXTENDEDKEY;
  if (up) flags |= KEYEVENTF_KEYUP;
  return flags;
}

int XOf(LPARAM lParam) { return static_cast<std::int16_t>(LOWORD(lParam)); }
int YOf(LPARAM lParam) { return static_cast<std::int16_t>(HIWORD(lParam)); }

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == ClockTimerId) {
        mine::Advance(NowUs());
        Refresh(window);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP;
      const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
      mine::Mouse(left, down, XOf(lParam), YOf(lParam), NowUs());
      Refresh(window);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (XOf(lParam) != lastCursor.x || YOf(lParam) != lastCursor.y) {
        lastCursor = POINT{XOf(lParam), YOf(lParam)};
        mine::Move(lastCursor.x, lastCursor.y, NowUs());
        Refresh(window);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const bool up = msg == WM_KEYUP;
      mine::Key(static_cast<std::uint8_t>(wParam), !up, KeyFlags(lParam, up), NowUs());
      Refresh(window);
      return 0;
    }
    case WM_KILLFOCUS:
      // The keyboard went to another window: the keys held here will send their key-ups there.
      mine::FocusLost(NowUs());
      Refresh(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      BitBlt(
          dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
          ps.rcPaint.bottom - ps.rcPaint.top, memoryDc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_DESTROY:
      KillTimer(window, ClockTimerId);
      mine::Finish(NowUs());
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(window, msg, wParam, lParam);
  }
}

bool CreateBackBuffer() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = mine::ScreenWidth;
  info.bmiHeader.biHeight = -mine::ScreenHeight;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  memoryDc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return false;
  dibPixels = static_cast<std::uint32_t*>(bits);
  SelectObject(memoryDc, dib);
  counterFont = CreateFontW(
      -13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  // Plain glyphs: smoothed ones would blend into colours of their own and change when written
  // twice.
  menuFont = CreateFontW(
      -mine::MenuLabelFontPx(), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS,
      L"Tahoma");
  return true;
}

// The command line after the program's name, which may be quoted.
std::string ArgumentsOf(const char* commandLine) {
  const char* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  return p;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  const std::string error = mine::Start(ArgumentsOf(GetCommandLineA()));
  if (!error.empty()) {
    MessageBoxA(nullptr, error.c_str(), "Practice Mine", MB_OK | MB_ICONERROR);
    return 2;
  }
  startTick = GetTickCount();
  if (!CreateBackBuffer()) return 4;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = WindowClassName;
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(
      0, WindowClassName, WindowTitle, WS_POPUP, 0, 0, mine::ScreenWidth, mine::ScreenHeight,
      nullptr, nullptr, instance, nullptr);
  if (!window) return 5;
  Refresh(window);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetTimer(window, ClockTimerId, ClockTimerMs, nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
