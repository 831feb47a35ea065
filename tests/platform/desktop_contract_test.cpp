// The desktop contract (desktop_contract.h) on the simulated desktop, with another program's
// window painted and watching input and a window of the program's own; and on the stub
// desktop, for the cases that need no screen and no windows.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop_contract.h"
#include "forms/form.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/stub/stub_desktop.h"
#include "sim_fixture.h"

namespace orv::testing {

// A case as a failing test names it.
void PrintTo(const DesktopContractCase& c, std::ostream* out) { *out << c.name; }

namespace {

constexpr PixelRect OtherWindow{300, 200, 500, 340};
constexpr Colorref OtherWindowColor = Rgb(0x12, 0xC8, 0x34);
constexpr Colorref Background = Rgb(0x20, 0x40, 0x60);

// Another program's window: one colour, and whatever input lands on it written down.
class PaintedWindow : public sim::Scene {
 public:
  std::vector<SeenInput> seen;

  void OnMouseButton(sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t) override {
    if (!Inside(at)) return;
    using Kind = SeenInput::Kind;
    const Kind kind = button == sim::MouseButton::Left ? (down ? Kind::LeftDown : Kind::LeftUp)
                                                       : (down ? Kind::RightDown : Kind::RightUp);
    seen.push_back({.kind = kind, .at = at});
  }
  void OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t) override {
    seen.push_back(
        {.kind = down ? SeenInput::Kind::KeyDown : SeenInput::Kind::KeyUp,
         .vk = vk,
         .extended = (flags & KEYEVENTF_EXTENDEDKEY) != 0});
  }
  void AdvanceTo(std::uint64_t, sim::Framebuffer& screen) override {
    if (painted_) return;  // it never changes
    painted_ = true;
    screen.Fill({0, 0, screen.Width(), screen.Height()}, Background);
    screen.Fill(OtherWindow, OtherWindowColor);
  }

 private:
  static bool Inside(ScreenPoint p) {
    return p.x >= OtherWindow.left && p.y >= OtherWindow.top && p.x < OtherWindow.right &&
           p.y < OtherWindow.bottom;
  }
  bool painted_ = false;
};

// The program's own window: its form notes every hot-key event it hears.
class OwnForm : public forms::Form {
 public:
  OwnForm() : Form(ProbeDesign) {}
  std::vector<int> TakeHotKeys() { return std::exchange(hotKeys_, {}); }

 protected:
  void HotKey(int id) override { hotKeys_.push_back(id); }

 private:
  std::vector<int> hotKeys_;
};

class SimDesktopContract : public SimTest,
                           public ::testing::WithParamInterface<DesktopContractCase> {};

TEST_P(SimDesktopContract, Holds) {
  PaintedWindow other;
  sim.SetScene(&other);
  OwnForm own;
  own.Show();
  DesktopContractStage stage{
      .desktop = sim,
      .screen = {0, 0, 1024, 768},
      .painted = OtherWindow,
      .paintedColor = OtherWindowColor,
      .settle = [this](std::uint32_t ms) { sim.RunFor(ms); },
      .takeSeenInput = [&other] { return std::exchange(other.seen, {}); },
      .ownWindow = own.hWnd(),
      .takeHotKeys = [&own] { return own.TakeHotKeys(); }};
  ASSERT_TRUE(StageOffers(stage, GetParam().needs));
  const std::optional<std::string> wrong = GetParam().run(stage);
  EXPECT_FALSE(wrong.has_value()) << GetParam().name << ": " << wrong.value_or("");
  sim.SetScene(nullptr);
}

// A case's name as a test's: its words joined by underscores.
std::string CaseName(const ::testing::TestParamInfo<DesktopContractCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCase, SimDesktopContract, ::testing::ValuesIn(DesktopContractCases()), CaseName);

// The stub has no painted window, none watching input and none of its own: those cases are left
// out, and every other one holds.
TEST(StubDesktopContract, HoldsWhereItCanRun) {
  stub::StubDesktop stub;
  DesktopContractStage stage{
      .desktop = stub,
      .screen = {0, 0, stub::StubDesktop::ScreenWidthPx, stub::StubDesktop::ScreenHeightPx},
      .painted = std::nullopt,
      .paintedColor = 0,
      .settle = [](std::uint32_t) {},
      .takeSeenInput = {},
      .ownWindow = 0,
      .takeHotKeys = {}};
  int ran = 0, left = 0;
  RunDesktopContract(
      stage,
      [&](const char* name, const std::optional<std::string>& wrong) {
        ++ran;
        EXPECT_FALSE(wrong.has_value()) << name << ": " << wrong.value_or("");
      },
      [&](const char*) { ++left; });
  EXPECT_GT(ran, 0);
  EXPECT_EQ(ran + left, static_cast<int>(DesktopContractCases().size()));
}

}  // namespace
}  // namespace orv::testing
