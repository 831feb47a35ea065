// The inventory model: slot points and drop options from InvPt, and the full check on the last
// slot's pixel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/inventory.h"
#include "engine_fixture.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"

namespace orv::testing {
namespace {

// Checks the inventory geometry as offsets from the icon, and then the full check that reads one
// pixel near the last slot. The grid tests call the pure functions with this icon; the full-check
// tests calibrate main with a buckle worked back from the wanted pixel, paint that pixel and ask
// InventoryFull. The result rests on an exact colour match, so a difference of one in a single
// channel already means full.
constexpr ScreenPoint InventoryIcon{700, 300};

// Both offsets count from the icon, so a drop option can be compared without knowing its slot. For
// slot 20 the slot is at (-66, 230) and the option at (-89, 246), which makes the option's own
// offset (-23, 16).
struct SlotCase {
  std::int32_t slot;
  PixelOffset slotFromIcon;        // slot point - InvPt
  PixelOffset dropOptionFromIcon;  // slot point + drop-option offset - InvPt
};

// Every rule of the drop-option table and both ends of the grid.
constexpr SlotCase SlotCases[] = {
    {0, {-66, 45}, {-90, 86}},    {3, {63, 45}, {39, 86}},      {4, {-66, 82}, {-90, 123}},
    {19, {63, 193}, {39, 234}},   {20, {-66, 230}, {-89, 246}}, {23, {63, 230}, {40, 246}},
    {24, {-66, 267}, {-61, 248}}, {25, {-23, 267}, {-66, 239}}, {27, {63, 267}, {20, 239}},
};

// The options follow four rules: (-24, 41) from the slot for slots 0 to 19, (-23, 16) for 20 to
// 23, (5, -19) for 24, and (-43, -28) for the rest of the last row.
TEST(InventoryGrid, SlotPointsAndDropOptionsFromTheIcon) {
  for (const SlotCase& c : SlotCases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    const ScreenPoint slot = SlotPoint(InventoryIcon, c.slot);
    EXPECT_EQ(
        slot,
        (ScreenPoint{InventoryIcon.x + c.slotFromIcon.dx, InventoryIcon.y + c.slotFromIcon.dy}));
    const PixelOffset option = DropOptionOffset(SlotRow(c.slot), SlotColumn(c.slot));
    EXPECT_EQ(
        (PixelOffset{slot.x + option.dx - InventoryIcon.x, slot.y + option.dy - InventoryIcon.y}),
        c.dropOptionFromIcon);
  }
}

TEST(InventoryGrid, FullCheckPointSitsFivePixelsAboveTheLastSlotPoint) {
  EXPECT_EQ(FullCheckOffset, (PixelOffset{63, 262}));
  EXPECT_EQ(
      SlotOffset(LastInventorySlot), (PixelOffset{FullCheckOffset.dx, FullCheckOffset.dy + 5}));
}

struct FullCheckCase {
  const char* what;
  Colorref emptyColor;
  Colorref pixel;  // painted at the full-check point (unless it lies off the screen)
  bool offScreen;
  bool expected;  // full
};
void PrintTo(const FullCheckCase& c, std::ostream* os) { *os << c.what; }

class InventoryFullTest : public EngineTest, public ::testing::WithParamInterface<FullCheckCase> {};

TEST_P(InventoryFullTest, ReportsFullUnlessThePixelMatchesExactly) {
  const FullCheckCase& c = GetParam();
  // The buckle is the point minus FullCheckOffset: (763, 562) less (63, 262) gives (700, 300). The
  // negative x of the other point is off a screen of any size.
  const ScreenPoint fullCheck = c.offScreen ? ScreenPoint{-5, 900} : ScreenPoint{763, 562};
  const ScreenPoint buckle{fullCheck.x - FullCheckOffset.dx, fullCheck.y - FullCheckOffset.dy};
  Calibrate(*main, {.buckle = buckle, .emptyColor = c.emptyColor, .screenDC = GetDC(0)});
  ASSERT_EQ(FullCheckPoint(*main), fullCheck);
  if (!c.offScreen) sim.Screen().Set(fullCheck.x, fullCheck.y, c.pixel);
  // Pixel reads are logged only from here, after calibration and painting, so the count below
  // covers InventoryFull alone.
  sim.SetLogOptions({.pixelReads = true});
  sim.ClearLog();

  EXPECT_EQ(main->InventoryFull(), c.expected);
  // One read, at the full-check point.
  EXPECT_EQ(CountCalls(sim, "GetPixel"), 1u);
  EXPECT_EQ(CountCalls(sim, "CaptureScreen"), 0u);
  const std::string read = sim.Calls({"GetPixel"}).at(0);
  EXPECT_NE(
      read.find(std::to_string(fullCheck.x) + ", " + std::to_string(fullCheck.y)),
      std::string::npos)
      << read;
}

constexpr Colorref Empty = Rgb(62, 53, 41);

// GetPixel gives CLR_INVALID off the screen. That differs from a real empty colour, so the
// inventory reads full, but it equals an empty colour that was itself sampled as CLR_INVALID, so
// then it does not.
INSTANTIATE_TEST_SUITE_P(
    Colours, InventoryFullTest,
    ::testing::Values(
        FullCheckCase{"exact", Empty, Empty, false, false},
        FullCheckCase{"red", Empty, Rgb(63, 53, 41), false, true},
        FullCheckCase{"green", Empty, Rgb(62, 52, 41), false, true},
        FullCheckCase{"blue", Empty, Rgb(62, 53, 42), false, true},
        FullCheckCase{"unreadable now", Empty, 0, true, true},
        FullCheckCase{"unreadable at calibration too", CLR_INVALID, 0, true, false}),
    [](const auto& info) {
      // Test names may not contain spaces, so "unreadable now" becomes "unreadable_now".
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace orv::testing
