#include "platform/win32/form_window.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numeric>
#include <tuple>
#include <vector>

#include "platform/design_geometry.h"
#include "platform/picture_scaling.h"
#include "platform/tab_order.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::DefaultColor;

constexpr wchar_t FormClassName[] = L"OrvelerForm";

// Under Wine a form's X window can be destroyed from outside: a window manager's close of a
// window that does not take part in its protocol, or `xdotool windowclose`, calls XDestroyWindow.
// Wine then only drops its side of the window: the window itself stays, shown as far as Windows
// knows, and no message says so, so the program would run on with no window on the screen.
// Wine keeps the id of a window's X window in this property while it has one; the form looks at
// it every so often, and a window that had one and lost it has been closed by the user. Windows
// never sets the property, so there the watch never fires.
constexpr wchar_t WineXWindowProperty[] = L"__wine_x11_whole_window";
constexpr UINT_PTR XWindowWatchTimerId = 1;
constexpr UINT XWindowWatchMs = 250;

// The frames' own button procedure, saved when the first frame is subclassed.
WNDPROC buttonProcedure = nullptr;

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

// A designed colour as GDI takes it: system colours (0x8000000n) are the system's colour n.
COLORREF Resolve(Colorref colour) {
  if (IsSystemColor(colour)) return GetSysColor(static_cast<int>(colour & 0xFFu));
  return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

HBRUSH BrushFor(Colorref colour) {
  return colour == DefaultColor ? nullptr : CreateSolidBrush(Resolve(colour));
}

bool RegisterFormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ProgramInstance();
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = FormClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassOf(const ControlDesign& control) {
  switch (control.kind) {
    case ControlKind::TextBox: {
      DWORD style = ES_LEFT;
      style |= control.multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL) : ES_AUTOHSCROLL;
      if (control.locked) style |= ES_READONLY;
      if (control.verticalScrollBar) style |= WS_VSCROLL;
      return {L"EDIT", style, control.border ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u};
    }
    case ControlKind::Label: {
      const DWORD alignment = control.centred    ? SS_CENTER
                              : control.wordWrap ? SS_LEFT
                                                 : SS_LEFTNOWORDWRAP;
      return {L"STATIC", alignment, 0};
    }
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::Picture: return {L"STATIC", SS_BITMAP, 0};
    case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON, 0};
  }
  return {L"STATIC", SS_LEFT, 0};
}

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

// A picture drawn for 96 dpi at the screen's resolution: scaled once, smoothly, by the same
// scaler the Linux edition uses (picture_scaling.h), so both show the same pixels. The loaded
// bitmap is kept as it is at 96 dpi, or when it cannot be read.
HBITMAP ScaledToScreen(HBITMAP loaded, float twipsPerPixelX, float twipsPerPixelY) {
  BITMAP info{};
  if (loaded == nullptr || GetObjectW(loaded, sizeof info, &info) == 0) return loaded;
  const int width = PicturePixels(info.bmWidth, twipsPerPixelX);
  const int height = PicturePixels(info.bmHeight, twipsPerPixelY);
  if (width == info.bmWidth && height == info.bmHeight) return loaded;

  constexpr int Channels = 4;  // 32-bit rows: blue, green, red, unused
  auto header = [](int w, int h) {
    BITMAPINFO bitmap{};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = w;
    bitmap.bmiHeader.biHeight = -h;  // top row first
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    return bitmap;
  };
  BITMAPINFO source = header(info.bmWidth, info.bmHeight);
  std::vector<std::uint8_t> bits(
      static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight) * Channels);
  HDC screen = GetDC(nullptr);
  const int rows =
      GetDIBits(screen, loaded, 0, static_cast<UINT>(info.bmHeight), bits.data(), &source, DIB_RGB_COLORS);
  HBITMAP scaled = nullptr;
  if (rows == info.bmHeight) {
    PixelPicture picture{info.bmWidth, info.bmHeight, 3, {}};
    picture.pixels.reserve(bits.size() / Channels * 3);
    for (std::size_t i = 0; i < bits.size(); i += Channels)
      picture.pixels.insert(picture.pixels.end(), {bits[i], bits[i + 1], bits[i + 2]});
    const PixelPicture large = ScalePicture(picture, width, height);
    std::vector<std::uint8_t> out(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * Channels, 0);
    for (std::size_t p = 0, q = 0; p < large.pixels.size(); p += 3, q += Channels) {
      out[q] = large.pixels[p];
      out[q + 1] = large.pixels[p + 1];
      out[q + 2] = large.pixels[p + 2];
    }
    BITMAPINFO target = header(width, height);
    scaled = CreateDIBitmap(screen, &target.bmiHeader, CBM_INIT, out.data(), &target, DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, screen);
  if (scaled == nullptr) return loaded;
  DeleteObject(loaded);
  return scaled;
}

}  // namespace

