// The host of the forms runtime: its windows and their controls, periodic timers, modal
// message boxes and the message loop. A host translates and never decides: policy (when a timer
// may tick, what a close does) lives in the portable forms runtime above it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/form_events.h"
#include "platform/design.h"
#include "platform/window_state.h"
#include "platform/seam_operations.h"
#include "platform/win_types.h"

namespace orv {

// Every operation of a form host, in groups; see seam_operations.h for the form of an entry.
#define ORV_FORM_HOST_OPERATIONS(OP)                                                              \
  /* --- windows: created hidden with all their controls, whose ids are their positions in */     \
  /* design.controls; rectangles are outer; texts are UTF-8 --- */                                \
  OP(Hwnd, CreateFormWindow, (const forms::FormDesign& design, WindowEvents* events),             \
     (design, events))                                                                            \
  OP(void, DestroyFormWindow, (Hwnd window), (window))                                            \
  OP(void, ShowFormWindow, (Hwnd window, bool visible), (window, visible))                        \
  OP(bool, IsFormWindowVisible, (Hwnd window), (window))                                          \
  OP(void, SetFormWindowState, (Hwnd window, forms::WindowState state), (window, state))          \
  OP(forms::WindowState, GetFormWindowState, (Hwnd window), (window))                             \
  OP(PixelRect, GetWindowRectPx, (Hwnd window), (window))                                         \
  OP(void, MoveWindowPx, (Hwnd window, const PixelRect& outer), (window, outer))                  \
  OP(void, FocusWindow, (Hwnd window), (window))                                                  \
  OP(void, FocusControl, (Hwnd window, int controlId), (window, controlId))                       \
  OP(std::string, GetControlText, (Hwnd window, int controlId), (window, controlId))              \
  OP(void, SetControlText, (Hwnd window, int controlId, std::string_view utf8),                   \
     (window, controlId, utf8))                                                                   \
  OP(void, SetControlVisible, (Hwnd window, int controlId, bool visible),                         \
     (window, controlId, visible))                                                                \
  /* --- timers: periodic, of a window; the first tick one interval after the start --- */        \
  OP(TimerId, StartTimer, (Hwnd owner, std::uint32_t intervalMs, TimerEvents * events),           \
     (owner, intervalMs, events))                                                                 \
  OP(void, StopTimer, (TimerId timer), (timer))                                                   \
  /* --- message boxes: modal, the loop keeps dispatching while one is open; IDOK or IDCANCEL --- \
   */                                                                                             \
  OP(int, MessageBox,                                                                             \
     (Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style),    \
     (owner, textUtf8, titleUtf8, style))                                                         \
  /* CloseMessageBoxes ends every box of ours that is open as its close box would: each */        \
  /* leaves the screen at once, and its MessageBox returns IDCANCEL (IDOK when it has no */       \
  /* Cancel) as soon as control is back in its loop */                                            \
  OP(void, CloseMessageBoxes, (), ())                                                             \
  /* --- the loop: DoEvents runs every pending message, then returns how many it ran (0: */       \
  /* nothing of ours can have run meanwhile); RunMessageLoop runs until the program ends; */      \
  /* EndProgram ends it at once, never returns, and no handler runs after it --- */               \
  OP(int, DoEvents, (), ())                                                                       \
  OP(int, RunMessageLoop, (), ())                                                                 \
  OP(void, EndProgram, (), ())

class FormHost {
 public:
  virtual ~FormHost() = default;
  ORV_FORM_HOST_OPERATIONS(ORV_SEAM_PURE)
};

// The operations by name, for a forwarder that looks at every call.
enum class FormHostCall { ORV_FORM_HOST_OPERATIONS(ORV_SEAM_CALL) };
inline std::string_view NameOf(FormHostCall call) {
  static constexpr std::array names{ORV_FORM_HOST_OPERATIONS(ORV_SEAM_CALL_NAME)};
  return names[static_cast<std::size_t>(call)];
}

#define ORV_FORM_HOST_FORWARD(result, name, params, args) \
  result name params override {                           \
    BeforeFormHostCall(FormHostCall::name);               \
    return formHost_.name args;                           \
  }

// Passes every call on to another form host. A decorator derives from it and overrides only
// what it changes or checks (calling the forwarder's version to pass the call on), and may look
// at every call through BeforeFormHostCall.
class FormHostForwarder : public FormHost {
 public:
  explicit FormHostForwarder(FormHost& inner) : formHost_(inner) {}
  ORV_FORM_HOST_OPERATIONS(ORV_FORM_HOST_FORWARD)

 protected:
  // Runs before each call is passed on.
  virtual void BeforeFormHostCall(FormHostCall call) { (void)call; }

 private:
  FormHost& formHost_;
};

#undef ORV_FORM_HOST_FORWARD

}  // namespace orv
