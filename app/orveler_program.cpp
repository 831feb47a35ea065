#include "app/orveler_program.h"

#include "forms/runtime.h"
#include "ui/main_design.h"

namespace orv {
namespace {

// The help window of the running program, for the main window's HELP! button, which takes a
// plain function.
HelpForm* helpWindow = nullptr;

void ShowHelpWindow() {
  // Modeless: the first time, and after the user closed it, this loads it on page 1; while it
  // is open it comes up unchanged.
  if (helpWindow != nullptr) helpWindow->Show();
}

}  // namespace

OrvelerProgram::OrvelerProgram() : main_(MainDesign()), intro_(main_) {
  helpWindow = &help_;
  main_.ShowHelp = &ShowHelpWindow;
}

OrvelerProgram::~OrvelerProgram() {
  if (helpWindow == &help_) helpWindow = nullptr;
}

void OrvelerProgram::Start(std::string_view sessionWarning) {
  if (!sessionWarning.empty())
    forms::MsgBox(nullptr, sessionWarning, MB_OK | MB_ICONEXCLAMATION, forms::AppTitle);
  intro_.Show();
}

}  // namespace orv
