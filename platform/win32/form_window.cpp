// The form window itself: its class, its creation with its icons, its window procedure and the
// messages it turns into WindowEvents calls, and the watch on the X window Wine gives it.
#include "platform/win32/form_window.h"

#include "platform/design_geometry.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {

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

bool RegisterFormClass(WNDPROC procedure, HINSTANCE instance) {
  static const bool registered = [procedure, instance] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = FormClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  return registered;
}

}  // namespace

HINSTANCE FormWindow::ProgramInstance() { return GetModuleHandleW(nullptr); }

FormWindow::FormWindow(const forms::FormDesign& design, WindowEvents* events)
    : design_(design), events_(events) {}

// Frees the brushes, fonts and bitmaps created for this form. Brushes from GetSysColorBrush and
// the stock font are never stored in these fields, since they must not be deleted here. The icons
// are loaded as shared and are left to the system.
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
  if (!RegisterFormClass(Procedure, ProgramInstance())) return nullptr;
  auto* self = new FormWindow(design, events);
  self->backBrush_ = BrushFor(design.backColor);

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
  self->SetIcons();
  self->CreateControls(twipsPerPixelX, twipsPerPixelY);
  self->ArrangeZOrder();
  // Wine makes the X window with the window; the watch also notes one made later.
  self->hadXWindow_ = GetPropW(window, WineXWindowProperty) != nullptr;
  SetTimer(window, XWindowWatchTimerId, XWindowWatchMs, nullptr);
  return self;
}

// The design's icon, at the sizes the system shows a window's big and small icons in.
void FormWindow::SetIcons() {
  if (design_.icon.empty()) return;
  const std::wstring icon = Widen(design_.icon);
  auto load = [&](int metricX, int metricY) {
    return static_cast<HICON>(LoadImageW(
        ProgramInstance(), icon.c_str(), IMAGE_ICON, GetSystemMetrics(metricX),
        GetSystemMetrics(metricY), LR_SHARED));
  };
  bigIcon_ = load(SM_CXICON, SM_CYICON);
  smallIcon_ = load(SM_CXSMICON, SM_CYSMICON);
  if (bigIcon_ != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  if (smallIcon_ != nullptr)
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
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
  // Null for messages that arrive before WM_NCCREATE or after WM_NCDESTROY; those get the default
  // handling below.
  FormWindow* self = FromHandle(window);
  if (msg == WM_NCCREATE) {
    self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else if (msg == WM_NCDESTROY) {
    // Clears the link so that no later message reaches the object through this handle. The object
    // itself is not deleted here.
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
            controls_[static_cast<std::size_t>(index)].design->kind == forms::ControlKind::Button) {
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
    case WM_ERASEBKGND: return EraseBackground(reinterpret_cast<HDC>(wParam));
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

}  // namespace orv::win32
