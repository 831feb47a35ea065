// The whole program on the simulated desktop in front of the practice mine, seen through the
// checking backend and the checking scene, with the steps a user takes: "I Agree", typing, Start,
// the two HOME samples, CTRL+S, closing the main window. Message boxes are answered OK after
// half a second unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/orveler_program.h"
#include "checking_backend.h"
#include "checking_scene.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "practice/sim/practice_scene.h"
#include "soak_run.h"

namespace orv::soak::testing {

constexpr std::uint32_t HomeHoldMs = 150;
constexpr std::uint32_t BoxAnswerMs = 500;

class ProgramOnMineTest : public ::testing::Test {
 protected:
  // The mine (none: a screen of nothing but unreadable pixels) and the program, not yet started.
  void SetUpProgram(const std::optional<practice::PracticeOptions>& mineOptions) {
    sim.SetCosts(RealisticCosts);
    sim.AnswerMessageBoxes(IDOK, BoxAnswerMs);
    if (mineOptions) {
      mine = std::make_unique<practice::PracticeScene>(*mineOptions);
      scene = std::make_unique<CheckingScene>(
          *mine, [this](std::string what) { checks.Fail(std::move(what)); });
      sim.SetScene(scene.get());
      // The mine is a program of its own, its window over the whole screen; every button the
      // program sends must land on it.
      const Hwnd mineWindow = sim.UserOpenWindow(practice::PracticeMineProcessId, sim.ScreenRect());
      scene->WatchWindows([this, mineWindow](ScreenPoint at) -> std::string {
        const Hwnd top = sim.GetAncestor(sim.WindowFromPoint(at), GA_ROOT);
        return top == mineWindow ? std::string() : "window " + std::to_string(top);
      });
    }
    SetPlatform(&checks, &checks);
    program = std::make_unique<OrvelerProgram>();
    checks.Watch(&program->Main());
  }

  void TearDown() override {
    if (HasFailure()) {
      sim.SaveScreenBmp(
          std::string("failed_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
          ".bmp");
    }
    for (const Violation& v : checks.Violations())
      ADD_FAILURE() << "t=" << v.atUs / 1000 << " ms: " << v.what;
    if (HasFailure()) {
      std::string boxes;
      for (const sim::MessageBoxRecord& box : sim.MessageBoxes())
        boxes += "  t=" + std::to_string(box.openedUs / 1000) + " ms: " + box.text + "\n";
      ADD_FAILURE() << "the message boxes shown:\n" << boxes;
    }
    checks.Watch(nullptr);
    program.reset();
    SetPlatform(nullptr, nullptr);
  }

  MainForm& Main() { return program->Main(); }

  // Start-up and "I Agree": the main window is open.
  void OpenMainWindow() {
    program->Start();
    sim.UserClick(program->Intro().hWnd(), "Command1");
    sim.RunFor(100);
    mainWindow = Main().hWnd();
  }

  void Type(std::string_view box, std::string_view text) { sim.UserType(mainWindow, box, text); }

  // Runs the desktop until `done` holds (checked every 50 ms), at most limitMs.
  bool RunUntilTrue(const std::function<bool()>& done, std::uint64_t limitMs = 30'000) {
    const std::uint64_t endMs = sim.NowMs() + limitMs;
    while (!done()) {
      if (sim.NowMs() >= endMs || sim.ProgramEnded()) return false;
      sim.RunFor(50);
    }
    return true;
  }

  // Start, OK on the instructions, then HOME over the rock and over the buckle, each once the
  // program waits for it; mining has begun when this returns (its first tick comes one interval
  // later).
  void StartAndCalibrate(ScreenPoint rock, ScreenPoint buckle) {
    sim.UserClick(mainWindow, "Command1");
    ASSERT_TRUE(
        RunUntilTrue([&] { return sim.OpenMessageBoxCount() == 0 && Main().Subtimer1.Enabled(); }));
    PointAndPressHome(rock);
    ASSERT_TRUE(
        RunUntilTrue([&] { return sim.OpenMessageBoxCount() == 0 && Main().Subtimer2.Enabled(); }));
    PointAndPressHome(buckle);
    ASSERT_TRUE(RunUntilTrue([&] { return Main().MainTimer1.Enabled(); }));
  }

  void PointAndPressHome(ScreenPoint at) {
    UserActing([&] {
      sim.UserMoveCursor(at.x, at.y);
      sim.UserKeyDown(VK_HOME);
    });
    sim.RunFor(HomeHoldMs);
    UserActing([&] { sim.UserKeyUp(VK_HOME); });
  }

  // Start-up, the counts typed, and a calibration on an ore pixel and the mine's own buckle.
  void MiningAsTheUserSetsItUp(int pickaxes) {
    OpenMainWindow();
    Type("Text2", std::to_string(pickaxes));
    const std::optional<ScreenPoint> ore = FindOrePixel(mine->Model());
    ASSERT_TRUE(ore.has_value());
    StartAndCalibrate(*ore, mine->Model().Buckle());
    ASSERT_TRUE(Main().MainTimer1.Enabled());
    ASSERT_EQ(Main().Run().RockColor, practice::OreRockColor);
  }

  void PressCtrlS() {
    UserActing([&] { sim.UserPressCtrlS(); });
  }

  void UserActing(const std::function<void()>& input) {
    if (scene) scene->SetUserActing(true);
    input();
    if (scene) scene->SetUserActing(false);
  }

  // The virtual time of the first log entry that starts with `call`, if any.
  std::optional<std::uint64_t> FirstCallUs(std::string_view call) const {
    for (const sim::LogEntry& entry : sim.Log()) {
      if (entry.call.rfind(call, 0) == 0) return entry.timeUs;
    }
    return std::nullopt;
  }

  int MouseEvents(std::uint32_t flags) const {
    const std::string call = "mouse_event(" + std::to_string(flags) + ",";
    int count = 0;
    for (const std::string& c : sim.Calls({"mouse_event"})) count += c.rfind(call, 0) == 0 ? 1 : 0;
    return count;
  }

  static practice::PracticeOptions QuietMine(int pickaxes, int oreAtStart) {
    practice::PracticeOptions options;
    options.seed = 5;
    options.pickaxes = pickaxes;
    options.oreAtStart = oreAtStart;
    options.levelUpMinOre = 0;  // no level-ups: the inventory stays shown
    return options;
  }

  sim::SimDesktop sim;
  CheckingBackend checks{sim};
  std::unique_ptr<practice::PracticeScene> mine;
  std::unique_ptr<CheckingScene> scene;
  std::unique_ptr<OrvelerProgram> program;
  Hwnd mainWindow = 0;
};

}  // namespace orv::soak::testing
