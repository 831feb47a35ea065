// Which sessions orveler warns about and which it cannot start in, and the warning at start-up:
// a box of its own before the terms window, which comes once the user presses OK.
#include <gtest/gtest.h>

#include "app/x11_session.h"
#include "program_fixture.h"

namespace orv::testing {
namespace {

// A warning needs two things at once: a non-empty DISPLAY, and a sign of Wayland in either
// WAYLAND_DISPLAY or the session type. An empty variable counts as unset, so {":0", "", "x11"}
// gives no warning, and neither does an empty DISPLAY beside "wayland-0".
TEST(SessionWarning, OnlyAWaylandSessionThatOffersAnXDisplayIsWarnedAbout) {
  struct Case {
    const char* what;
    SessionEnvironment session;
    bool warned;
  };
  const Case cases[] = {
      {"an X11 session", {":0", nullptr, "x11"}, false},
      {"an X display and no session type", {":0", nullptr, nullptr}, false},
      {"XWayland, WAYLAND_DISPLAY set", {":0", "wayland-0", nullptr}, true},
      {"XWayland, the session type says wayland", {":0", nullptr, "wayland"}, true},
      {"XWayland, both", {":1", "wayland-1", "wayland"}, true},
      {"an empty WAYLAND_DISPLAY", {":0", "", "x11"}, false},
      {"Wayland without an X display", {nullptr, "wayland-0", "wayland"}, false},
      {"an empty DISPLAY under Wayland", {"", "wayland-0", "wayland"}, false},
  };
  for (const Case& c : cases) {
    const std::string warning = WaylandSessionWarning(c.session);
    // Only emptiness is compared here, since an empty string means no warning; the next test
    // checks the wording.
    EXPECT_EQ(!warning.empty(), c.warned) << c.what;
  }
}

// What XWayland gives and does not give, each said in the box.
TEST(SessionWarning, TheWarningSaysWhatWorksUnderXWaylandAndWhatDoesNot) {
  const std::string warning = WaylandSessionWarning({":0", "wayland-0", "wayland"});
  // The fragments include the line breaks and indents of the box, so wrapping the message
  // differently fails this test even when the words stay the same.
  const char* said[] = {
      "can play a game that runs under\r\nXWayland",
      "Keep Wayland windows off the game",
      "CTRL+S stops it only while the game (or another X window) has the\r\n  keyboard",
      "bind \"orveler --stop\" to a\r\n  key of the desktop",
      "bindsym Ctrl+Shift+s exec orveler --stop",
      "fail-safe corner works only where an X window lies under the\r\n  pointer",
      "main window may stay over the game after Start: move it aside",
      "GNOME and KDE may ask once",
  };
  for (const char* text : said) EXPECT_NE(warning.find(text), std::string::npos) << text;
  // This sentence must be absent: under XWayland a game can be played, so the warning must not say
  // it is out of reach.
  EXPECT_EQ(warning.find("cannot see or play the game"), std::string::npos) << warning;
}

TEST(SessionWarning, WithoutAnXDisplayTheProgramDoesNotStartAndSaysWhy) {
  struct Case {
    const char* what;
    SessionEnvironment session;
    // Passed in as a plain value, so a DISPLAY that is set but does not open can be tested without
    // an X server.
    bool displayOpens;
    const char* reason;  // empty: it starts
  };
  const Case cases[] = {
      {"XWayland's display", {":0", "wayland-0", "wayland"}, true, ""},
      {"a display that does not open", {":0", nullptr, nullptr}, false, "\":0\" (DISPLAY) cannot"},
      {"Wayland only", {nullptr, "wayland-0", "wayland"}, false, "WAYLAND_DISPLAY is set"},
      {"a Wayland session type only",
       {nullptr, nullptr, "wayland"},
       false,
       "XDG_SESSION_TYPE is wayland"},
      {"no session", {nullptr, nullptr, "tty"}, false, "DISPLAY is not set (no graphical"},
  };
  for (const Case& c : cases) {
    const std::string message = NoX11DisplayMessage(c.session, c.displayOpens);
    // The starting case needs its own branch: find("") matches at position 0 of every string, so
    // the search below would pass whatever the message said.
    if (c.reason[0] == '\0') {
      EXPECT_EQ(message, "") << c.what;
      continue;
    }
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("X11"), std::string::npos) << c.what;
  }
}

using SessionWarningAtStartTest = ProgramTest;

TEST_F(SessionWarningAtStartTest, TheWarningComesAloneBeforeTheTermsWindowAndOkGoesOn) {
  // Starts as true so that the test also fails if no box ever opens and the policy never runs.
  bool termsShownBehindTheBox = true;
  sim.SetMessageBoxPolicy([&](const sim::MessageBoxRecord&) {
    termsShownBehindTheBox = Intro().IsLoaded() && Intro().Visible();
    return sim::MessageBoxAnswer{IDOK, 2000};
  });
  program->Start(WaylandSessionWarning({":0", "wayland-0", nullptr}));
  sim.RunFor(100);

  // ASSERT stops the test here, because front() on an empty list is undefined.
  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes().front();
  EXPECT_FALSE(termsShownBehindTheBox);
  // Owner 0 means the box has no parent window; the terms window is not yet shown when it opens.
  EXPECT_EQ(box.owner, 0u);
  EXPECT_EQ(box.title, "Orveler");
  EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(box.text, WaylandSessionWarning({":0", "wayland-0", nullptr}));
  EXPECT_EQ(box.result, IDOK);
  EXPECT_TRUE(Intro().Visible());
  EXPECT_FALSE(Main().IsLoaded());
}

TEST_F(SessionWarningAtStartTest, AnX11SessionStartsWithTheTermsWindowAndNoBox) {
  // For this session the warning is an empty string, and Start must then open no box at all.
  program->Start(WaylandSessionWarning({":0", nullptr, "x11"}));
  sim.RunFor(100);
  EXPECT_TRUE(sim.MessageBoxes().empty());
  EXPECT_TRUE(Intro().Visible());
}

}  // namespace
}  // namespace orv::testing
