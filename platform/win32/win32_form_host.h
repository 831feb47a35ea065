// The real form host: the forms runtime's windows built from raw Win32 controls (no framework,
// no common-controls library), timers on a message-only window, message boxes and the loop.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <map>

#include "platform/form_host.h"

namespace orv::win32 {

class FormWindow;
class Win32Desktop;

class Win32FormHost final : public FormHost {
 public:
  // The desktop gives the screen's scale for new windows and its device contexts back at the end.
  explicit Win32FormHost(Win32Desktop& desktop);
  ~Win32FormHost() override;
  Win32FormHost(const Win32FormHost&) = delete;
  Win32FormHost& operator=(const Win32FormHost&) = delete;

  ORV_FORM_HOST_OPERATIONS(ORV_SEAM_OVERRIDE)

 private:
  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  // The form window behind a handle of ours, or null.
  FormWindow* FindForm(HWND window) const;
  void FormDestroyed(HWND window);
  void Dispatch(MSG& msg);

  Win32Desktop& desktop_;
  HWND timerWindow_ = nullptr;
  std::map<UINT_PTR, TimerEvents*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::map<HWND, FormWindow*> forms_;
};

}  // namespace orv::win32
