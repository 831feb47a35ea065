// The help window opened from HELP!: one page at a time, the page buttons and their limits,
// and what closing and reopening does to the page.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "ui/help_pages.h"

namespace orv::testing {
namespace {

class HelpWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    OpenMainWindow();
  }

  void OpenHelp() { Click(Main(), "Command2"); }

  // The one page frame shown (-1 when none or several are).
  int VisiblePage() {
    int shown = -1;
    for (std::int16_t page = 0; page < HelpPageCount; ++page) {
      if (!sim.ControlVisible(Help().hWnd(), "HF", page)) continue;
      if (shown != -1) return -1;
      shown = page;
    }
    return shown;
  }

  void ExpectPage(int page) {
    EXPECT_EQ(Help().CurrentPage, page);
    EXPECT_EQ(VisiblePage(), page);
    EXPECT_EQ(sim.ControlText(Help().hWnd(), "pL"), "PAGE " + std::to_string(page + 1));
  }
};

TEST_F(HelpWindowTest, OpensOnPageOneWithOnlyItsFrameShown) {
  OpenHelp();
  ASSERT_TRUE(Help().Visible());
  ExpectPage(0);
  EXPECT_EQ(sim.ControlText(Help().hWnd(), "Text1", 0), HelpPageTexts[0]);
}

TEST_F(HelpWindowTest, TurnsThePagesUpToFourAndBackToOne) {
  OpenHelp();
  for (int page = 1; page <= 3; ++page) {
    Click(Help(), "Command1");
    SCOPED_TRACE("after Next Page > to page " + std::to_string(page + 1));
    ExpectPage(page);
  }
  Click(Help(), "Command1");
  ExpectPage(3);  // "Next Page >" on page 4 does nothing

  for (int page = 2; page >= 0; --page) {
    Click(Help(), "Command2");
    SCOPED_TRACE("after < Last Page to page " + std::to_string(page + 1));
    ExpectPage(page);
  }
  Click(Help(), "Command2");
  ExpectPage(0);  // "< Last Page" on page 1 does nothing
}

TEST_F(HelpWindowTest, KeepsItsPageWhenHelpIsPressedAgainWhileOpen) {
  OpenHelp();
  Click(Help(), "Command1");
  Click(Help(), "Command1");

  OpenHelp();

  EXPECT_TRUE(Help().Visible());
  ExpectPage(2);
}

TEST_F(HelpWindowTest, ForgetsItsPageWhenClosed) {
  OpenHelp();
  Click(Help(), "Command1");
  Click(Help(), "Command1");
  sim.UserClose(Help().hWnd());
  sim.RunFor(1);
  ASSERT_FALSE(Help().IsLoaded());
  EXPECT_FALSE(sim.ProgramEnded()) << "the terms and main windows keep the program loaded";

  OpenHelp();

  ExpectPage(0);
}

TEST_F(HelpWindowTest, TouchesNothingOfARun) {
  Main().Subtimer2.SetEnabled(true);
  OpenHelp();
  Click(Help(), "Command1");
  EXPECT_TRUE(Main().Subtimer2.Enabled());
  EXPECT_FALSE(
      Main().Subtimer1.Enabled() || Main().MainTimer1.Enabled() || Main().MainTimer2.Enabled());
  EXPECT_TRUE(sim.MessageBoxes().empty());
}

}  // namespace
}  // namespace orv::testing
