// The desktop on X11: the Windows screen, input, hot-key and window-procedure calls the
// engine makes, translated to Xlib, XTest, MIT-SHM and XInput2 on the form host's X
// connection. Nothing here decides: what a call means is the portable code's business.
//
// The form host hands every X event to HandleXEvent (which takes the stop key's presses and
// the raw key events, in which a watched stop key is seen), and routes its windows' close boxes and
// button clicks through SendToWindow, so that a replacement window procedure sees them as on
// Windows.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <set>

#include "platform/desktop.h"
#include "platform/x11/hot_key_watches.h"
#include "platform/x11/hot_keys.h"
#include "platform/x11/raw_key_state.h"
#include "platform/x11/window_procedures.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_directory.h"

namespace orv::x11 {

class X11Desktop : public Desktop {
 public:
  X11Desktop(Display* display, X11WindowDirectory& windows);
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // Every operation of the desktop (desktop.h). Notes on how they translate:
  // Sleep blocks and dispatches nothing; GetTickCount is CLOCK_MONOTONIC in milliseconds.
  // GetDC(0) is the whole screen; a window's own context is not offered (0). Twips per pixel
  // are 1440 / the screen's dots per inch, from its size in millimetres.
  // WatchHotKey sees the combination in the XInput2 raw events (0 without XInput 2).
  // SetWindowPos changes the z-order (and activates) through the window manager, and leaves the
  // rectangle alone.
  ORV_DESKTOP_OPERATIONS(ORV_SEAM_OVERRIDE)

  // Whether captures go through a shared-memory segment (else through the X connection).
  bool CapturesThroughSharedMemory() const { return screen_.SharesMemory(); }

  // --- for the form host
  // Through the window's current procedure (the replacement, else the runtime's own).
  Long SendToWindow(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  // What the desktop made of an X event the form host handed it.
  enum class XEventUse {
    NotTaken,    // not the desktop's: the form host dispatches it
    Absorbed,    // a raw key event or a hot key's release: kept in the desktop, nothing runs
    SentHotKey,  // a hot key's press (grabbed or watched), sent to its window as WM_HOTKEY
  };
  XEventUse HandleXEvent(const XEvent& event);

 private:
  Display* display_;
  X11WindowDirectory& windows_;
  X11Screen screen_;
  RawKeyState keys_;
  HotKeys hotKeys_;
  HotKeyWatches hotKeyWatches_;
  WindowProcedures procedures_;
  std::set<Hdc> screenDcs_;
  Hdc nextDc_ = 1;
  Window instanceClaimWindow_ = None;  // owns the selection of ClaimInstance, never shown
};

}  // namespace orv::x11
