// The practice mine plugged into the simulated desktop: synthetic input reaches the model at the
// cursor, and the screen the tool reads is the model's picture, kept up to date in virtual time.
#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "practice/sim/mine_window.h"
#include "practice/sim/practice_scene.h"
#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::FindColor;
using testing::Lines;

// A Colorref is 0x00BBGGRR: full blue and green, no red.
constexpr Colorref Cyan = 0x00FFFF00;

// Wires a scene into a simulated desktop, so that a test sends input and reads pixels through the
// desktop's calls and then checks them against the scene's model. Time passes only in the
// desktop's Sleep, which makes due times exact.
class SceneOnDesktop : public ::testing::Test {
 public:
  // Public and static because MovedMine, which does not derive from this fixture, uses the same
  // options.
  static PracticeOptions Options() {
    PracticeOptions o;
    o.seed = 11;
    // Four pickaxes and two ore fill slots 0 to 5, so the next ore mined goes to slot 6.
    o.pickaxes = 4;
    o.oreAtStart = 2;
    // Fixed rocks instead of seeded ones: the tests rely on Rocks()[0] being the ore rock.
    o.rocks = {{RockKind::Ore, 170, -30}, {RockKind::Grey, 150, 150}};
    // Equal bounds leave no chance in the delay: ore comes exactly 1500 ms after the click on the
    // option.
    o.mineDelayMinMs = o.mineDelayMaxMs = 1500;
    return o;
  }

 protected:
  SceneOnDesktop() : scene_(Options()) { desktop_.SetScene(&scene_); }
  Colorref Screen(std::int32_t x, std::int32_t y) { return desktop_.GetPixel(dc_, x, y); }
  void Click(std::uint32_t down, std::uint32_t up, std::int32_t x, std::int32_t y) {
    // The button events carry no position and land where the cursor is, so the cursor has to move
    // first.
    desktop_.SetCursorPos(x, y);
    desktop_.mouse_event(down, 0, 0, 0, 0);
    desktop_.mouse_event(up, 0, 0, 0, 0);
  }
  ScreenPoint OrePixel() {
    const RockState& rock = scene_.Model().Rocks()[0];
    return FindColor(
        scene_.Model(), Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1), OreRockColor);
  }

  sim::SimDesktop desktop_;
  PracticeScene scene_;
  Hdc dc_ = desktop_.GetDC(0);
};

TEST_F(SceneOnDesktop, ScreenReadsShowTheModelsPixels) {
  PracticeModel& model = scene_.Model();
  const ScreenPoint b = model.Buckle();
  EXPECT_EQ(Screen(b.x, b.y), BuckleColor);
  // Slot 27, the last: column 3 is 43 * 3 - 66 = 63 across, row 6 is 45 + 37 * 6 = 267 down, and
  // the point read lies 5 px above that. Six items leave it empty.
  EXPECT_EQ(Screen(b.x + 63, b.y + 262), EmptySlotColor);
  for (std::int32_t y = 0; y < ScreenHeightPx; y += 37)
    for (std::int32_t x = 0; x < ScreenWidthPx; x += 29)
      ASSERT_EQ(Screen(x, y), model.PixelAt(x, y)) << x << "," << y;
  // A point off the screen reads as CLR_INVALID, as with the Windows GetPixel.
  EXPECT_EQ(Screen(-1, 5), CLR_INVALID);
}

TEST_F(SceneOnDesktop, SyntheticClicksLandAtTheCursorAndMineInVirtualTime) {
  const ScreenPoint hit = OrePixel();
  Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, hit.x, hit.y);
  desktop_.Sleep(200);
  EXPECT_EQ(Screen(hit.x - 15, hit.y + 27), Cyan);
  const auto presses = Lines(scene_.Model(), "in", "mouse");
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_TRUE(presses[0].Has("right") && presses[0].Has("down"));
  EXPECT_EQ(presses[0].Int("x"), hit.x);
  EXPECT_EQ(presses[0].Int("y"), hit.y);

  Click(
      MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, hit.x - 15,
      hit.y + 27);  // at 200 ms: ore due at 1700
  // Slot 6 is column 2 of row 1: 43 * 2 - 66 = 20 across and 45 + 37 = 82 down from the buckle.
  const ScreenPoint slot6{scene_.Model().Buckle().x - 66 + 86, scene_.Model().Buckle().y + 45 + 37};
  // 200 + 1499 = 1699 ms, one short of the ore's due time; the single millisecond after it must
  // bring the ore to the model and to the screen.
  desktop_.Sleep(1499);
  EXPECT_EQ(Screen(slot6.x, slot6.y - 5), EmptySlotColor);
  desktop_.Sleep(1);
  EXPECT_NE(Screen(slot6.x, slot6.y - 5), EmptySlotColor);
  EXPECT_EQ(scene_.Model().SlotItem(6), Item::Ore);
  const auto ore = Lines(scene_.Model(), "game", "ore");
  ASSERT_EQ(ore.size(), 1u);
  EXPECT_EQ(ore[0].timeMs, 1700);
}

