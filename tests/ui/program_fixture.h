// The whole program on a simulated desktop: the three windows created as at start-up, with a
// fresh RunState, and helpers that play the user at the terms window and on buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/orveler_program.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"

namespace orv::testing {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatform(&sim, &sim);
    program = std::make_unique<OrvelerProgram>();
  }

  void TearDown() override {
    if (::testing::Test::HasFailure()) {
      const std::string path = std::string("failed_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               ".bmp";
      sim.Screen().SaveBmp(path);
    }
    program.reset();
    SetPlatform(nullptr, nullptr);
  }

  // Start-up, then "I Agree": the main window is open and nothing else is shown.
  void OpenMainWindow() {
    program->Start();
    sim.UserClick(program->Intro().hWnd(), "Command1");
    sim.RunFor(1);
  }

  // The user presses a button; the loop dispatches the click (and any box it opens, answered
  // as the message box policy says).
  void Click(forms::Form& window, std::string_view button, std::uint64_t thenRunMs = 1) {
    sim.UserClick(window.hWnd(), button);
    sim.RunFor(thenRunMs);
  }

  MainForm& Main() { return program->Main(); }
  HelpForm& Help() { return program->Help(); }
  IntroForm& Intro() { return program->Intro(); }

  sim::SimDesktop sim;
  std::unique_ptr<OrvelerProgram> program;
};

}  // namespace orv::testing
