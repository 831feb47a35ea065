#include "app/orveler_program.h"

#include "forms/runtime.h"
#include "ui/main_design.h"

namespace orv {

// Modeless: the first time, and after the user closed it, HELP! loads the guide on page 1;
// while it is open it comes up unchanged.
OrvelerProgram::OrvelerProgram() : main_(MainDesign()), intro_(main_) {
  main_.ShowHelp = [this] { help_.Show(); };
}

OrvelerProgram::~OrvelerProgram() { main_.ShowHelp = nullptr; }

void OrvelerProgram::Start(std::string_view sessionWarning) {
  if (!sessionWarning.empty())
    forms::MsgBox(nullptr, sessionWarning, MB_OK | MB_ICONEXCLAMATION, forms::AppTitle);
  intro_.Show();
}

}  // namespace orv
