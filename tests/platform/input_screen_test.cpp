// Input and screen on the simulated desktop: the async key state, the hot key, synthetic
// clicks at the cursor, pixel reads and captures, and how the log writes it all.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/sim/scene.h"
#include "platform/windows_api.h"
#include "sim_fixture.h"

namespace orv::testing {
namespace {

using forms::Form;

// A scene that writes down the input it hears, with the virtual time in ms.
class RecordingScene : public sim::Scene {
 public:
  std::vector<std::string> heard;
  // Times are cut to whole milliseconds, and any button other than the left is written as "right".
  void OnMouseButton(
      sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) override {
    heard.push_back(
        std::string(button == sim::MouseButton::Left ? "left" : "right") +
        (down ? " down" : " up") + " at " + std::to_string(at.x) + "," + std::to_string(at.y) +
        " t=" + std::to_string(nowUs / 1000));
  }
  // The third argument is ignored, so the expected texts depend only on the key, its direction and
  // the time.
  void OnKey(std::uint8_t vk, bool down, std::uint32_t, std::uint64_t nowUs) override {
    heard.push_back(
        "key " + std::to_string(vk) + (down ? " down" : " up") +
        " t=" + std::to_string(nowUs / 1000));
  }
};

// Puts the recording scene behind the simulated desktop for the length of a test, so a test can
// tell input that reached the scene from input taken by a hot key.
class InputTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    sim.SetScene(&scene);
  }
  // The scene is a member of this class and is destroyed before the base's members, so the desktop
  // must let go of its pointer first.
  void TearDown() override {
    sim.SetScene(nullptr);
    SimTest::TearDown();
  }
  RecordingScene scene;
};

// As a signed 16-bit value the top bit means "held now" and makes the number negative; the lowest
// bit means "pressed since the last query". 0x8001 is therefore -32767 and 0x8000 is -32768, as
// the log prints them.
constexpr std::int16_t DownAndPressed = static_cast<std::int16_t>(0x8001);
constexpr std::int16_t Down = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t PressedOnly = 1;

// Each query uses up the pressed bit but leaves the held bit alone, so the order and the number of
// queries are part of what is tested.
TEST_F(InputTest, AsyncKeyStateReadsHeldKeysEveryTimeAndAPressOnce) {
  sim.UserKeyDown(VK_HOME);
  EXPECT_EQ(GetAsyncKeyState(VK_HOME), DownAndPressed);
  EXPECT_LT(GetAsyncKeyState(VK_HOME), 0);  // still held: negative as a 16-bit value
  EXPECT_EQ(GetAsyncKeyState(VK_HOME), Down);
  sim.UserKeyUp(VK_HOME);
  EXPECT_EQ(GetAsyncKeyState(VK_HOME), 0);

  // Pressed and released between two queries: seen once, by the next query only.
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  // Moves virtual time past the scripted press at 150 ms; without it the next query would come
  // before the press.
  Sleep(200);
  EXPECT_EQ(GetAsyncKeyState(VK_HOME), PressedOnly);
  EXPECT_EQ(GetAsyncKeyState(VK_HOME), 0);
  // Synthetic keys count the same.
  keybd_event(VK_LEFT, 0, 0, 0);
  // The key is up again before the query, so only the pressed bit is left to see.
  keybd_event(VK_LEFT, 0, KEYEVENTF_KEYUP, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LEFT), PressedOnly);
  // Only the answers that say something are logged.
  EXPECT_EQ(
      sim.Calls({"GetAsyncKeyState"}),
      (std::vector<std::string>{
          "GetAsyncKeyState(36) = -32767", "GetAsyncKeyState(36) = -32768",
          "GetAsyncKeyState(36) = -32768", "GetAsyncKeyState(36) = 1",
          "GetAsyncKeyState(37) = 1"}));
}

