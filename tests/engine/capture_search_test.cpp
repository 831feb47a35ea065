// The search reads the screen through captures; on a screen that changes only where the
// engine's own clicks change it, that must make exactly the clicks, waits and turns that a
// search reading one pixel per probe makes. The per-pixel search below is the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/main_mod.h"
#include "engine/search_probes.h"
#include "mining_scene.h"
#include "platform/forms/runtime.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"
#include "ui/main_design.h"

namespace orv::testing {
namespace {

constexpr Colorref Ground = Rgb(40, 70, 30);
constexpr Colorref Rock = Rgb(110, 90, 70);
constexpr ScreenPoint InventoryIcon{900, 200};

// The mining search as stated, one GetPixel per probe and per menu position.
void PerPixelSearch(MainForm& main) {
  RunState& s = MainMod::State;
  for (int r = 1; r <= 296; r += 5) {
    for (int a = 0; a <= 358; a += 2) {
      forms::DoEvents();
      if (!main.MainTimer1.Enabled()) return;
      const double k = 3.14159 / 180.0;
      s.ProbeX = static_cast<std::int16_t>(s.RockPt.x + std::floor(r * std::cos(a * k)));
      s.ProbeY = static_cast<std::int16_t>(s.RockPt.y + std::floor(r * std::sin(a * k)));
      if (GetPixel(s.ScreenDC, s.ProbeX, s.ProbeY) != s.RockColor) continue;
      SetCursorPos(s.ProbeX, s.ProbeY);
      Sleep(200);
      main.RightClick();
      Sleep(200);
      int x = 0;
      ScreenPoint rock;
      if (GetPixel(s.ScreenDC, s.ProbeX - 15, s.ProbeY + 27) == 0x00FFFF00) {
        x = s.ProbeX;
        rock = {s.ProbeX, s.ProbeY};
      } else {
        s.ScanOriginX = s.ProbeX;
        bool found = false;
        for (s.ProbeX = static_cast<std::int16_t>(s.ScanOriginX - 50); s.ProbeX <= s.ScanOriginX + 50; ++s.ProbeX) {
          forms::DoEvents();
          if (GetPixel(s.ScreenDC, s.ProbeX - 15, s.ProbeY + 27) == 0x00FFFF00) {
            found = true;
            break;
          }
        }
        if (!found) continue;
        x = s.ProbeX;
        rock = {s.ScanOriginX, s.ProbeY};
      }
      SetCursorPos(x - 15, s.ProbeY + 27);
      Sleep(200);
      main.LeftClick();
      s.RockPt = rock;
      main.Spin(20);
      main.ClickINV();
      return;
    }
  }
  main.Spin(255);
  main.ClickINV();
}

struct StaticScene {
  const char* name;
  ScreenPoint rockPt;
  std::function<void(MiningScene&, sim::Framebuffer&)> paint;
};
void PrintTo(const StaticScene& c, std::ostream* os) { *os << c.name; }

struct SearchOutcome {
  std::vector<std::string> input;
  ScreenPoint rockPt;
  std::size_t optionClicks = 0;  // left clicks other than on the inventory icon
};

SearchOutcome RunSearch(const StaticScene& c, bool perPixel) {
  SearchOutcome outcome;
  sim::SimDesktop sim;
  SetPlatform(&sim, &sim);
  MainMod::State = RunState{};
  MiningScene scene;
  {
    MainForm main(MainDesign());
    main.Load();
    RunState& state = MainMod::State;
    state.ScreenDC = GetDC(0);
    state.RockColor = Rock;
    state.RockPt = c.rockPt;
    state.InvPt = InventoryIcon;
    state.FullCheckX = InventoryIcon.x + FullCheckOffset.dx;
    state.FullCheckY = InventoryIcon.y + FullCheckOffset.dy;
    state.EmptyColor = Ground;
    sim.Screen().Fill({0, 0, 1024, 768}, Ground);
    c.paint(scene, sim.Screen());
    sim.SetScene(&scene);
    // Enabled, but never due while the search runs as a plain call.
    main.MainTimer1.SetInterval(1'000'000'000);
    main.MainTimer1.SetEnabled(true);
    sim.ClearLog();
    if (perPixel) {
      PerPixelSearch(main);
    } else {
      main.MainTimer1_Timer();
    }
    outcome.input = Timeline(sim, InputCalls);
    outcome.rockPt = state.RockPt;
    for (const ScreenPoint& at : scene.PressesOf(sim::MouseButton::Left)) outcome.optionClicks += !(at == InventoryIcon);
    main.MainTimer1.SetEnabled(false);
    sim.SetScene(nullptr);
  }
  SetPlatform(nullptr, nullptr);
  return outcome;
}

void Blob(sim::Framebuffer& screen, std::int32_t left, std::int32_t top, std::int32_t size) {
  screen.Fill({left, top, left + size, top + size}, Rock);
}

const StaticScene Scenes[] = {
    {"option_in_place_at_the_first_probe", {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) { screen.Set(501, 400, Rock); }},
    {"far_rock_with_the_option_shifted_right", {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       Blob(screen, 620, 310, 4);
       scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{40, 20}; };
     }},
    {"failed_menu_then_another_rock", {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(511, 400, Rock);
       Blob(screen, 440, 350, 8);
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{511, 400} ? std::vector<std::int32_t>{-60, 60} : std::vector<std::int32_t>{0};
       };
     }},
    {"menu_box_hides_a_rock_the_search_would_reach", {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(506, 400, Rock);  // radius 6: its menu fails and covers (500, 430)
       screen.Set(500, 430, Rock);  // radius 31, angle 90
       Blob(screen, 380, 300, 12);
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{506, 400} ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{0};
       };
     }},
    {"menu_box_in_the_rock_colour", {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(506, 400, Rock);
       scene.menuBoxColor = Rock;
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{506, 400} ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{-7};
       };
     }},
    {"many_rocks_some_menus_failing", {512, 384},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       for (int i = 0; i < 12; ++i) Blob(screen, 300 + 37 * i, 200 + (i * 53) % 360, 2);
       scene.menuBox = {};
       scene.optionShifts = [](ScreenPoint click) {
         if (click.x % 3 == 0) return std::vector<std::int32_t>{};
         return std::vector<std::int32_t>{click.y % 41 - 20};
       };
     }},
    {"top_left_corner_with_the_menu_partly_off_screen", {4, 4},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       Blob(screen, 0, 16, 8);
       scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{0, 30}; };
     }},
    {"bottom_right_corner", {1020, 765},
     [](MiningScene&, sim::Framebuffer& screen) { Blob(screen, 1000, 735, 4); }},
    {"nothing_in_reach", {500, 400}, [](MiningScene&, sim::Framebuffer& screen) { Blob(screen, 50, 50, 5); }},
};

class CaptureSearchTest : public ::testing::TestWithParam<StaticScene> {};

TEST_P(CaptureSearchTest, MakesTheClicksOfAPerPixelSearch) {
  const SearchOutcome captured = RunSearch(GetParam(), false);
  const SearchOutcome perPixel = RunSearch(GetParam(), true);
  EXPECT_EQ(captured.input, perPixel.input);
  EXPECT_EQ(captured.rockPt, perPixel.rockPt);
  EXPECT_EQ(captured.optionClicks, perPixel.optionClicks);
  // Every scene but the last one mines a rock, so the comparison covers a whole mined search.
  EXPECT_EQ(perPixel.optionClicks, std::string(GetParam().name) == "nothing_in_reach" ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(StaticScenes, CaptureSearchTest, ::testing::ValuesIn(Scenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::testing
