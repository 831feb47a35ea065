// A form window's fonts: each control's design font made for the screen's dots per inch, and a
// label's made smaller where it does not fit the label's text.
#include "platform/win32/form_window.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// The standard dialog font's size, in points, on every Windows desktop.
constexpr float StandardFontPt = 8.0f;
// The smallest height a label's font shrinks to, to show its whole text.
constexpr LONG SmallestLabelFontPx = 7;

// The design's font at the screen's resolution: its face (the dialog face where it names none)
// at its size in points (8 where it gives none) at the screen's dots per inch. Never the stock
// DEFAULT_GUI_FONT itself: Windows leaves that at its 96-dpi height whatever the dpi, and Wine
// scales its 96-dpi height in whole pixels (22 at 192 dpi, where 8 points are 21).
HFONT CreateDesignFont(const ControlDesign& control, float twipsPerPixelY) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  const float points = control.fontSizePt > 0.0f ? control.fontSizePt : StandardFontPt;
  const int dpi = static_cast<int>(std::lround(1440.0f / twipsPerPixelY));
  font.lfHeight = -MulDiv(static_cast<int>(std::lround(points * 100.0f)), dpi, 7200);
  font.lfWidth = 0;
  if (!control.fontName.empty()) {
    const std::wstring name = Widen(control.fontName);
    std::wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  }
  HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr || control.fontName.empty()) return made;
  // A face the designs name (MS Sans Serif) may be a bitmap font drawn for 96 dpi in a few sizes
  // (to 20 pixels under Wine): where it cannot give the height the dpi asks for, the dialog face,
  // which Windows itself puts in MS Sans Serif's place and which has every size.
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, made);
  TEXTMETRICW metrics{};
  const bool measured = GetTextMetricsW(screen, &metrics) != 0;
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  const bool outline = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
  const LONG asked = -font.lfHeight;
  if (!measured || outline || std::abs((metrics.tmHeight - metrics.tmInternalLeading) - asked) <= 1)
    return made;
  DeleteObject(made);
  LOGFONTW dialog{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof dialog, &dialog);
  std::wcsncpy(font.lfFaceName, dialog.lfFaceName, LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

}  // namespace

// The control's font is the design's, kept with its height as made; the stock dialog font where
// it could not be made. A label then fits it to its text.
void FormWindow::SetDesignFont(ControlState& control, float twipsPerPixelY) {
  control.font = CreateDesignFont(*control.design, twipsPerPixelY);
  LOGFONTW made{};
  if (control.font != nullptr && GetObjectW(control.font, sizeof made, &made) != 0)
    control.designFontHeight = made.lfHeight;
  const HGDIOBJ font = control.font != nullptr ? static_cast<HGDIOBJ>(control.font)
                                               : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  FitLabelFont(control);
}

// A label shows its whole text, as on Linux: where the design's font does not fit it (this
// desktop's dialog face runs wider than the one the windows were designed with), the largest
// smaller height that does, down to SmallestLabelFontPx.
void FormWindow::FitLabelFont(ControlState& control) {
  if (control.design->kind != ControlKind::Label || control.window == nullptr ||
      control.font == nullptr || control.designFontHeight == 0)
    return;
  RECT room{};
  GetClientRect(control.window, &room);
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(control.window)) + 1);
  GetWindowTextW(control.window, text.data(), static_cast<int>(text.size()));
  UINT flags = DT_CALCRECT | DT_EXPANDTABS;
  if (control.design->wordWrap || control.design->centred) flags |= DT_WORDBREAK;
  LOGFONTW font{};
  GetObjectW(control.font, sizeof font, &font);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const LONG designPx = std::abs(control.designFontHeight);
  LONG fitting = designPx;
  for (LONG px = designPx; px >= SmallestLabelFontPx; --px) {
    fitting = px;
    font.lfHeight = -px;
    HFONT trial = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(dc, trial);
    RECT r{0, 0, room.right, 0};
    DrawTextW(dc, text.data(), -1, &r, flags);
    SelectObject(dc, previous);
    DeleteObject(trial);
    if (r.right <= room.right && r.bottom <= room.bottom) break;
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  GetObjectW(control.font, sizeof font, &font);
  if (std::abs(font.lfHeight) == fitting) return;
  font.lfHeight = -fitting;
  HFONT fitted = CreateFontIndirectW(&font);
  if (fitted == nullptr) return;
  SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(fitted), TRUE);
  DeleteObject(control.font);
  control.font = fitted;
}

void FormWindow::ControlTextChanged(int controlId) {
  if (ControlHandle(controlId) == nullptr) return;
  FitLabelFont(controls_[static_cast<std::size_t>(controlId)]);
}

}  // namespace orv::win32
