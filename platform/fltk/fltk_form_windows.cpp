// The forms' windows: creation from a design, destruction, showing and hiding through the window
// manager, state, place, focus, the controls' texts and visibility; the close box, the buttons
// and the hot keys up to each window's events; and the X windows behind the handles.
#include "platform/fltk/fltk_form_host.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/ewmh.h"
#include "platform/x11/x11_desktop.h"

namespace orv::fltk {
namespace {

// The window manager's frame around a client window (_NET_FRAME_EXTENTS: left, right, top,
// bottom); zeros without a manager that says.
struct FrameExtents {
  long left = 0, right = 0, top = 0, bottom = 0;
};

FrameExtents ExtentsOf(Window window) {
  FrameExtents extents;
  const Atom property = XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(
          fl_display, window, property, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
          &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 4) {
      const auto* values = reinterpret_cast<const long*>(data);
      extents = {values[0], values[1], values[2], values[3]};
    }
    XFree(data);
  }
  return extents;
}

}  // namespace

FltkFormHost::FormEntry* FltkFormHost::Find(Hwnd window) {
  const auto form = forms_.find(window);
  return form == forms_.end() ? nullptr : &form->second;
}

FormWindow* FltkFormHost::WindowOf(Hwnd window) {
  FormEntry* form = Find(window);
  return form != nullptr ? form->window : nullptr;
}

Hwnd FltkFormHost::CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) {
  const Hwnd handle = nextWindow_++;
  FormWindowActions actions{
      .closeBox = [this, handle] { CloseBoxPressed(handle); },
      .buttonPress = [this, handle](int controlId) { ButtonPressed(handle, controlId); },
  };
  auto* window = new FormWindow(
      design, desktop_->TwipsPerPixelX(), desktop_->TwipsPerPixelY(), std::move(actions));
  forms_[handle] = FormEntry{.window = window, .events = events};
  return handle;
}

void FltkFormHost::DestroyFormWindow(Hwnd window) {
  FormEntry* form = Find(window);
  if (form == nullptr) return;
  form->window->hide();
  // It may be inside its own callback (its close box, a button of its own): FLTK deletes it
  // once that has returned.
  Fl::delete_widget(form->window);
  forms_.erase(window);
}

void FltkFormHost::ShowFormWindow(Hwnd window, bool visible) {
  FormEntry* form = Find(window);
  if (form == nullptr) return;
  if (!visible) {
    // Withdrawn, as a hidden window is on Windows: the same X window comes back when it is
    // shown again (FLTK's hide() would destroy it, and a new one would be another window to the
    // window manager, a taskbar and the user).
    if (form->window->shown() && !form->withdrawn) {
      XWithdrawWindow(fl_display, fl_xid(form->window), fl_screen);
      XFlush(fl_display);
    }
    form->withdrawn = true;
    return;
  }
  const bool first = !form->everShown;
  form->withdrawn = false;
  ShowWithButtons(*form->window, form->window->Buttons());
  if (first) {
    form->everShown = true;
    form->window->RestoreFocus();
  }
  // Showing activates the window, as on Windows.
  x11::Activate(fl_display, fl_xid(form->window));
}

bool FltkFormHost::IsFormWindowVisible(Hwnd window) {
  FormEntry* form = Find(window);
  // A minimised window is still shown; a withdrawn one is not.
  return form != nullptr && form->window->shown() && !form->withdrawn;
}

void FltkFormHost::SetFormWindowState(Hwnd window, forms::WindowState state) {
  FormEntry* form = Find(window);
  if (form == nullptr) return;
  if (state == forms::WindowState::Minimized) {
    if (!form->window->shown() || form->withdrawn) ShowFormWindow(window, true);
    x11::Iconify(fl_display, fl_xid(form->window));
    form->iconifyAsked = true;
  } else if (form->window->shown() && GetFormWindowState(window) == forms::WindowState::Minimized) {
    form->iconifyAsked = false;
    x11::Activate(fl_display, fl_xid(form->window));
  }
  XFlush(fl_display);
}