FormWindow::FormWindow(const forms::FormDesign& design, WindowEvents* events)
    : design_(design), events_(events) {}

FormWindow::~FormWindow() {
  for (ControlState& control : controls_) {
    if (control.backBrush != nullptr) DeleteObject(control.backBrush);
    if (control.font != nullptr) DeleteObject(control.font);
    if (control.picture != nullptr) DeleteObject(control.picture);
  }
  if (backBrush_ != nullptr) DeleteObject(backBrush_);
}

FormWindow* FormWindow::Create(
    const forms::FormDesign& design, WindowEvents* events, float twipsPerPixelX,
    float twipsPerPixelY) {
  if (!RegisterFormClass(Procedure)) return nullptr;
  auto* self = new FormWindow(design, events);
  self->backBrush_ =
      design.backColor == DefaultColor ? nullptr : CreateSolidBrush(Resolve(design.backColor));

  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (design.border == forms::BorderStyle::Sizable) style |= WS_THICKFRAME;
  if (design.minButton) style |= WS_MINIMIZEBOX;
  if (design.maxButton) style |= WS_MAXIMIZEBOX;
  // The design places the client area; the frame goes around it.
  const PixelRect client = forms::ClientRectPx(design, twipsPerPixelX, twipsPerPixelY);
  RECT outer{client.left, client.top, client.right, client.bottom};
  AdjustWindowRectEx(&outer, style, FALSE, 0);

  const std::wstring caption = Widen(design.caption);
  HWND window = CreateWindowExW(
      0, FormClassName, caption.c_str(), style, outer.left, outer.top, outer.right - outer.left,
      outer.bottom - outer.top, nullptr, nullptr, ProgramInstance(), self);
  if (window == nullptr) {
    delete self;
    return nullptr;
  }
  if (!design.icon.empty()) {
    const std::wstring icon = Widen(design.icon);
    auto load = [&](int metricX, int metricY) {
      return static_cast<HICON>(LoadImageW(
          ProgramInstance(), icon.c_str(), IMAGE_ICON, GetSystemMetrics(metricX),
          GetSystemMetrics(metricY), LR_SHARED));
    };
    self->bigIcon_ = load(SM_CXICON, SM_CYICON);
    self->smallIcon_ = load(SM_CXSMICON, SM_CYSMICON);
    if (self->bigIcon_ != nullptr)
      SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(self->bigIcon_));
    if (self->smallIcon_ != nullptr)
      SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(self->smallIcon_));
  }
  self->CreateControls(twipsPerPixelX, twipsPerPixelY);
  self->ArrangeZOrder();
  // Wine makes the X window with the window; the watch also notes one made later.
  self->hadXWindow_ = GetPropW(window, WineXWindowProperty) != nullptr;
  SetTimer(window, XWindowWatchTimerId, XWindowWatchMs, nullptr);
  return self;
}

void FormWindow::CreateControls(float twipsPerPixelX, float twipsPerPixelY) {
  const auto& designs = design_.controls;
  controls_.resize(designs.size());
  for (std::size_t i = 0; i < designs.size(); ++i) {
    controls_[i].design = &designs[i];
    controls_[i].container = forms::FindContainer(design_, designs[i]);
    controls_[i].ownVisible = designs[i].visible;
  }
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const ControlDesign& design = designs[i];
    ControlState& control = controls_[i];
    const ControlClass kind = ClassOf(design);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    if (design.tabIndex >= 0) style |= WS_TABSTOP;
    if (EffectivelyVisible(static_cast<int>(i))) style |= WS_VISIBLE;
    // Every control is a child of the window itself, placed where its frames would put it.
    const PixelRect at = forms::ControlRectPx(design_, i, twipsPerPixelX, twipsPerPixelY);
    const std::wstring text =
        design.kind == ControlKind::Picture ? std::wstring() : Widen(design.text);
    control.window = CreateWindowExW(
        kind.exStyle, kind.className, text.c_str(), style, at.left, at.top, at.Width(), at.Height(),
        window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FirstControlId + i)),
        ProgramInstance(), nullptr);
    if (control.window == nullptr) continue;
    control.backBrush = BrushFor(design.backColor);
    control.font = CreateDesignFont(design, twipsPerPixelY);
    LOGFONTW made{};
    if (control.font != nullptr && GetObjectW(control.font, sizeof made, &made) != 0)
      control.designFontHeight = made.lfHeight;
    const HGDIOBJ font = control.font != nullptr ? static_cast<HGDIOBJ>(control.font)
                                                 : GetStockObject(DEFAULT_GUI_FONT);
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitLabelFont(control);
    if (design.kind == ControlKind::Picture && !design.picture.empty()) {
      const std::wstring name = Widen(design.picture);
      control.picture = ScaledToScreen(
          static_cast<HBITMAP>(LoadImageW(ProgramInstance(), name.c_str(), IMAGE_BITMAP, 0, 0, 0)),
          twipsPerPixelX, twipsPerPixelY);
      if (control.picture != nullptr)
        SendMessageW(
            control.window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(control.picture));
    }
    if (design.kind == ControlKind::Frame) {
      // A group box paints only its edge and caption; its inside gets the frame's background here.
      const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
          control.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProcedure)));
      if (buttonProcedure == nullptr) buttonProcedure = previous;
    }
  }
}

