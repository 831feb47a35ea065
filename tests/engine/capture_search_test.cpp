// The search reads the screen through copies; it must make exactly the clicks, waits, turns and
// yields, at the same times, that a search reading one live pixel per probe makes, on still
// scenes and on live ones: rocks that appear or go during the search, a window of the program
// painted over the disk by a handler that ran in a yield, a menu that is still drawing when the
// scan begins. Every yield and every read costs virtual time. The two searches pay different
// read costs (one GetPixel per probe against a copy now and then), so each call's time is
// compared with the run's own read costs before it taken out; what remains is the yields and
// the waits, and a yield missing before a probe shows as a shift. A change made by the scene
// itself is only promised to be seen when it came more than FreshnessBoundMs before the probe
// that reads it; every timed scene below keeps its changes further away than that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calibrated_run.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/search_probes.h"
#include "forms/runtime.h"
#include "mining_scene.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"
#include "ui/main_design.h"

namespace orv::testing {
namespace {

// The mining search as stated, one GetPixel per probe and per menu position.
void PerPixelSearch(MainForm& main) {
  const RunState& s = main.Run();
  for (int r = 1; r <= 296; r += 5) {
    for (int a = 0; a <= 358; a += 2) {
      forms::DoEvents();
      if (!main.MainTimer1.Enabled()) return;
      const double k = 3.14159 / 180.0;
      const auto probeX = static_cast<std::int16_t>(s.RockPt.x + std::floor(r * std::cos(a * k)));
      const auto probeY = static_cast<std::int16_t>(s.RockPt.y + std::floor(r * std::sin(a * k)));
      if (GetPixel(s.ScreenDC, probeX, probeY) != s.RockColor) continue;
      SetCursorPos(probeX, probeY);
      Sleep(200);
      main.RightClick();
      Sleep(200);
      int x = 0;
      ScreenPoint rock;
      if (GetPixel(s.ScreenDC, probeX - 15, probeY + 27) == 0x00FFFF00) {
        x = probeX;
        rock = {probeX, probeY};
      } else {
        bool found = false;
        for (x = probeX - 50; x <= probeX + 50; ++x) {
          forms::DoEvents();
          if (GetPixel(s.ScreenDC, x - 15, probeY + 27) == 0x00FFFF00) {
            found = true;
            break;
          }
        }
        if (!found) continue;
        rock = {probeX, probeY};
      }
      SetCursorPos(x - 15, probeY + 27);
      Sleep(200);
      main.LeftClick();
      SetRockPoint(main, rock);
      main.Spin(20);
      main.ClickINV();
      return;
    }
  }
  main.Spin(255);
  main.ClickINV();
}

constexpr std::uint64_t SearchStartMs = 1000;

struct StaticScene {
  const char* name;
  ScreenPoint rockPt;
  std::function<void(MiningScene&, sim::Framebuffer&)> paint;
  // The user's part while the search runs (clicks on main), if any.
  std::function<void(sim::SimDesktop&, Hwnd main)> script = {};
  // A pixel that the scene changes at changeMs; the test checks that the per-pixel search
  // first reads it more than twice FreshnessBoundMs later (the two searches drift apart by
  // their read costs, by less than the bound).
  std::optional<ScreenPoint> changedPixel = {};
  std::uint64_t changeMs = 0;
};
void PrintTo(const StaticScene& c, std::ostream* os) { *os << c.name; }

struct SearchOutcome {
  std::vector<std::string> input;
  std::vector<sim::LogEntry> log;
  ScreenPoint rockPt;
  std::size_t optionClicks = 0;  // left clicks other than on the inventory icon
};

// How old a pixel of the search's copies may be; a change of the scene's own is promised to be
// seen by a probe that comes more than this after it.
constexpr std::uint64_t FreshnessBoundMs = 50;

// Virtual costs: a yield, one GetPixel, one copy of a part of the screen.
constexpr sim::SimCosts Costs{.doEventsUs = 200, .getPixelUs = 3, .captureUs = 15};

// The calls compared: yields and input, each with its time less the reads made before it.
const std::vector<std::string> ComparedCalls = {
    "DoEvents", "SetCursorPos", "mouse_event", "keybd_event", "Sleep"};

std::vector<std::string> TimelineLessReadCosts(const sim::SimDesktop& sim) {
  std::vector<std::string> lines;
  std::uint64_t readCostUs = 0;
  for (const sim::LogEntry& entry : sim.Log()) {
    const std::string name = CallName(entry.call);
    if (name == "GetPixel") readCostUs += Costs.getPixelUs;
    if (name == "CaptureScreen") readCostUs += Costs.captureUs;
    if (std::find(ComparedCalls.begin(), ComparedCalls.end(), name) == ComparedCalls.end())
      continue;
    lines.push_back(std::to_string(entry.timeUs - readCostUs) + "us " + entry.call);
  }
  return lines;
}

// The screen the nested HELP! handler paints on: the guide's window over part of the disk.
sim::Framebuffer* helpWindowScreen = nullptr;
constexpr PixelRect HelpWindowOverTheDisk{380, 300, 640, 520};
constexpr Colorref HelpWindowColor = Rgb(0, 0, 0);
void PaintHelpWindow() {
  if (helpWindowScreen != nullptr) helpWindowScreen->Fill(HelpWindowOverTheDisk, HelpWindowColor);
}

SearchOutcome RunSearch(const StaticScene& c, bool perPixel) {
  SearchOutcome outcome;
  sim::SimDesktop sim;
  SetPlatform(&sim, &sim);
  MiningScene scene;
  {
    MainForm main(MainDesign());
    main.Load();
    Calibrate(
        main, {.rock = c.rockPt,
               .rockColor = Rock,
               .buckle = InventoryIcon,
               .emptyColor = Ground,
               .screenDC = GetDC(0)});
    sim.Screen().Fill({0, 0, 1024, 768}, Ground);
    c.paint(scene, sim.Screen());
    sim.SetScene(&scene);
    helpWindowScreen = &sim.Screen();
    main.ShowHelp = &PaintHelpWindow;
    main.Show();
    if (c.script) c.script(sim, main.hWnd());
    // Enabled, but never due while the search runs as a plain call.
    main.MainTimer1.SetInterval(1'000'000'000);
    main.MainTimer1.SetEnabled(true);
    sim.RunUntil(SearchStartMs);
    sim.SetCosts(Costs);
    sim.SetLogOptions({.pixelReads = true, .yields = true});
    sim.ClearLog();
    if (perPixel) {
      PerPixelSearch(main);
    } else {
      main.MiningTick();
    }
    outcome.input = TimelineLessReadCosts(sim);
    outcome.log = sim.Log();
    helpWindowScreen = nullptr;
    outcome.rockPt = main.Run().RockPt;
    for (const ScreenPoint& at : scene.PressesOf(sim::MouseButton::Left))
      outcome.optionClicks += !(at == InventoryIcon);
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
    {"option_in_place_at_the_first_probe",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) { screen.Set(501, 400, Rock); }},
    {"far_rock_with_the_option_shifted_right",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       Blob(screen, 620, 310, 4);
       scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{40, 20}; };
     }},
    {"failed_menu_then_another_rock",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(511, 400, Rock);
       Blob(screen, 440, 350, 8);
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{511, 400} ? std::vector<std::int32_t>{-60, 60}
                                               : std::vector<std::int32_t>{0};
       };
     }},
    {"menu_box_hides_a_rock_the_search_would_reach",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(506, 400, Rock);  // radius 6: its menu fails and covers (500, 430)
       screen.Set(500, 430, Rock);  // radius 31, angle 90
       Blob(screen, 380, 300, 12);
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{506, 400} ? std::vector<std::int32_t>{}
                                               : std::vector<std::int32_t>{0};
       };
     }},
    {"menu_box_in_the_rock_colour",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(506, 400, Rock);
       scene.menuBoxColor = Rock;
       scene.optionShifts = [](ScreenPoint click) {
         return click == ScreenPoint{506, 400} ? std::vector<std::int32_t>{}
                                               : std::vector<std::int32_t>{-7};
       };
     }},
    {"many_rocks_some_menus_failing",
     {512, 384},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       for (int i = 0; i < 12; ++i) Blob(screen, 300 + 37 * i, 200 + (i * 53) % 360, 2);
       scene.menuBox = {};
       scene.optionShifts = [](ScreenPoint click) {
         if (click.x % 3 == 0) return std::vector<std::int32_t>{};
         return std::vector<std::int32_t>{click.y % 41 - 20};
       };
     }},
    {"top_left_corner_with_the_menu_partly_off_screen",
     {4, 4},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       Blob(screen, 0, 16, 8);
       scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{0, 30}; };
     }},
    {"bottom_right_corner",
     {1020, 765},
     [](MiningScene&, sim::Framebuffer& screen) { Blob(screen, 1000, 735, 4); }},
    {"rock_on_the_outer_ring_at_the_left_edge_of_the_disk",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) {
       screen.Set(500 - 296, 400, Rock);
     }},  // radius 296, angle 180
    {"rock_at_the_right_edge_of_the_disk",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) {
       screen.Set(500 + 296, 400, Rock);
     }},  // radius 296, angle 0
    {"rock_at_the_foot_of_the_disk",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) {
       screen.Set(500, 400 + 295, Rock);
     }},  // radius 296, angle 90
    {"rock_at_the_top_of_the_disk",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) {
       screen.Set(499, 400 - 296, Rock);
     }},  // radius 296, angle 270
    {"nothing_in_reach",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) { Blob(screen, 50, 50, 5); }},
    // Live scenes. A ring of 180 probes takes about 36.5 ms without hits (203 us a probe), so
    // the search is at radius 16 (ring 3) after 110 ms and at radius 41 (ring 8) after 292 ms.
    // The pixel at radius 41, angle 0 lies in the same 64 px square of the screen as the probes
    // of radius 16 to 41 there: a copy made for the inner rings and kept would still show it
    // as it was.
    {"rock_appears_mid_search_before_its_probe",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer&) {
       scene.changes.push_back(
           {(SearchStartMs + 150) * 1000, [](sim::Framebuffer& s) { s.Set(541, 400, Rock); }});
     },
     {},
     ScreenPoint{541, 400},
     SearchStartMs + 150},
    {"rock_disappears_before_its_probe",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(541, 400, Rock);        // gone before the search gets there
       screen.Set(500 - 296, 400, Rock);  // the rock that is mined in the end
       scene.changes.push_back(
           {(SearchStartMs + 150) * 1000, [](sim::Framebuffer& s) { s.Set(541, 400, Ground); }});
     },
     {},
     ScreenPoint{541, 400},
     SearchStartMs + 150},
    {"a_window_of_the_program_painted_over_the_disk_by_a_handler_in_a_yield",
     {500, 400},
     [](MiningScene&, sim::Framebuffer& screen) {
       screen.Set(499, 399, Rock);        // radius 1, angle 270, 27 ms in: under the window by then
       screen.Set(500 - 251, 400, Rock);  // outside the window: mined instead
     },
     [](sim::SimDesktop& sim, Hwnd main) {
       // HELP! is clicked 1 ms into the search: its handler runs in that yield and the guide
       // covers the disk's middle from then on. Only the yield tells the search so: the
       // pixel under it is probed well within the copies' age limit.
       sim.AtUs(SearchStartMs * 1000 + 1000, [main](sim::SimDesktop& s) {
         s.UserClick(main, "Command2");
       });
     }},
    {"menu_that_finishes_drawing_during_the_scan",
     {500, 400},
     [](MiningScene& scene, sim::Framebuffer& screen) {
       screen.Set(501, 400, Rock);
       scene.optionDrawDelayUs = 200'000 + 1'000;  // 1 ms into the scan
       scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{20}; };
     }},
};

