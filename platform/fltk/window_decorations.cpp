/*
 * Turns three button flags into a _MOTIF_WM_HINTS property and replaces whatever the X window
 * carries under that name. The order differs by case: a window that already has its X window gets
 * the hint before it is mapped, a new one only after show() has made something to write on, with
 * the server grabbed in between.
 */
#include "platform/fltk/window_decorations.h"

#include <FL/x.H>
#include <X11/Xlib.h>

namespace orv::fltk {
namespace {

// _MOTIF_WM_HINTS: five 32-bit fields (flags, functions, decorations, input mode, status).
constexpr long HintsFunctions = 1L << 0;
constexpr long HintsDecorations = 1L << 1;
constexpr long FunctionResize = 1L << 1;
constexpr long FunctionMove = 1L << 2;
constexpr long FunctionMinimize = 1L << 3;
constexpr long FunctionMaximize = 1L << 4;
constexpr long FunctionClose = 1L << 5;
constexpr long DecorBorder = 1L << 1;
constexpr long DecorResizeHandle = 1L << 2;
constexpr long DecorTitle = 1L << 3;
constexpr long DecorMenu = 1L << 4;
constexpr long DecorMinimize = 1L << 5;
constexpr long DecorMaximize = 1L << 6;
constexpr int HintsFields = 5;

}  // namespace

void WriteButtonsHint(Fl_Window& window, const WindowButtons& buttons) {
  if (!window.shown()) return;
  long functions = FunctionMove | FunctionClose;
  long decorations = DecorBorder | DecorTitle | DecorMenu;
  if (buttons.sizable) {
    functions |= FunctionResize;
    decorations |= DecorResizeHandle;
  }
  if (buttons.minimise) {
    functions |= FunctionMinimize;
    decorations |= DecorMinimize;
  }
  if (buttons.maximise) {
    functions |= FunctionMaximize;
    decorations |= DecorMaximize;
  }
  // Xlib takes format 32 data as an array of long, even where a long has 64 bits. With only
  // sizable set, the fields are 3, 38 (2+4+32), 30 (2+4+8+16), 0, 0.
  long hint[HintsFields] = {HintsFunctions | HintsDecorations, functions, decorations, 0, 0};
  const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(
      fl_display, fl_xid(&window), property, property, 32, PropModeReplace,
      reinterpret_cast<unsigned char*>(hint), HintsFields);
}

void ShowWithButtons(Fl_Window& window, const WindowButtons& buttons) {
  if (window.shown()) {
    // Withdrawn, not gone: the window manager reads the hint again when it is mapped again.
    WriteButtonsHint(window, buttons);
    window.show();
    return;
  }
  XGrabServer(fl_display);
  window.show();
  WriteButtonsHint(window, buttons);
  XUngrabServer(fl_display);
  // The ungrab may still wait in Xlib's output buffer; until it is sent, the other clients stay
  // blocked.
  XFlush(fl_display);
}

}  // namespace orv::fltk