// The modifiers must match exactly: a hot key for CTRL alone does not fire while SHIFT is held as
// well.
TEST_F(InputTest, CtrlSFiresTheHotKeyAndCtrlShiftSDoesNot) {
  Form form(ProbeDesign);
  const Hwnd window = form.hWnd();
  ASSERT_EQ(RegisterHotKey(window, 0, MOD_CONTROL, VK_S), 1);
  // A different id does not help, because the key combination itself is already taken.
  EXPECT_EQ(RegisterHotKey(window, 1, MOD_CONTROL, VK_S), 0);  // the same keys twice

  sim.UserPressCtrlS();
  sim.UserKeyDown(VK_CONTROL);
  sim.UserKeyDown(VK_SHIFT);
  sim.UserPressKey(VK_S);
  sim.UserKeyUp(VK_SHIFT);
  sim.UserKeyUp(VK_CONTROL);
  // Gives the window's loop a chance to deliver the hot key message, which is not there for the
  // test to read until it has been dispatched.
  sim.RunUntil(10);

  std::vector<sim::SimDesktop::DeliveredMessage> hotKeys;
  for (const auto& message : sim.DeliveredMessages()) {
    if (message.msg == WM_HOTKEY) hotKeys.push_back(message);
  }
  ASSERT_EQ(hotKeys.size(), 1u);
  EXPECT_EQ(hotKeys[0].window, window);
  EXPECT_EQ(hotKeys[0].wParam, 0u);
  // The low word holds the modifiers and the high word the key: 2 + 83 * 65536 = 5439490.
  EXPECT_EQ(hotKeys[0].lParam, static_cast<LParam>(MOD_CONTROL | (std::uint32_t{VK_S} << 16)));
  // The CTRL+S press went to the hot key, not to the game; with SHIFT it went to the game.
  EXPECT_EQ(
      scene.heard,
      (std::vector<std::string>{
          "key 17 down t=0", "key 83 up t=0", "key 17 up t=0", "key 17 down t=0", "key 16 down t=0",
          "key 83 down t=0", "key 83 up t=0", "key 16 up t=0", "key 17 up t=0"}));

  EXPECT_EQ(UnregisterHotKey(window, 0), 1);
  EXPECT_FALSE(sim.IsHotKeyRegistered(window, 0));
  // The id is free after the first call, so a second one reports failure.
  EXPECT_EQ(UnregisterHotKey(window, 0), 0);
}

TEST_F(InputTest, HotKeyHeldByAnotherProgramCannotBeRegistered) {
  Form form(ProbeDesign);
  sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
  EXPECT_EQ(RegisterHotKey(form.hWnd(), 0, MOD_CONTROL, VK_S), 0);
  EXPECT_FALSE(sim.IsHotKeyRegistered(form.hWnd(), 0));
  // CTRL+SHIFT+S is another combination than the held CTRL+S. Id 0 can be used here because the
  // failed attempt above did not occupy it.
  EXPECT_EQ(RegisterHotKey(form.hWnd(), 0, MOD_CONTROL | MOD_SHIFT, VK_S), 1);
  sim.ReleaseForeignHotKey(MOD_CONTROL, VK_S);
  // Works as soon as the other program lets go, with a new id since 0 now belongs to CTRL+SHIFT+S.
  EXPECT_EQ(RegisterHotKey(form.hWnd(), 1, MOD_CONTROL, VK_S), 1);
  // The numbers are the window handle, the id, the modifiers (2 for CTRL, 6 for CTRL with SHIFT)
  // and the key, 83 for S. The refused attempt is logged too, with its 0.
  EXPECT_EQ(
      sim.Calls({"RegisterHotKey"}),
      (std::vector<std::string>{
          "RegisterHotKey(65552, 0, 2, 83) = 0", "RegisterHotKey(65552, 0, 6, 83) = 1",
          "RegisterHotKey(65552, 1, 2, 83) = 1"}));
}