class CaptureSearchTest : public ::testing::TestWithParam<StaticScene> {};

// When the per-pixel search first reads (x, y), from entry `from` of its log on.
std::optional<std::uint64_t> FirstReadUs(const std::vector<sim::LogEntry>& log, ScreenPoint at) {
  const std::string prefix = ", " + std::to_string(at.x) + ", " + std::to_string(at.y) + ") = ";
  for (const sim::LogEntry& entry : log) {
    if (CallName(entry.call) == "GetPixel" && entry.call.find(prefix) != std::string::npos)
      return entry.timeUs;
  }
  return std::nullopt;
}

TEST_P(CaptureSearchTest, MakesTheClicksOfAPerPixelSearch) {
  const SearchOutcome captured = RunSearch(GetParam(), false);
  const SearchOutcome perPixel = RunSearch(GetParam(), true);
  if (GetParam().changedPixel) {
    const std::optional<std::uint64_t> readUs = FirstReadUs(perPixel.log, *GetParam().changedPixel);
    ASSERT_TRUE(readUs.has_value());
    ASSERT_GT(*readUs, (GetParam().changeMs + 2 * FreshnessBoundMs) * 1000)
        << "the scene changes too close to its probe";
  }
  EXPECT_EQ(captured.input, perPixel.input);
  EXPECT_EQ(captured.rockPt, perPixel.rockPt);
  EXPECT_EQ(captured.optionClicks, perPixel.optionClicks);
  // Every scene but the last one mines a rock, so the comparison covers a whole mined search.
  EXPECT_EQ(perPixel.optionClicks, std::string(GetParam().name) == "nothing_in_reach" ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    StaticScenes, CaptureSearchTest, ::testing::ValuesIn(Scenes),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::testing
