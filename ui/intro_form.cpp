#include "ui/intro_form.h"

#include "forms/runtime.h"
#include "ui/intro_design.h"
#include "ui/intro_notice.h"

namespace orv {

IntroForm::IntroForm(forms::Form& mainWindow)
    : forms::Form(IntroDesign()), mainWindow_(mainWindow) {}

void IntroForm::Form_Load() { Ctl(NoticeBox).SetText(IntroNotice); }

void IntroForm::Command1_Click() {
  // Hidden, not unloaded: this window keeps the program loaded until main ends it.
  Hide();
  mainWindow_.Show();
}

void IntroForm::Command2_Click() { forms::End(); }

void IntroForm::ControlClick(const forms::Control& control) {
  if (control.Is(AgreeButton)) {
    Command1_Click();
  } else if (control.Is(QuitButton)) {
    Command2_Click();
  }
}

}  // namespace orv
