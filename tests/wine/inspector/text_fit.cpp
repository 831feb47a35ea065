#include "text_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <string>
#include <vector>

#include "foreign_window.h"
#include "platform/design_geometry.h"
#include "platform/win32/form_window.h"

namespace orv::inspector {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

constexpr float StandardFontPt = 8.0f;  // the dialog font's size on every Windows desktop
constexpr int TolerancePx = 1;          // a rounding apart, as the design check allows
constexpr int InkTolerancePx = 2;       // anti-aliased edges of glyphs
constexpr int ButtonEdgePx = 3;         // a push button's edge and focus rectangle, each side
constexpr int FrameCaptionIndentPx = 8; // a group box's caption starts this far in
constexpr int PictureTolerance = 1;    // rounding of the scaler's sums
constexpr LONG SmallestLabelPx = 7;     // a label's font shrinks no further to fit its text

int ScreenDpi(int axis) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, axis);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The font a control of this design gets at dpi: its own face and size, or the dialog face at
// 8 points.
HFONT ExpectedFont(const ControlDesign& control, int dpi) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  const float points = control.fontSizePt > 0.0f ? control.fontSizePt : StandardFontPt;
  font.lfHeight = -static_cast<LONG>(std::lround(points * static_cast<float>(dpi) / 72.0f));
  font.lfWidth = 0;
  if (!control.fontName.empty()) {
    const std::wstring name = Widen(control.fontName);
    std::wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  }
  return CreateFontIndirectW(&font);
}

UINT DrawFlags(const ControlDesign& control) {
  if (control.kind != ControlKind::Label) return DT_SINGLELINE | DT_NOPREFIX;
  UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
  if (control.wordWrap || control.centred) flags |= DT_WORDBREAK;
  if (control.centred) flags |= DT_CENTER;
  return flags;
}

// The text's extent in `font`, wrapped within `width` where the control wraps.
SIZE Extent(const std::wstring& text, HFONT font, UINT flags, int width) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), -1, &r, flags | DT_CALCRECT);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The bounding box of what differs from the most common colour (the background).
struct Ink {
  int width = 0, height = 0;
};
Ink InkOf(const std::vector<COLORREF>& pixels, int width, int height) {
  if (pixels.empty()) return {};
  std::vector<COLORREF> sorted = pixels;
  std::sort(sorted.begin(), sorted.end());
  COLORREF background = sorted[0];
  std::size_t best = 0;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    if (j - i > best) best = j - i, background = sorted[i];
    i = j;
  }
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[static_cast<std::size_t>(y * width + x)] != background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {right - left + 1, bottom - top + 1};
}

std::vector<COLORREF> Pixels(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  for (COLORREF& p : pixels) p &= 0x00FFFFFFu;
  return pixels;
}

// The ink of the screen's pixels in `r` (screen coordinates).
Ink ShownInk(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return {};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, previous);
  const Ink ink = InkOf(Pixels(screen, copy, width, height), width, height);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ink;
}

// The ink of the text drawn here in `font`, black on white, laid out as the control lays it,
// within `seen` (the part of the control the screen shows of it).
Ink DrawnInk(const std::wstring& text, HFONT font, UINT flags, int width, int height, RECT seen) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previousBitmap = SelectObject(memory, canvas);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ previousFont = SelectObject(memory, font);
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  DrawTextW(memory, text.c_str(), -1, &all, flags);
  SelectObject(memory, previousFont);
  SelectObject(memory, previousBitmap);
  const std::vector<COLORREF> drawn = Pixels(screen, canvas, width, height);
  std::vector<COLORREF> part;
  for (int y = std::max(0L, seen.top); y < std::min<LONG>(height, seen.bottom); ++y)
    for (int x = std::max(0L, seen.left); x < std::min<LONG>(width, seen.right); ++x)
      part.push_back(drawn[static_cast<std::size_t>(y * width + x)]);
  const Ink ink = InkOf(part, seen.right - seen.left, seen.bottom - seen.top);
  DeleteObject(canvas);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ink;
}