// Watching differs from registering: it succeeds although another program holds the keys, and that
// program still receives each press.
TEST_F(InputTest, AWatchedHotKeyReachesItsWindowAndStillGoesToItsOwner) {
  Form form(ProbeDesign);
  const Hwnd window = form.hWnd();
  sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
  ASSERT_EQ(WatchHotKey(window, 0, MOD_CONTROL, VK_S), 1);
  EXPECT_EQ(WatchHotKey(window, 0, MOD_CONTROL, VK_S), 0);  // the same id twice
  EXPECT_TRUE(sim.IsHotKeyWatched(window, 0));

  // One plain CTRL+S and then one with SHIFT. Only the first may count, both for the watching
  // window and for the owner.
  sim.UserPressCtrlS();
  sim.UserKeyDown(VK_CONTROL);
  sim.UserKeyDown(VK_SHIFT);
  sim.UserPressKey(VK_S);
  sim.UserKeyUp(VK_SHIFT);
  sim.UserKeyUp(VK_CONTROL);
  sim.RunUntil(10);

  std::vector<sim::SimDesktop::DeliveredMessage> hotKeys;
  for (const auto& message : sim.DeliveredMessages()) {
    if (message.msg == WM_HOTKEY) hotKeys.push_back(message);
  }
  ASSERT_EQ(hotKeys.size(), 1u);
  EXPECT_EQ(hotKeys[0].window, window);
  EXPECT_EQ(hotKeys[0].wParam, 0u);
  EXPECT_EQ(hotKeys[0].lParam, static_cast<LParam>(MOD_CONTROL | (std::uint32_t{VK_S} << 16)));
  EXPECT_EQ(sim.ForeignHotKeyPresses(MOD_CONTROL, VK_S), 1);

  EXPECT_EQ(UnwatchHotKey(window, 0), 1);
  EXPECT_FALSE(sim.IsHotKeyWatched(window, 0));
  EXPECT_EQ(UnwatchHotKey(window, 0), 0);
  // With the watch gone the owner's count still rises to 2, while the window gets no further
  // message.
  sim.UserPressCtrlS();
  sim.RunUntil(20);
  EXPECT_EQ(sim.ForeignHotKeyPresses(MOD_CONTROL, VK_S), 2);
  std::size_t hotKeysAfter = 0;
  // Counts over the whole history of delivered messages, so the expected 1 is the message from
  // before the watch ended.
  for (const auto& message : sim.DeliveredMessages()) hotKeysAfter += message.msg == WM_HOTKEY;
  EXPECT_EQ(hotKeysAfter, 1u);
}