// Z-order, top first: the deepest controls (those inside frames inside frames) above the frames
// that hold them, each frame above the plain controls beside it, and among equals the one
// designed later on top. So a frame lies behind what it contains and, clipping its siblings,
// never paints over it. Tab order does not follow the z-order: it walks tabIndex.
void FormWindow::ArrangeZOrder() {
  std::vector<int> order(controls_.size());
  std::iota(order.begin(), order.end(), 0);
  auto depth = [&](int index) {
    int levels = 0;
    for (int c = controls_[static_cast<std::size_t>(index)].container; c >= 0;
         c = controls_[static_cast<std::size_t>(c)].container)
      ++levels;
    return levels;
  };
  auto rank = [&](int index) {
    const bool frame =
        controls_[static_cast<std::size_t>(index)].design->kind == ControlKind::Frame;
    return std::make_tuple(-depth(index), frame ? 0 : 1, -index);
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
  HWND after = HWND_TOP;
  for (int index : order) {
    HWND control = controls_[static_cast<std::size_t>(index)].window;
    if (control == nullptr) continue;
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control;
  }
}

bool FormWindow::CanTakeFocus(std::size_t index) const {
  const ControlState& control = controls_[index];
  return control.window != nullptr && EffectivelyVisible(static_cast<int>(index)) &&
         IsWindowEnabled(control.window);
}

bool FormWindow::MoveFocusByTab(HWND focus, bool backwards) {
  const int from = IndexOf(focus);
  if (from < 0) return false;
  const int to = forms::TabStop(
      design_, [this](std::size_t index) { return CanTakeFocus(index); }, from,
      backwards ? forms::TabMove::Previous : forms::TabMove::Next);
  if (to == forms::NoControl) return false;
  const ControlState& target = controls_[static_cast<std::size_t>(to)];
  // Tabbing into a box the user types in selects its text, so typing replaces it; a locked
  // text (a notice, a page of the guide) is left unselected.
  if (target.design->kind == ControlKind::TextBox && !target.design->locked)
    SendMessageW(target.window, EM_SETSEL, 0, -1);
  SetFocus(target.window);
  lastFocus_ = target.window;
  return true;
}

bool FormWindow::EffectivelyVisible(int index) const {
  for (int c = index; c >= 0; c = controls_[static_cast<std::size_t>(c)].container) {
    if (!controls_[static_cast<std::size_t>(c)].ownVisible) return false;
  }
  return true;
}

void FormWindow::ApplyVisibility() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    HWND control = controls_[i].window;
    if (control == nullptr) continue;
    const bool shown = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool wanted = EffectivelyVisible(static_cast<int>(i));
    if (shown != wanted) ShowWindow(control, wanted ? SW_SHOWNA : SW_HIDE);
  }
}

HWND FormWindow::ControlHandle(int controlId) const {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return nullptr;
  return controls_[static_cast<std::size_t>(controlId)].window;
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

void FormWindow::SetControlVisible(int controlId, bool visible) {
  if (ControlHandle(controlId) == nullptr) return;
  controls_[static_cast<std::size_t>(controlId)].ownVisible = visible;
  ApplyVisibility();  // a frame takes what it contains along
}

void FormWindow::FocusControl(int controlId) {
  HWND control = ControlHandle(controlId);
  if (control == nullptr) return;
  lastFocus_ = control;
  SetFocus(control);
}

int FormWindow::IndexOf(HWND control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].window == control) return static_cast<int>(i);
  }
  return -1;
}

HBRUSH FormWindow::ContainerBrush(int index) const {
  const int container = controls_[static_cast<std::size_t>(index)].container;
  HBRUSH brush =
      container < 0 ? backBrush_ : controls_[static_cast<std::size_t>(container)].backBrush;
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

HWND FormWindow::FirstFocusStop() const {
  const int first = forms::TabStop(
      design_, [this](std::size_t index) { return CanTakeFocus(index); }, forms::NoControl,
      forms::TabMove::First);
  return first == forms::NoControl ? nullptr : controls_[static_cast<std::size_t>(first)].window;
}

void FormWindow::RestoreFocus() {
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindow(target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target))
    target = FirstFocusStop();
  if (target != nullptr) SetFocus(target);
}