forms::WindowState FltkFormHost::GetFormWindowState(Hwnd window) {
  FormEntry* form = Find(window);
  if (form == nullptr || !form->window->shown()) return forms::WindowState::Normal;
  const Window xWindow = fl_xid(form->window);
  if (x11::IsIconified(fl_display, xWindow)) {
    form->iconifyAsked = false;  // the manager has done it: from now on its word counts
    return forms::WindowState::Minimized;
  }
  // Asked for and not yet done by the manager (or there is no manager to do it).
  return form->iconifyAsked ? forms::WindowState::Minimized : forms::WindowState::Normal;
}

PixelRect FltkFormHost::GetWindowRectPx(Hwnd window) {
  FormWindow* form = WindowOf(window);
  if (form == nullptr) return {};
  if (!form->shown()) return {form->x(), form->y(), form->x() + form->w(), form->y() + form->h()};
  const Window xWindow = fl_xid(form);
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(
      fl_display, xWindow, RootWindow(fl_display, fl_screen), 0, 0, &rootX, &rootY, &child);
  const FrameExtents frame = ExtentsOf(xWindow);
  return {
      static_cast<std::int32_t>(rootX - frame.left), static_cast<std::int32_t>(rootY - frame.top),
      static_cast<std::int32_t>(rootX + form->w() + frame.right),
      static_cast<std::int32_t>(rootY + form->h() + frame.bottom)};
}

void FltkFormHost::MoveWindowPx(Hwnd window, const PixelRect& outer) {
  FormWindow* form = WindowOf(window);
  if (form == nullptr) return;
  const FrameExtents frame = form->shown() ? ExtentsOf(fl_xid(form)) : FrameExtents{};
  form->resize(
      outer.left + static_cast<int>(frame.left), outer.top + static_cast<int>(frame.top),
      outer.Width() - static_cast<int>(frame.left + frame.right),
      outer.Height() - static_cast<int>(frame.top + frame.bottom));
}

void FltkFormHost::FocusWindow(Hwnd window) {
  FormWindow* form = WindowOf(window);
  if (form == nullptr || !form->shown()) return;
  x11::Activate(fl_display, fl_xid(form));
  form->RestoreFocus();
  XFlush(fl_display);
}

void FltkFormHost::FocusControl(Hwnd window, int controlId) {
  if (FormWindow* form = WindowOf(window)) form->FocusControl(controlId);
}

std::string FltkFormHost::GetControlText(Hwnd window, int controlId) {
  FormWindow* form = WindowOf(window);
  return form != nullptr ? form->ControlText(controlId) : std::string();
}

void FltkFormHost::SetControlText(Hwnd window, int controlId, std::string_view utf8) {
  if (FormWindow* form = WindowOf(window)) form->SetControlText(controlId, utf8);
}

void FltkFormHost::SetControlVisible(Hwnd window, int controlId, bool visible) {
  if (FormWindow* form = WindowOf(window)) form->SetControlVisible(controlId, visible);
}

// The close box, the buttons and the hot keys: events of the window's form. Each may destroy
// the window (the runtime runs its Unload and destroys it itself): nothing of it is touched after.
void FltkFormHost::CloseBoxPressed(Hwnd window) {
  if (FormEntry* form = Find(window)) form->events->OnCloseRequest();
}

void FltkFormHost::ButtonPressed(Hwnd window, int controlId) {
  FormEntry* form = Find(window);
  if (form == nullptr || controlId < 0) return;
  const auto& controls = form->window->Design().controls;
  const auto index = static_cast<std::size_t>(controlId);
  if (index < controls.size() && controls[index].kind == forms::ControlKind::Button)
    form->events->OnControlClick(controlId);
}

void FltkFormHost::HotKeyPressed(Hwnd window, int id) {
  if (FormEntry* form = Find(window)) form->events->OnHotKey(id);
}

unsigned long FltkFormHost::XWindowOf(Hwnd window) {
  FormWindow* form = WindowOf(window);
  return form != nullptr && form->shown() ? fl_xid(form) : 0;
}

Hwnd FltkFormHost::WindowShowing(unsigned long xWindow) {
  if (xWindow == 0) return 0;
  for (const auto& [handle, form] : forms_) {
    if (form.window != nullptr && form.window->shown() && fl_xid(form.window) == xWindow)
      return handle;
  }
  return 0;
}

}  // namespace orv::fltk
