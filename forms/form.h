// The forms runtime's windows: a window is loaded on first use (which runs its Form_Load),
// shown modeless, hidden, focused, moved in twips, minimised and restored, and unloaded by its
// close box (which runs Form_Unload). The program ends when no window is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/design.h"
#include "platform/form_events.h"
#include "platform/window_state.h"

namespace orv::forms {

class Form;
class Timer;

// A control of a loaded window, found by its designer name (and index in a control array).
class Control {
 public:
  Control(Form& form, int id) : form_(&form), id_(id) {}

  std::string Text() const;                // a text box's text, as the user left it
  void SetText(std::string_view utf8);     // a text box's text
  void SetCaption(std::string_view utf8);  // a label's or a frame's caption
  void SetVisible(bool visible);
  void SetFocus();

  const ControlDesign& Design() const;
  int Id() const { return id_; }
  bool Is(std::string_view name, std::int16_t index = NoIndex) const;

 private:
  Form* form_;
  int id_;
};

class Form : private WindowEvents {
 public:
  explicit Form(const FormDesign& design);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void Load();  // creates the window and runs Form_Load, once until unloaded
  bool IsLoaded() const { return hwnd_ != 0; }
  void Show();  // modeless; loads first
  void Hide();  // stays loaded
  bool Visible();
  void SetFocus();
  void Unload();  // as the close box does: Form_Unload, then the window goes
  Hwnd hWnd();    // loads first

  // Outer position and size in twips (single precision), read from the window itself.
  float Left();
  float Top();
  float Width();
  float Height();
  void Move(float leftTw, float topTw, float widthTw, float heightTw);

  forms::WindowState WindowState();
  void SetWindowState(forms::WindowState state);  // also on a window without a minimise button

  Control Ctl(std::string_view name, std::int16_t index = NoIndex);  // loads first
  const FormDesign& Design() const { return design_; }

 protected:
  virtual void Form_Load() {}
  virtual void Form_Unload(int& cancel) { (void)cancel; }
  virtual void ControlClick(const Control& control) { (void)control; }
  virtual void HotKey(int id) { (void)id; }  // one press of a hot key of the window

 private:
  friend class Control;
  friend class Timer;

  void OnControlClick(int controlId) override;
  void OnCloseRequest() override;
  void OnHotKey(int id) override;
  int FindControl(std::string_view name, std::int16_t index) const;

  const FormDesign& design_;
  Hwnd hwnd_ = 0;
  std::vector<Timer*> timers_;
};

}  // namespace orv::forms
