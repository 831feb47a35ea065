// A simulated desktop set as the backend, with a small window of every control kind the
// platform tests need; the screen and the log are kept when a test fails.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "forms/form.h"
#include "platform/design.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"

namespace orv::testing {

using forms::ControlDesign;
using forms::ControlKind;

// A window at (150, 120) px with a 200 x 100 px client area.
inline constexpr std::array<ControlDesign, 4> ProbeControls{{
    {.name = "Label1",
     .kind = ControlKind::Label,
     .leftTw = 150,
     .topTw = 150,
     .widthTw = 1200,
     .heightTw = 300,
     .text = "Probe"},
    {.name = "Command1",
     .kind = ControlKind::Button,
     .leftTw = 150,
     .topTw = 600,
     .widthTw = 900,
     .heightTw = 375,
     .text = "Go",
     .tabIndex = 1},
    {.name = "Text1",
     .kind = ControlKind::TextBox,
     .leftTw = 1500,
     .topTw = 150,
     .widthTw = 900,
     .heightTw = 285,
     .text = "7",
     .tabIndex = 0},
    {.name = "Text2",
     .kind = ControlKind::TextBox,
     .leftTw = 1500,
     .topTw = 600,
     .widthTw = 900,
     .heightTw = 285,
     .text = "",
     .visible = false,
     .tabIndex = 2},
}};
inline constexpr forms::FormDesign ProbeDesign{
    .name = "probe",
    .caption = "Probe window",
    .leftTw = 2250,
    .topTw = 1800,
    .clientWidthTw = 3000,
    .clientHeightTw = 1500,
    .controls = ProbeControls,
};

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPlatform(&sim, &sim); }
  void TearDown() override {
    if (HasFailure()) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      sim.SaveScreenBmp("failed_" + name + ".bmp");
      std::fputs(sim.LogText().c_str(), stderr);
    }
    SetPlatform(nullptr, nullptr);
  }

  sim::SimDesktop sim;
};

}  // namespace orv::testing
