#include "ui/intro_form.h"

#include "forms/runtime.h"
#include "ui/intro_design.h"
#include "ui/intro_notice.h"

namespace orv {

IntroForm::IntroForm(forms::Form& mainWindow)
    : forms::Form(IntroDesign()), mainWindow_(mainWindow) {}

void IntroForm::Form_Load() { Ctl(NoticeBox).SetText(IntroNotice); }

void IntroForm::AgreeToTerms() {
  // Hidden, not unloaded: this window keeps the program loaded until main ends it.
  Hide();
  mainWindow_.Show();
}

void IntroForm::Quit() { forms::End(); }

void IntroForm::ControlClick(const forms::Control& control) {
  if (control.Is(AgreeButton)) {
    AgreeToTerms();
  } else if (control.Is(QuitButton)) {
    Quit();
  }
}

}  // namespace orv
