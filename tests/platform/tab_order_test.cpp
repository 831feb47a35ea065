// Where Tab and SHIFT+Tab take the focus: stops in tabIndex order (equal ones in design order),
// round at both ends, controls without a tabIndex or that cannot take the focus skipped.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/design.h"
#include "platform/tab_order.h"

namespace orv::forms {
namespace {

// Designed out of tab order on purpose: position 0 is the last stop, 3 and 4 share a tabIndex.
constexpr std::array<ControlDesign, 6> Controls{{
    {.name = "Last", .kind = ControlKind::Button, .tabIndex = 5},
    {.name = "Caption", .kind = ControlKind::Label},  // no tabIndex: never a stop
    {.name = "First", .kind = ControlKind::TextBox, .tabIndex = 0},
    {.name = "TieA", .kind = ControlKind::TextBox, .tabIndex = 2},
    {.name = "TieB", .kind = ControlKind::TextBox, .tabIndex = 2},
    {.name = "Hidden", .kind = ControlKind::Button, .tabIndex = 1},
}};
constexpr FormDesign Design{.name = "tabs", .caption = "Tabs", .controls = Controls};

int IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < Controls.size(); ++i)
    if (Controls[i].name == name) return static_cast<int>(i);
  return NoControl;
}

// Every control can take the focus except "Hidden", as a host would say of a hidden one.
bool ShownOnly(std::size_t index) { return Controls[index].name != "Hidden"; }
bool NoneShown(std::size_t) { return false; }

TEST(TabOrderTest, WalksTheStopsByTabIndexRoundAtBothEnds) {
  struct Case {
    std::string_view from;  // empty: the focus is on no control of the window
    TabMove move;
    std::string_view to;
  };
  const Case cases[] = {
      {"", TabMove::First, "First"},
      {"TieB", TabMove::First, "First"},
      {"First", TabMove::Next, "TieA"},  // "Hidden" (tabIndex 1) cannot take the focus
      {"TieA", TabMove::Next, "TieB"},   // equal tabIndex: the one designed first comes first
      {"TieB", TabMove::Next, "Last"},
      {"Last", TabMove::Next, "First"},  // round past the end
      {"First", TabMove::Previous, "Last"},
      {"TieA", TabMove::Previous, "First"},
      {"Last", TabMove::Previous, "TieB"},
      {"Caption", TabMove::Next, "First"},  // from a control that is no stop
      {"Caption", TabMove::Previous, "Last"},
      {"", TabMove::Next, "First"},
      {"", TabMove::Previous, "Last"},
  };
  for (const Case& c : cases) {
    const int from = c.from.empty() ? NoControl : IndexOf(c.from);
    EXPECT_EQ(TabStop(Design, ShownOnly, from, c.move), IndexOf(c.to))
        << "from " << (c.from.empty() ? "nothing" : c.from) << ", move "
        << static_cast<int>(c.move);
  }
}

TEST(TabOrderTest, NoStopWhenNoControlCanTakeTheFocus) {
  for (TabMove move : {TabMove::First, TabMove::Next, TabMove::Previous})
    EXPECT_EQ(TabStop(Design, NoneShown, IndexOf("First"), move), NoControl);
}

TEST(TabOrderTest, AStopHasATabIndexAndCanTakeTheFocus) {
  EXPECT_TRUE(IsTabStop(Design, ShownOnly, static_cast<std::size_t>(IndexOf("TieA"))));
  EXPECT_FALSE(IsTabStop(Design, ShownOnly, static_cast<std::size_t>(IndexOf("Caption"))));
  EXPECT_FALSE(IsTabStop(Design, ShownOnly, static_cast<std::size_t>(IndexOf("Hidden"))));
}

}  // namespace
}  // namespace orv::forms
