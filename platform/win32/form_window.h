// One window of the forms runtime over raw Win32: the top-level window of our own class and
// its controls (EDIT, STATIC, BUTTON), all direct children of it, with the designed colours,
// fonts, pictures, tab order and frame nesting. Its window procedure translates messages into
// WindowEvents calls and decides nothing itself. Its parts are one file each, as the private
// declarations below say: the window, its controls, colours, fonts and pictures.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <vector>

#include "platform/design.h"
#include "platform/form_events.h"

namespace orv::win32 {

// Child window ids are this plus the control's position in the design.
constexpr int FirstControlId = 100;

class FormWindow {
 public:
  // Creates the window hidden, with all its controls. Null if the window could not be made.
  static FormWindow* Create(
      const forms::FormDesign& design, WindowEvents* events, float twipsPerPixelX,
      float twipsPerPixelY);
  ~FormWindow();  // after the window is destroyed: frees brushes, fonts, pictures, icons
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND ControlHandle(int controlId) const;
  void SetControlVisible(int controlId, bool visible);
  // A control's text has been set: a label fits its font to it again.
  void ControlTextChanged(int controlId);
  void FocusControl(int controlId);
  // Tab and Shift+Tab from the focused control: moves the focus where the tab order says;
  // false when the focus is on no control of this window or no control can take it.
  bool MoveFocusByTab(HWND focus, bool backwards);

  // The object behind one of our form windows (GWLP_USERDATA), or null.
  static FormWindow* FromHandle(HWND window);

 private:
  struct ControlState {
    const forms::ControlDesign* design = nullptr;
    HWND window = nullptr;
    int container = -1;          // index of the containing frame, -1 for the window
    bool ownVisible = true;      // as last set; shown only when every container is visible too
    HBRUSH backBrush = nullptr;  // owned; null when the control keeps the standard background
    HFONT font = nullptr;        // owned: the design's font at the screen's dpi, or a label's
                                 // smaller one that fits its text
    LONG designFontHeight = 0;   // the design's font's lfHeight at the screen's dpi
    HBITMAP picture = nullptr;   // owned
  };

  FormWindow(const forms::FormDesign& design, WindowEvents* events);

  // The window, its messages and the watch on its X window (form_window.cpp).
  static HINSTANCE ProgramInstance();
  void SetIcons();
  static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void WatchXWindow();

  // The controls: their windows, z-order, visibility and focus (form_window_controls.cpp).
  void CreateControls(float twipsPerPixelX, float twipsPerPixelY);
  HWND CreateControlWindow(std::size_t index, float twipsPerPixelX, float twipsPerPixelY);
  void ArrangeZOrder();
  bool EffectivelyVisible(int index) const;
  void ApplyVisibility();
  bool CanTakeFocus(std::size_t index) const;  // has a window, is shown and enabled
  HWND FirstFocusStop() const;
  void RestoreFocus();
  int IndexOf(HWND control) const;

  // The designed colours: brushes and backgrounds (form_window_colours.cpp).
  static COLORREF Resolve(Colorref colour);
  static HBRUSH BrushFor(Colorref colour);  // null for the default colour
  HBRUSH ContainerBrush(int index) const;
  LRESULT EraseBackground(HDC dc);
  LRESULT ControlColour(UINT msg, WPARAM wParam, LPARAM lParam);
  static void SubclassFrame(HWND frame);  // its inside painted in its background colour
  static LRESULT CALLBACK FrameProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

  // Fonts at the screen's resolution, a label's fitted to its text (form_window_fonts.cpp).
  void SetDesignFont(ControlState& control, float twipsPerPixelY);
  void FitLabelFont(ControlState& control);

  // Pictures at the screen's resolution (form_window_pictures.cpp).
  void SetPicture(ControlState& control, float twipsPerPixelX, float twipsPerPixelY);

  const forms::FormDesign& design_;
  WindowEvents* events_;
  HWND window_ = nullptr;
  HBRUSH backBrush_ = nullptr;
  HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool hadXWindow_ = false;  // Wine has given the window an X window (WatchXWindow)
  std::vector<ControlState> controls_;
};

}  // namespace orv::win32
