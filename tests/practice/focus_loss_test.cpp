// The mine losing the keyboard focus, as when CTRL+S brings Orveler's notice up while Ctrl is
// still down: every key held counts as released then, logged as the key-up a game would never
// hear, and the Left arrow's hold turns the camera up to that moment.
#include <gtest/gtest.h>

#include <cstdio>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::Lines;
using testing::LogLine;
using testing::Us;

constexpr std::uint8_t VkControl = 0x11;
constexpr std::uint8_t VkS = 0x53;

// The key lines after the start, as "t vk up|down flags [why]".
std::vector<std::string> KeyLines(const PracticeModel& model) {
  std::vector<std::string> keys;
  for (const LogLine& line : Lines(model, "in", "key")) {
    char text[64];
    std::snprintf(
        text, sizeof text, "%g %s %s %s", line.timeMs, line.fields.at("vk").c_str(),
        line.words.back().c_str(), line.fields.at("flags").c_str());
    const auto why = line.fields.find("why");
    keys.push_back(std::string(text) + (why != line.fields.end() ? " " + why->second : ""));
  }
  return keys;
}

TEST(FocusLoss, KeysStillHeldAreReleasedOnceWithTheirPressFlags) {
  PracticeModel model{PracticeOptions{}};
  model.Key(VkControl, true, 0, Us(100));
  model.Key(VkS, true, 0, Us(150));
  model.Key(VkS, false, KEYEVENTF_KEYUP, Us(200));  // released before the focus goes
  model.Key(VK_LEFT, true, KEYEVENTF_EXTENDEDKEY, Us(300));
  model.Key(VK_LEFT, true, KEYEVENTF_EXTENDEDKEY, Us(330));  // auto-repeat
  model.FocusLost(Us(400));
  model.FocusLost(Us(500));  // nothing held any more

  const std::vector<std::string> expected = {
      "100 17 down 0",          "150 83 down 0", "200 83 up 2",
      "300 37 down 1",          "330 37 down 1", "400 17 up 2 focus-lost",
      "400 37 up 3 focus-lost",
  };
  EXPECT_EQ(KeyLines(model), expected);
}

TEST(FocusLoss, TheLeftArrowTurnsTheCameraForAsLongAsItWasHeldHere) {
  PracticeModel model{PracticeOptions{}};
  model.Key(VK_LEFT, true, KEYEVENTF_EXTENDEDKEY, Us(1000));
  model.FocusLost(Us(1100));
  // 0.09 degrees a millisecond for 100 ms; the key-up that arrives elsewhere turns nothing more.
  model.Key(VK_LEFT, false, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, Us(1300));
  EXPECT_NEAR(model.Stats().cameraDegrees, 9.0, 1e-9);
  ASSERT_EQ(Lines(model, "game", "camera").size(), 1u);
}

TEST(FocusLoss, WithNoKeyHeldNothingIsLogged) {
  PracticeModel model{PracticeOptions{}};
  model.Key(VkControl, true, 0, Us(100));
  model.Key(VkControl, false, KEYEVENTF_KEYUP, Us(120));
  const std::size_t linesBefore = model.LogLines().size();
  model.FocusLost(Us(200));
  EXPECT_EQ(model.LogLines().size(), linesBefore);
}

}  // namespace
}  // namespace orv::practice
