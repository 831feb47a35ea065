// Start-up: the terms window first and alone; "I Agree" hides it for good and opens the main
// window once, loaded before it is shown; "Quit" and the close box end the program.
#include <gtest/gtest.h>

#include "forms/form.h"
#include "program_fixture.h"
#include "ui/intro_form.h"
#include "ui/intro_notice.h"

namespace orv::testing {
namespace {

using StartupTest = ProgramTest;

TEST_F(StartupTest, ShowsOnlyTheTermsWindowWithItsNotice) {
  program->Start();
  sim.RunFor(100);

  EXPECT_TRUE(Intro().Visible());
  EXPECT_EQ(sim.ControlText(Intro().hWnd(), "Text1"), IntroNotice);
  EXPECT_EQ(sim.FocusedControl(Intro().hWnd()), Intro().Ctl("Text1").Id());
  EXPECT_FALSE(Main().IsLoaded());
  EXPECT_FALSE(Help().IsLoaded());
  EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(StartupTest, IAgreeOpensTheMainWindowAndHidesTheTermsForGood) {
  program->Start();
  Click(Intro(), "Command1");

  EXPECT_TRUE(Main().Visible());
  EXPECT_EQ(Main().WindowState(), forms::WindowState::Normal);
  EXPECT_TRUE(sim.IsHotKeyRegistered(Main().hWnd(), 0)) << "main's Load ran";
  EXPECT_FALSE(Intro().Visible());
  EXPECT_TRUE(Intro().IsLoaded());

  // The help window opened and closed, and a stop that brings main back, leave it hidden.
  Click(Main(), "Command2");
  sim.UserClose(Help().hWnd());
  sim.RunFor(1);
  sim.UserPressCtrlS();
  sim.RunFor(2000);
  EXPECT_FALSE(Intro().Visible());
  EXPECT_TRUE(Main().Visible());
  EXPECT_FALSE(sim.ProgramEnded());
}

TEST_F(StartupTest, QuitEndsTheProgramWithoutTheMainWindow) {
  program->Start();
  Click(Intro(), "Command2", 100);

  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(Main().IsLoaded());
}

TEST_F(StartupTest, TheTermsCloseBoxEndsTheProgramWithoutTheMainWindow) {
  program->Start();
  sim.UserClose(Intro().hWnd());
  sim.RunFor(100);

  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(Intro().IsLoaded());
  EXPECT_FALSE(Main().IsLoaded());
}

// "I Agree" with a stand-in main window that notes what it sees when its Load runs.
class LoadRecorder : public forms::Form {
 public:
  explicit LoadRecorder(const forms::FormDesign& design) : forms::Form(design) {}
  int loads = 0;
  bool visibleAtLoad = true;
  bool termsVisibleAtLoad = true;
  forms::Form* terms = nullptr;

 protected:
  void Form_Load() override {
    ++loads;
    visibleAtLoad = Visible();
    termsVisibleAtLoad = terms->Visible();
  }
};

TEST(IntroForm, HidesItselfThenLoadsAndShowsTheMainWindowOnce) {
  sim::SimDesktop desktop;
  SetPlatform(&desktop, &desktop);
  {
    const forms::FormDesign design{
        .name = "main",
        .caption = "stand-in",
        .clientWidthTw = 1500,
        .clientHeightTw = 1500,
        .controls = {}};
    LoadRecorder mainWindow(design);
    IntroForm intro(mainWindow);
    mainWindow.terms = &intro;
    intro.Show();

    desktop.UserClick(intro.hWnd(), "Command1");
    desktop.RunFor(100);

    EXPECT_EQ(mainWindow.loads, 1);
    EXPECT_FALSE(mainWindow.visibleAtLoad) << "Load runs before the window is shown";
    EXPECT_FALSE(mainWindow.termsVisibleAtLoad) << "the terms window is hidden first";
    EXPECT_TRUE(mainWindow.Visible());
    EXPECT_FALSE(intro.Visible());
  }
  SetPlatform(nullptr, nullptr);
}

}  // namespace
}  // namespace orv::testing
