// Which of the window manager's buttons and functions a top-level window offers, told through
// _MOTIF_WM_HINTS, the hint window managers (openbox among them) read for it. FLTK writes its own
// version of the hint whenever it sets a window's size range: for a fixed size it asks for
// every function but resizing and maximising, which openbox reads as every function there is.
// So the hint is written again after FLTK has written it, and on the first showing before the
// window manager can read it: the server is held for this client while the window is made and
// mapped, and the window manager, whose requests wait meanwhile, reads ours.
#pragma once

#include <FL/Fl_Window.H>

namespace orv::fltk {

struct WindowButtons {
  bool sizable = false;   // a border the user can drag
  bool minimise = false;  // a minimise button
  bool maximise = false;  // a maximise button
};
// The close box and moving come with every window.

// Shows the window (mapping it again when it was hidden) with the hint written before the
// window manager takes it on.
void ShowWithButtons(Fl_Window& window, const WindowButtons& buttons);

// Writes the hint on a window that has its X window; for after FLTK has written its own.
void WriteButtonsHint(Fl_Window& window, const WindowButtons& buttons);

}  // namespace orv::fltk