// The part of a control (in its window's client area) that shows only itself: inside the
// client area, and above or left of any other control that overlaps it (a frame's edge, a
// text box beside a label), save those that hold it.
RECT OwnPart(HWND window, const Child& control, const std::vector<Child>& all) {
  RECT own = control.rectInClient;
  RECT client{};
  GetClientRect(window, &client);
  IntersectRect(&own, &own, &client);
  for (const Child& other : all) {
    if (other.window == control.window || !other.visible) continue;
    const RECT& o = other.rectInClient;
    RECT overlap{};
    if (!IntersectRect(&overlap, &own, &o)) continue;
    if (o.left <= own.left && o.top <= own.top && o.right >= own.right && o.bottom >= own.bottom)
      continue;  // a frame around it
    if (o.top > own.top) {
      own.bottom = std::min(own.bottom, o.top);
    } else if (o.left > own.left) {
      own.right = std::min(own.right, o.left);
    }
  }
  return own;
}

// The 32-bit pixels (top row first) of a bitmap resource of the program that owns `window`, as
// it ships (drawn for 96 dpi); empty when it cannot be read.
std::vector<COLORREF> ProgramBitmap(HWND window, std::string_view name, int& width, int& height) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const BOOL named = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!named) return {};
  HMODULE program = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (program == nullptr) return {};
  const std::wstring resource = Widen(name);
  HBITMAP bitmap =
      static_cast<HBITMAP>(LoadImageW(program, resource.c_str(), IMAGE_BITMAP, 0, 0, 0));
  std::vector<COLORREF> pixels;
  BITMAP info{};
  if (bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) != 0) {
    width = info.bmWidth;
    height = info.bmHeight;
    HDC screen = GetDC(nullptr);
    pixels = Pixels(screen, bitmap, width, height);
    ReleaseDC(nullptr, screen);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  FreeLibrary(program);
  return pixels;
}

// The screen's pixels in `r` (screen coordinates), top row first.
std::vector<COLORREF> ScreenPixels(const RECT& r) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP copy = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, previous);
  std::vector<COLORREF> pixels = Pixels(screen, copy, width, height);
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The largest difference of one colour channel between what the screen shows and the 96-dpi
// picture enlarged bilinearly to w x h (pixel centres aligned, the edges repeated).
// Only `part` of the box (in box coordinates) is compared: what lies over the rest (a caption
// over the picture's corner) is another control's.
int WorstAgainstBilinear(
    const std::vector<COLORREF>& shown, const RECT& part, int w, int h,
    const std::vector<COLORREF>& picture, int pw, int ph) {
  int worst = 0;
  const int partWidth = part.right - part.left;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x) {
      const double sx = (x + 0.5) * pw / w - 0.5, sy = (y + 0.5) * ph / h - 0.5;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const double fx = sx - x0, fy = sy - y0;
      auto at = [&](int px, int py, int shift) {
        px = std::clamp(px, 0, pw - 1);
        py = std::clamp(py, 0, ph - 1);
        return static_cast<double>((picture[static_cast<std::size_t>(py * pw + px)] >> shift) & 0xFF);
      };
      for (int shift = 0; shift <= 16; shift += 8) {
        const double want = (1 - fy) * ((1 - fx) * at(x0, y0, shift) + fx * at(x0 + 1, y0, shift)) +
                            fy * ((1 - fx) * at(x0, y0 + 1, shift) + fx * at(x0 + 1, y0 + 1, shift));
        const int got = static_cast<int>(
            (shown[static_cast<std::size_t>((y - part.top) * partWidth + x - part.left)] >> shift) &
            0xFF);
        worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - want))));
      }
    }
  return worst;
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

