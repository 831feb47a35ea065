// The host itself: its set-up with the X11 desktop and the program's icon, message boxes, the
// yield, the loop and the end. The windows are in fltk_form_windows.cpp, the timers in
// fltk_timers.cpp.
#include "platform/fltk/fltk_form_host.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <unistd.h>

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

int FltkFormHost::StandardFontPixels() {
  return FontPixels(StandardFontPt, desktop_->TwipsPerPixelY());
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