TEST_F(InputTest, ClicksLandAtTheCursorAndSleepRunsTheScriptOnTime) {
  // The button events below carry no position of their own; they land wherever the cursor is at
  // that moment.
  SetCursorPos(101, 100);
  mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  sim.At(50, [](sim::SimDesktop& s) { s.UserMoveCursor(7, 9); });
  Sleep(200);
  // Both flags in one call give two events, the press first and then the release. They land at 7,9
  // because the script moved the cursor during the sleep.
  mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  SetCursorPos(5000, -20);  // the cursor stays on the screen
  ScreenPoint at;
  GetCursorPos(&at);
  // The screen is 1024 by 768, so x = 5000 is held at 1023 and y = -20 at 0.
  EXPECT_EQ(at, (ScreenPoint{1023, 0}));

  EXPECT_EQ(
      scene.heard, (std::vector<std::string>{
                       "right down at 101,100 t=0", "right up at 101,100 t=0",
                       "left down at 7,9 t=200", "left up at 7,9 t=200"}));
  ASSERT_GE(sim.Log().size(), 3u);
  EXPECT_EQ(sim.Log()[0].ToString(), "t=0 SetCursorPos(101, 100)");
  // Sleep is logged when it begins, so it stands before the cursor move that happened during it.
  // The last entry keeps the position asked for, not the limited one.
  EXPECT_EQ(
      sim.Calls({"Sleep", "UserMoveCursor", "SetCursorPos"}),
      (std::vector<std::string>{
          "SetCursorPos(101, 100)", "Sleep(200)", "UserMoveCursor(7, 9)",
          "SetCursorPos(5000, -20)"}));
  EXPECT_EQ(sim.Script().size(), 1u);
  EXPECT_TRUE(sim.Script()[0].ran);
  EXPECT_EQ(sim.Script()[0].ranUs, 50'000u);
}

// A click that arrives during Sleep waits in the queue. The handler runs only when DoEvents
// dispatches it, so code that sleeps is not interrupted by its own window's events.
TEST_F(InputTest, SleepDispatchesNothing) {
  int clicks = 0;
  struct Clicks : Form {
    int& count;
    Clicks(int& c) : Form(ProbeDesign), count(c) {}
    void ControlClick(const forms::Control&) override { ++count; }
  } clicking(clicks);
  clicking.Show();
  sim.At(10, [&](sim::SimDesktop& s) { s.UserClick(clicking.hWnd(), "Command1"); });
  Sleep(100);
  EXPECT_EQ(clicks, 0);
  forms::DoEvents();
  EXPECT_EQ(clicks, 1);
  // The clock still shows the end of the sleep: dispatching the waiting click took no virtual
  // time.
  EXPECT_EQ(sim.NowMs(), 100u);
}

TEST(LogEntryText, MillisecondsWithFractionsOnlyWhenNeeded) {
  struct Case {
    std::uint64_t timeUs;
    const char* text;
  };
  // A fraction has three digits, zeros included: 20 us is 0.020 ms. The last row, an hour and one
  // microsecond, shows that long times lose no digits.
  const Case cases[] = {
      {0, "t=0 X()"},
      {200'000, "t=200 X()"},
      {20, "t=0.020 X()"},
      {1'500, "t=1.500 X()"},
      {3'600'000'001, "t=3600000.001 X()"}};
  for (const Case& c : cases) EXPECT_EQ((sim::LogEntry{c.timeUs, "X()"}.ToString()), c.text);
}

using ScreenTest = SimTest;

TEST_F(ScreenTest, PixelsOffTheScreenOrThroughAReleasedContextAreInvalid) {
  sim.Screen().Set(0, 0, Rgb(1, 2, 3));
  sim.Screen().Set(1023, 767, Rgb(4, 5, 6));
  const Hdc dc = GetDC(0);
  const Hdc other = GetDC(0);
  // Every GetDC hands out a handle of its own, so releasing one must leave the other usable.
  EXPECT_NE(dc, other);
  EXPECT_EQ(sim.LiveDeviceContexts(), 2);
  EXPECT_EQ(GetPixel(dc, 0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, 1023, 767), Rgb(4, 5, 6));
  struct Off {
    std::int32_t x, y;
  };
  // One pixel beyond each of the four edges, and one point far outside.
  for (const Off& p : {Off{-1, 0}, Off{0, -1}, Off{1024, 0}, Off{0, 768}, Off{-100000, 100000}}) {
    EXPECT_EQ(GetPixel(dc, p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
  }
  EXPECT_EQ(ReleaseDC(0, other), 1);
  EXPECT_EQ(ReleaseDC(0, other), 0);
  EXPECT_EQ(GetPixel(other, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(0xBAD, 0, 0), CLR_INVALID);
  EXPECT_EQ(sim.LiveDeviceContexts(), 1);
}

TEST_F(ScreenTest, CaptureEqualsGetPixelEverywhereIncludingOffTheScreen) {
  // The colour is made from the coordinates, so a capture shifted by a pixel or with its rows
  // mixed up would differ from GetPixel.
  for (std::int32_t y = 0; y < 768; y += 7) {
    for (std::int32_t x = 0; x < 1024; x += 3) {
      sim.Screen().Set(x, y, Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9));
    }
  }
  const Hdc dc = GetDC(0);
  // One capture reused, as the search reuses its copy: what an earlier capture left in it must
  // not show through where a later one reaches off the screen.
  const PixelRect rects[] = {
      {300, 200, 340, 230}, {-5, -4, 12, 9}, {1015, 760, 1030, 775}, {10, 10, 10, 20}};
  ScreenCapture capture;
  for (const PixelRect& rect : rects) {
    CaptureScreen(dc, rect, capture);
    ASSERT_EQ(capture.rect, rect);
    // Right and bottom are exclusive: the first rectangle gives 40 * 30 = 1200 pixels, and the
    // last, with equal left and right, gives none.
    ASSERT_EQ(capture.pixels.size(), static_cast<std::size_t>(rect.Width() * rect.Height()));
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
      for (std::int32_t x = rect.left; x < rect.right; ++x) {
        ASSERT_EQ(capture.At(x, y), GetPixel(dc, x, y)) << x << "," << y;
      }
    }
  }
  ReleaseDC(0, dc);
  ScreenCapture stale;
  CaptureScreen(dc, rects[0], stale);
  // The context was released above, so even a point well inside the screen and the rectangle reads
  // as invalid.
  EXPECT_EQ(stale.At(310, 210), CLR_INVALID);
}

TEST_F(ScreenTest, SavesTheScreenAsA24BitBmp) {
  sim.Screen().Fill({0, 0, 2, 1}, Rgb(255, 0, 0));
  const std::string path = ::testing::TempDir() + "orveler_sim_screen.bmp";
  ASSERT_TRUE(sim.SaveScreenBmp(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Enough for the 54 header bytes and the first few pixels; the file's full length is measured
  // separately by seeking to its end.
  std::vector<unsigned char> bytes(64);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
  // 14 bytes of file header and 40 of info header, then 768 rows of 3072 bytes. BMP rows are
  // padded to a multiple of 4, which 3072 already is, so no padding is added.
  EXPECT_EQ(size, 54 + 1024 * 3 * 768);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
}

}  // namespace
}  // namespace orv::testing