// A window whose X window is gone is closed as its close box closes it: WM_CLOSE posted to it,
// so that the runtime runs its Unload.
void FormWindow::WatchXWindow() {
  if (GetPropW(window_, WineXWindowProperty) != nullptr) {
    hadXWindow_ = true;
    return;
  }
  if (!hadXWindow_) return;
  KillTimer(window_, XWindowWatchTimerId);  // one close, as one click of the close box
  PostMessageW(window_, WM_CLOSE, 0, 0);
}

FormWindow* FormWindow::FromHandle(HWND window) {
  return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  FormWindow* self = FromHandle(window);
  if (msg == WM_NCCREATE) {
    self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, msg, wParam, lParam);
  }
  if (self == nullptr) return DefWindowProcW(window, msg, wParam, lParam);
  return self->OnMessage(msg, wParam, lParam);
}

LRESULT FormWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      // Only a button's click becomes an event. Enter and Escape, which the dialog keys turn
      // into IDOK and IDCANCEL, mean nothing here: the windows have no default button.
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && id >= FirstControlId) {
        const int index = id - FirstControlId;
        if (static_cast<std::size_t>(index) < controls_.size() &&
            controls_[static_cast<std::size_t>(index)].design->kind == ControlKind::Button) {
          events_->OnControlClick(index);  // may destroy this window: touch nothing afterwards
        }
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam != XWindowWatchTimerId) break;
      WatchXWindow();
      return 0;
    case WM_CLOSE:
      // The runtime decides: it runs the window's Unload and destroys the window itself.
      events_->OnCloseRequest();
      return 0;
    case WM_HOTKEY:
      // A press of a registered hot key, of a watched one (keyboard_watch.h) or from the stop
      // switch (hot_key_command.h): all three are posted to the window with the id in wParam.
      events_->OnHotKey(static_cast<int>(wParam));  // may destroy this window
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      FillRect(
          reinterpret_cast<HDC>(wParam), &client,
          backBrush_ != nullptr ? backBrush_ : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: return ControlColour(msg, wParam, lParam);
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
        return 0;
      }
      if (HIWORD(wParam) == 0 && (lastFocus_ != nullptr || FirstFocusStop() != nullptr)) {
        RestoreFocus();
        return 0;
      }
      break;
    case WM_SETFOCUS: RestoreFocus(); return 0;
    default: break;
  }
  return DefWindowProcW(window_, msg, wParam, lParam);
}

LRESULT FormWindow::ControlColour(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int index = IndexOf(reinterpret_cast<HWND>(lParam));
  if (index < 0) return DefWindowProcW(window_, msg, wParam, lParam);
  const ControlState& control = controls_[static_cast<std::size_t>(index)];
  const ControlDesign& design = *control.design;
  HDC dc = reinterpret_cast<HDC>(wParam);
  const LRESULT standard = DefWindowProcW(window_, msg, wParam, lParam);

  if (design.kind == ControlKind::TextBox) {
    // A locked box asks as a static control would; it keeps the window colours all the same.
    SetTextColor(
        dc, design.foreColor == DefaultColor ? GetSysColor(COLOR_WINDOWTEXT)
                                             : Resolve(design.foreColor));
    SetBkColor(
        dc,
        design.backColor == DefaultColor ? GetSysColor(COLOR_WINDOW) : Resolve(design.backColor));
    return reinterpret_cast<LRESULT>(
        control.backBrush != nullptr ? control.backBrush : GetSysColorBrush(COLOR_WINDOW));
  }
  if (design.foreColor != DefaultColor) SetTextColor(dc, Resolve(design.foreColor));
  if (design.transparent) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(ContainerBrush(index));
  }
  if (control.backBrush != nullptr) {
    SetBkColor(dc, Resolve(design.backColor));
    return reinterpret_cast<LRESULT>(control.backBrush);
  }
  return standard;
}

LRESULT CALLBACK FormWindow::FrameProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) {
    FormWindow* form = FromHandle(GetParent(window));
    const int index = form != nullptr ? form->IndexOf(window) : -1;
    if (index >= 0) {
      HBRUSH brush = form->controls_[static_cast<std::size_t>(index)].backBrush;
      RECT client;
      GetClientRect(window, &client);
      FillRect(
          reinterpret_cast<HDC>(wParam), &client,
          brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
  }
  return CallWindowProcW(buttonProcedure, window, msg, wParam, lParam);
}

}  // namespace orv::win32