TEST_F(SceneOnDesktop, HeldLeftArrowTurnsTheCameraForExactlyTheHold) {
  // A copy of the point, not a reference to the rock, so it keeps the old place when the camera
  // turns.
  const ScreenPoint before = scene_.Model().Rocks()[0].center;
  desktop_.keybd_event(VK_LEFT, 0, 0, 0);
  desktop_.Sleep(255);
  desktop_.keybd_event(VK_LEFT, 0, KEYEVENTF_KEYUP, 0);
  const auto keys = Lines(scene_.Model(), "in", "key");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].Int("flags"), static_cast<int>(KEYEVENTF_KEYUP));
  const auto turns = Lines(scene_.Model(), "game", "camera");
  ASSERT_EQ(turns.size(), 1u);
  // Compared as text, so a hold logged with a fraction, such as 255.5, would fail.
  EXPECT_EQ(turns[0].fields.at("held"), "255");
  const ScreenPoint after = scene_.Model().Rocks()[0].center;
  EXPECT_NE(after, before);
  // The desktop's screen shows the rock where it now stands.
  const RockState& rock = scene_.Model().Rocks()[0];
  // Counted through the desktop rather than the model, around the rock's new centre; more than 50
  // pixels means the rock itself was redrawn there, not a stray dot.
  int orePixels = 0;
  const PixelRect r = Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1);
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) orePixels += Screen(x, y) == OreRockColor;
  EXPECT_GT(orePixels, 50);
}

// The mine's window on a desktop larger than the mine, dragged about: the picture goes with it,
// the desktop shows where it was, and input lands on the model at the window's place.
class MovedMine : public ::testing::Test {
 protected:
  static constexpr std::int32_t DesktopWidth = 1400, DesktopHeight = 900;
  MovedMine() : desktop_(DesktopWidth, DesktopHeight), scene_(SceneOnDesktop::Options()) {
    desktop_.SetScene(&scene_);
  }
  Colorref Screen(ScreenPoint p) { return desktop_.GetPixel(dc_, p.x, p.y); }

  sim::SimDesktop desktop_;
  PracticeScene scene_;
  Hdc dc_ = desktop_.GetDC(0);
};

// One drag of the window, both places being its top-left corner on the desktop. The name becomes
// part of the test's name, so it must be unique and keep to letters, digits and underscores.
struct MoveCase {
  const char* name;
  ScreenPoint openedAt;
  ScreenPoint movedTo;
};

class MovedMineTest : public MovedMine, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedMineTest, ShowsTheModelAtTheWindowsPlaceAndTheDesktopAroundIt) {
  const MoveCase& c = GetParam();
  MineWindow window(desktop_, scene_, c.openedAt);
  const ScreenPoint b = scene_.Model().Buckle();
  // A point of the model shows on the desktop at the window's corner plus that point.
  EXPECT_EQ(Screen({c.openedAt.x + b.x, c.openedAt.y + b.y}), BuckleColor);
  window.MoveTo(c.movedTo);

  // The window's place after the move, right and bottom edges excluded. It may reach past the
  // desktop: from (-50, 400) the loop below first meets the model at x = 50, and the buckle at
  // (888, 420) still shows at (838, 820).
  const PixelRect inside{
      c.movedTo.x, c.movedTo.y, c.movedTo.x + ScreenWidthPx, c.movedTo.y + ScreenHeightPx};
  EXPECT_EQ(desktop_.WindowFromPoint({c.movedTo.x + b.x, c.movedTo.y + b.y}), window.Handle());
  EXPECT_EQ(Screen({c.movedTo.x + b.x, c.movedTo.y + b.y}), BuckleColor);
  for (std::int32_t y = 0; y < DesktopHeight; y += 7) {
    for (std::int32_t x = 0; x < DesktopWidth; x += 11) {
      const Colorref seen = Screen({x, y});
      if (Contains(inside, {x, y})) {
        ASSERT_EQ(seen, scene_.Model().PixelAt(x - c.movedTo.x, y - c.movedTo.y)) << x << "," << y;
        // The mine's picture must not contain the desktop's colour, or the check outside the
        // window could not tell a leftover of the mine from bare desktop.
        ASSERT_NE(seen, DesktopColor) << x << "," << y;
      } else {
        // This takes in the strip the window has just left, which must show the desktop again.
        ASSERT_EQ(seen, DesktopColor) << x << "," << y;
      }
    }
  }
}

// The first two cases move by exactly one slot, 43 across and 37 down, forth and back; there a
// picture left behind would have its slots line up with the new ones.
INSTANTIATE_TEST_SUITE_P(
    Moves, MovedMineTest,
    ::testing::Values(
        MoveCase{"one_slot_and_one_row", {100, 60}, {143, 97}},
        MoveCase{"back_up_and_left", {200, 100}, {157, 63}},
        MoveCase{"odd_amounts", {0, 0}, {311, 7}},
        MoveCase{"partly_off_the_desktop", {100, 100}, {-50, 400}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(MovedMine, ClicksLandOnTheModelAtTheWindowsPlaceAndNotBesideIt) {
  MineWindow window(desktop_, scene_, {120, 80});
  // The corner is now at (163, 117), so the left click below falls at x = 158, just outside the
  // window.
  window.MoveBy(43, 37);
  // A right click on the bag where it now lies reaches the model at the bag's own point; a
  // click left of the window reaches the desktop, not the mine.
  const ScreenPoint b = window.OnScreen(scene_.Model().Buckle());
  desktop_.SetCursorPos(b.x, b.y);
  desktop_.mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  desktop_.mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  desktop_.SetCursorPos(window.Origin().x - 5, b.y);
  desktop_.mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  desktop_.mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  const auto presses = Lines(scene_.Model(), "in", "mouse");
  // Only the right button's press and release; the left click beside the window adds no line.
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_TRUE(presses[0].Has("right") && presses[0].Has("down"));
  // Logged in the model's own coordinates, with the window's place taken off.
  EXPECT_EQ(presses[0].Int("x"), scene_.Model().Buckle().x);
  EXPECT_EQ(presses[0].Int("y"), scene_.Model().Buckle().y);
}

}  // namespace
}  // namespace orv::practice
