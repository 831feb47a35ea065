// The terms window `intro`: the program's first window. "I Agree" hides it for good and shows
// the main window; "Quit" and its close box end the program.
#pragma once

#include "forms/form.h"

namespace orv {

class IntroForm : public forms::Form {
 public:
  // mainWindow: the window "I Agree" opens (loaded by that first Show, so its Load runs first).
  explicit IntroForm(forms::Form& mainWindow);

  void AgreeToTerms();  // I Agree
  void Quit();          // Quit

 protected:
  void Form_Load() override;
  void ControlClick(const forms::Control& control) override;

 private:
  forms::Form& mainWindow_;
};

}  // namespace orv