void CheckTextFit(HWND window, const forms::FormDesign& design, Report& report) {
  const int dpiX = ScreenDpi(LOGPIXELSX), dpiY = ScreenDpi(LOGPIXELSY);
  const float twipsX = 1440.0f / static_cast<float>(dpiX);
  const float twipsY = 1440.0f / static_cast<float>(dpiY);
  const std::string at = " at " + std::to_string(dpiY) + " dpi";
  const std::vector<Child> children = ChildrenOf(window);
  for (const Child& child : children) {
    const int index = child.id - win32::FirstControlId;
    if (index < 0 || static_cast<std::size_t>(index) >= design.controls.size()) continue;
    const ControlDesign& control = design.controls[static_cast<std::size_t>(index)];
    const std::string name = std::string(design.name) + "." + std::string(control.name) +
                             (control.index >= 0 ? "(" + std::to_string(control.index) + ")" : "");
    const PixelRect want = forms::ControlRectPx(design, static_cast<std::size_t>(index), twipsX, twipsY);
    const RECT& got = child.rectInClient;
    const bool placed = std::abs(got.left - want.left) <= TolerancePx &&
                        std::abs(got.top - want.top) <= TolerancePx &&
                        std::abs(got.right - want.right) <= TolerancePx &&
                        std::abs(got.bottom - want.bottom) <= TolerancePx;
    report.Check(
        placed, name + " is " + Size(want.Width(), want.Height()) + " at " +
                    std::to_string(want.left) + "," + std::to_string(want.top) + at + " (" +
                    Size(got.right - got.left, got.bottom - got.top) + " at " +
                    std::to_string(got.left) + "," + std::to_string(got.top) + ")");
    if (control.kind == ControlKind::Picture && child.visible) {
      // What the box shows: the picture enlarged smoothly to the box, not the 96-dpi one at 1x.
      int pw = 0, ph = 0;
      const std::vector<COLORREF> picture = ProgramBitmap(window, control.picture, pw, ph);
      RECT part = OwnPart(window, child, children);
      RECT shown = part;
      MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&shown), 2);
      OffsetRect(&part, -got.left, -got.top);
      const int w = got.right - got.left, h = got.bottom - got.top;
      const int worst =
          picture.empty() || IsRectEmpty(&part)
              ? 255
              : WorstAgainstBilinear(ScreenPixels(shown), part, w, h, picture, pw, ph);
      report.Check(
          worst <= PictureTolerance,
          name + " shows its " + Size(pw, ph) + " picture enlarged smoothly to " + Size(w, h) +
              at + " (each channel within " + std::to_string(PictureTolerance) + " of bilinear; worst " +
              std::to_string(worst) + ")");
    }
    if (control.kind == ControlKind::TextBox || control.kind == ControlKind::Picture) continue;
    const std::wstring text = child.text;
    if (text.empty()) continue;
    HFONT font = ExpectedFont(control, dpiY);
    const UINT flags = DrawFlags(control);
    std::string shrunk;
    if (control.kind == ControlKind::Label) {
      // A label whose text the design's font cannot hold shows it whole in the largest smaller
      // height that can (to SmallestLabelPx).
      LOGFONTW shape{};
      GetObjectW(font, sizeof shape, &shape);
      for (LONG px = std::abs(shape.lfHeight) - 1; px >= SmallestLabelPx; --px) {
        const SIZE now = Extent(text, font, flags, want.Width());
        if (now.cx <= want.Width() && now.cy <= want.Height()) break;
        DeleteObject(font);
        shape.lfHeight = -px;
        font = CreateFontIndirectW(&shape);
        shrunk = ", shrunk to " + std::to_string(px) + " px";
      }
    }
    const int width = want.Width(), height = want.Height();
    int roomX = width, roomY = height;
    if (control.kind == ControlKind::Button) roomX -= 2 * ButtonEdgePx, roomY -= 2 * ButtonEdgePx;
    if (control.kind == ControlKind::Frame) roomX -= 2 * FrameCaptionIndentPx;
    const SIZE extent = Extent(text, font, flags, roomX);
    report.Check(
        extent.cx <= roomX && extent.cy <= roomY,
        name + "'s text fits: " + Size(extent.cx, extent.cy) + " in " + Size(roomX, roomY) + at + shrunk);
    if (control.kind != ControlKind::Frame && child.visible) {
      // The ink on the screen, inside the control (inside a button's edges), against the same
      // text drawn here in the expected font.
      RECT seen = OwnPart(window, child, children);
      if (control.kind == ControlKind::Button) InflateRect(&seen, -ButtonEdgePx, -ButtonEdgePx);
      RECT shown = seen;
      MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&shown), 2);
      OffsetRect(&seen, -got.left, -got.top);  // within the control
      const Ink onScreen = ShownInk(shown);
      const Ink drawn = DrawnInk(
          text, font, flags | (control.kind == ControlKind::Button ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : 0),
          got.right - got.left, got.bottom - got.top, seen);
      report.Check(
          std::abs(onScreen.height - drawn.height) <= InkTolerancePx &&
              std::abs(onScreen.width - drawn.width) <= InkTolerancePx,
          name + " shows its text in the font of " +
              std::to_string(static_cast<int>(control.fontSizePt > 0 ? control.fontSizePt : StandardFontPt)) +
              " pt" + at + ": ink " + Size(onScreen.width, onScreen.height) + ", expected " +
              Size(drawn.width, drawn.height));
    }
    DeleteObject(font);
  }
}

}  // namespace orv::inspector
