// The program's start-up, the same on every backend: the three windows are created (none is
// loaded), the main window's HELP! button is pointed at the help window, and the terms window
// is shown. Nothing else runs until the user answers it.
#pragma once

#include <string_view>

#include "engine/main_form.h"
#include "ui/help_form.h"
#include "ui/intro_form.h"

namespace orv {

class OrvelerProgram {
 public:
  OrvelerProgram();
  ~OrvelerProgram();
  OrvelerProgram(const OrvelerProgram&) = delete;
  OrvelerProgram& operator=(const OrvelerProgram&) = delete;

  // Loads and shows the terms window; the backend's message loop does the rest. A warning
  // about the session, when there is one, comes first in a box of its own, and OK goes on.
  void Start(std::string_view sessionWarning = {});

  IntroForm& Intro() { return intro_; }
  MainForm& Main() { return main_; }
  HelpForm& Help() { return help_; }

 private:
  MainForm main_;
  HelpForm help_;
  IntroForm intro_;
};

}  // namespace orv
