// A simulated desktop with the main window loaded, with its own fresh run state: the ground every
// engine test stands on.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "calibrated_run.h"
#include "engine/main_form.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "ui/main_design.h"

namespace orv::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatform(&sim, &sim);
    // The game's window fills the screen, behind the program's windows, as the user has it.
    game = sim.UserOpenWindow(GameProcessId, sim.ScreenRect());
    main = std::make_unique<MainForm>(MainDesign());
  }

  void TearDown() override {
    if (::testing::Test::HasFailure()) {
      const std::string path = std::string("failed_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               ".bmp";
      sim.Screen().SaveBmp(path);
    }
    main.reset();
    SetPlatform(nullptr, nullptr);
  }

  sim::SimDesktop sim;
  Hwnd game = 0;
  std::unique_ptr<MainForm> main;
};

}  // namespace orv::testing
