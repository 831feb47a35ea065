// The form host's operations as one list, for what repeats every one of them: the names of the
// calls and the forwarder. What each operation promises is in form_host.h. The compiler holds
// this list to that interface: each of the forwarder's functions overrides one of it (an entry
// that differs from the interface does not compile), and the forwarder can be made (an
// operation missing from the list does not compile).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/form_host.h"
#include "platform/seam_operations.h"

namespace orv {

// One entry per operation of FormHost; see seam_operations.h for the form of an entry.
#define ORV_FORM_HOST_OPERATIONS(OP)                                                           \
  OP(Hwnd, CreateFormWindow, (const forms::FormDesign& design, WindowEvents* events),          \
     (design, events))                                                                         \
  OP(void, DestroyFormWindow, (Hwnd window), (window))                                         \
  OP(void, ShowFormWindow, (Hwnd window, bool visible), (window, visible))                     \
  OP(bool, IsFormWindowVisible, (Hwnd window), (window))                                       \
  OP(void, SetFormWindowState, (Hwnd window, forms::WindowState state), (window, state))       \
  OP(forms::WindowState, GetFormWindowState, (Hwnd window), (window))                          \
  OP(PixelRect, GetWindowRectPx, (Hwnd window), (window))                                      \
  OP(void, MoveWindowPx, (Hwnd window, const PixelRect& outer), (window, outer))               \
  OP(void, FocusWindow, (Hwnd window), (window))                                               \
  OP(void, FocusControl, (Hwnd window, int controlId), (window, controlId))                    \
  OP(std::string, GetControlText, (Hwnd window, int controlId), (window, controlId))           \
  OP(void, SetControlText, (Hwnd window, int controlId, std::string_view utf8),                \
     (window, controlId, utf8))                                                                \
  OP(void, SetControlVisible, (Hwnd window, int controlId, bool visible),                      \
     (window, controlId, visible))                                                             \
  OP(TimerId, StartTimer, (Hwnd owner, std::uint32_t intervalMs, TimerEvents * events),        \
     (owner, intervalMs, events))                                                              \
  OP(void, StopTimer, (TimerId timer), (timer))                                                \
  OP(int, MessageBox,                                                                          \
     (Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style), \
     (owner, textUtf8, titleUtf8, style))                                                      \
  OP(void, CloseMessageBoxes, (), ())                                                          \
  OP(int, DoEvents, (), ())                                                                    \
  OP(int, RunMessageLoop, (), ())                                                              \
  OP(void, EndProgram, (), ())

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

static_assert(
    !std::is_abstract_v<FormHostForwarder>,
    "ORV_FORM_HOST_OPERATIONS leaves out an operation of FormHost");

}  // namespace orv
