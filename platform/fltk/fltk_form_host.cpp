#include "platform/fltk/fltk_form_host.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/fltk/form_look.h"
#include "platform/fltk/message_box.h"
#include "platform/fltk/resource_files.h"
#include "platform/x11/ewmh.h"
#include "platform/x11/x11_desktop.h"

namespace orv::fltk {
namespace {

FltkFormHost* runningHost = nullptr;

constexpr int IconPixels = 32;
constexpr std::string_view IconResource = "ORVELER";
constexpr std::string_view DefaultTitle = "Orveler";
constexpr const char* WindowClass = "orveler";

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

FltkFormHost* RunningHost() { return runningHost; }

FltkFormHost::FltkFormHost() {
  runningHost = this;
  Fl::add_system_handler(SystemHandler, this);
  // The program's windows, message boxes too, group under its name (WM_CLASS "orveler",
  // "Orveler"), which the desktop entry's StartupWMClass names.
  Fl_Window::default_xclass(WindowClass);
}

FltkFormHost::~FltkFormHost() {
  Fl::remove_system_handler(SystemHandler);
  for (auto& [id, timer] : timers_) {
    Fl::remove_fd(timer.fd);
    close(timer.fd);
  }
  for (auto& [handle, form] : forms_) delete form.window;
  if (runningHost == this) runningHost = nullptr;
}

void FltkFormHost::AttachDesktop(x11::X11Desktop& desktop) {
  desktop_ = &desktop;
  // Every window shows the program's pickaxe, as large as the screen's resolution makes 32
  // pixels at 96 dpi.
  if (auto bits = DecodeIconImage(ResourceFile(IconResource), IconPixels)) {
    const int size = PicturePixels(IconPixels, desktop_->TwipsPerPixelY());
    if (size != bits->width) bits = ScalePicture(*bits, size, size);
    iconBits_ = std::make_unique<DecodedPicture>(std::move(*bits));
    icon_ = std::make_unique<Fl_RGB_Image>(
        iconBits_->pixels.data(), iconBits_->width, iconBits_->height, iconBits_->channels);
    Fl_Window::default_icon(icon_.get());
  }
}

FltkFormHost::FormEntry* FltkFormHost::Find(Hwnd window) {
  const auto form = forms_.find(window);
  return form == forms_.end() ? nullptr : &form->second;
}

FormWindow* FltkFormHost::WindowOf(Hwnd window) {
  FormEntry* form = Find(window);
  return form != nullptr ? form->window : nullptr;
}

int FltkFormHost::StandardFontPixels() {
  return FontPixels(StandardFontPt, desktop_->TwipsPerPixelY());
}

// --- windows ------------------------------------------------------------------------------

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

// --- timers --------------------------------------------------------------------------------

// Each timer is a timerfd of the monotonic clock, armed for the absolute time its next tick is
// due and watched by FLTK's loop like the X connection. Its times are ours, to the nanosecond:
// FLTK's own timeouts count a timeout added during another one's callback from when that one
// was due, and one added inside a nested loop from whenever the loop last looked at the clock.

TimerId FltkFormHost::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  (void)owner;  // ticks are the owner's timer events whichever window carries them
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) return 0;  // as SetTimer failing: the timer never ticks
  const TimerId id = nextTimer_++;
  const auto interval = std::chrono::milliseconds(intervalMs);
  TimerEntry& timer = timers_[id] = TimerEntry{
      .events = events,
      .interval = interval,
      .fd = fd,
      .nextDue = std::chrono::steady_clock::now() + interval};
  ArmTimer(timer);
  Fl::add_fd(fd, FL_READ, TimerReadable, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  return id;
}

void FltkFormHost::StopTimer(TimerId timer) {
  const auto entry = timers_.find(timer);
  if (entry == timers_.end()) return;
  // A tick already due goes with its descriptor: disabling cancels it.
  Fl::remove_fd(entry->second.fd);
  close(entry->second.fd);
  timers_.erase(entry);
}

void FltkFormHost::ArmTimer(const TimerEntry& timer) {
  // steady_clock is CLOCK_MONOTONIC here, the clock the descriptor counts in.
  static_assert(std::chrono::steady_clock::is_steady);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(timer.nextDue.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  itimerspec due{};
  due.it_value.tv_sec = static_cast<time_t>(seconds.count());
  due.it_value.tv_nsec = static_cast<long>((sinceEpoch - seconds).count());
  timerfd_settime(timer.fd, TFD_TIMER_ABSTIME, &due, nullptr);
}

void FltkFormHost::TimerReadable(int fd, void* data) {
  FltkFormHost* self = runningHost;
  std::uint64_t expirations = 0;
  // Nothing to read: the descriptor was re-armed or replaced since the loop saw it ready.
  if (read(fd, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations))
    return;
  const auto id = static_cast<TimerId>(reinterpret_cast<std::uintptr_t>(data));
  const auto entry = self->timers_.find(id);
  if (entry == self->timers_.end() || entry->second.fd != fd) return;
  TimerEntry& timer = entry->second;
  // The next tick is due one interval after this one was, however long the handler takes; a
  // tick the loop could not run in time (the machine stalled for more than an interval) is not
  // made up for. One that falls due while the handler still runs is passed on when the handler
  // yields (the runtime's timer drops it) or, when it does not yield, right after it returns.
  const auto now = std::chrono::steady_clock::now();
  do {
    timer.nextDue += timer.interval;
  } while (timer.nextDue <= now);
  ArmTimer(timer);
  ++self->eventsHandled_;
  // The handler may stop the timer: nothing of it is touched afterwards.
  timer.events->OnTick();
}

// --- message boxes ---------------------------------------------------------------------------

int FltkFormHost::MessageBox(
    Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  FormWindow* ownerWindow = WindowOf(owner);
  MessageBoxShown hooks{.shown = [ownerWindow](unsigned long box) {
    // In front of every other window, as the box of a topmost owner is on Windows; a box the
    // game's window could cover would leave the user stuck.
    if (ownerWindow != nullptr && ownerWindow->shown())
      XSetTransientForHint(fl_display, box, fl_xid(ownerWindow));
    x11::SetAbove(fl_display, box, true);
    x11::Activate(fl_display, box);
    XFlush(fl_display);
  }};
  // Over the owner, as Windows centres a box on its owner window; scaled with the fonts.
  BoxPlacement placement{
      .scale = PictureTwipsPerPixel / desktop_->TwipsPerPixelY(), .over = std::nullopt};
  if (IsFormWindowVisible(owner)) placement.over = GetWindowRectPx(owner);
  return RunMessageBox(
      textUtf8, titleUtf8.empty() ? DefaultTitle : titleUtf8, style, StandardFontPixels(),
      placement, hooks);
}

void FltkFormHost::CloseMessageBoxes() { fltk::CloseMessageBoxes(); }

// --- the loop ---------------------------------------------------------------------------------

int FltkFormHost::DoEvents() {
  // Every X event dispatched and every timer tick in the check counts (an expose of one of our
  // windows repaints it as surely as a tick runs a handler), and the stop key's press; the
  // events the desktop only notes do not.
  const std::uint64_t before = eventsHandled_;
  Fl::check();
  return static_cast<int>(eventsHandled_ - before);
}

int FltkFormHost::RunMessageLoop() {
  // Until a handler ends the program; no window shown is no reason to stop.
  for (;;) Fl::wait(1e20);
}

void FltkFormHost::EndProgram() {
  // Nothing of ours may stay held or grabbed: everything asked of the X server so far reaches
  // it before the connection goes.
  XUngrabPointer(fl_display, CurrentTime);
  XUngrabKeyboard(fl_display, CurrentTime);
  XSync(fl_display, False);
  std::_Exit(0);
}

int FltkFormHost::SystemHandler(void* event, void* data) {
  auto* self = static_cast<FltkFormHost*>(data);
  using Use = x11::X11Desktop::XEventUse;
  const Use use = self->desktop_ != nullptr
                      ? self->desktop_->HandleXEvent(*static_cast<const XEvent*>(event))
                      : Use::NotTaken;
  // What the desktop absorbs (a key pressed anywhere, seen raw) runs nothing of ours: counted,
  // it would have the search copy the screen again after every key the user types.
  if (use != Use::Absorbed) ++self->eventsHandled_;
  return use == Use::NotTaken ? 0 : 1;
}

}  // namespace orv::fltk
