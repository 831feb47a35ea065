// The forms runtime's windows on the simulated desktop: load, show, close, units, window
// state, focus, clicks and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"
#include "sim_fixture.h"

namespace orv::testing {
namespace {

using forms::Control;
using forms::Form;
using forms::WindowState;

// A window that tells what happened to it.
class ProbeForm : public Form {
 public:
  // Both references are kept, not copied, so the desktop and the event list must outlive the
  // window; each test declares its list before its windows for that reason.
  ProbeForm(
      sim::SimDesktop& desktop, std::vector<std::string>& events,
      const forms::FormDesign& design = ProbeDesign)
      : Form(design), desktop_(desktop), events_(events) {}
  // Handed to the runtime at every unload request: 0 lets the window go, 1 keeps it open.
  int cancelUnload = 0;

 protected:
  // Notes whether the window was already on the screen while loading, so one string proves both
  // that the load ran and that it came before the show.
  void Form_Load() override {
    events_.push_back(
        std::string("load ") + std::string(Design().name) +
        (desktop_.IsFormWindowVisible(hWnd()) ? " visible" : " hidden"));
  }
  // The event is written before the answer is given, so a refused close leaves an "unload" entry
  // just as a granted one does.
  void Form_Unload(int& cancel) override {
    events_.push_back("unload " + std::string(Design().name));
    cancel = cancelUnload;
  }
  void ControlClick(const Control& control) override {
    events_.push_back("click " + std::string(control.Design().name));
  }

 private:
  sim::SimDesktop& desktop_;
  std::vector<std::string>& events_;
};

constexpr forms::FormDesign OtherDesign{.name = "other", .caption = "Other window", .controls = {}};

using FormsTest = SimTest;

// The list is compared as a whole, so a second load from the repeated Show, the control access or
// the Hide and Show would fail the test.
TEST_F(FormsTest, LoadRunsOnceOnFirstUseBeforeTheWindowIsShown) {
  std::vector<std::string> events;
  ProbeForm form(sim, events);
  EXPECT_TRUE(events.empty());
  form.Show();
  form.Show();
  form.Ctl("Text1").SetText("x");
  form.Hide();
  form.Show();
  EXPECT_EQ(events, std::vector<std::string>{"load probe hidden"});
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(sim.FindWindowByCaption("Probe window"), form.hWnd());
}

// Closes at 100 (refused), 200 and 300 ms of virtual time. The program must survive the first
// window's end, because the second is still loaded, and finish only when that one goes too.
TEST_F(FormsTest, CloseBoxUnloadsAndTheProgramEndsWithTheLastWindow) {
  std::vector<std::string> events;
  ProbeForm first(sim, events);
  ProbeForm second(sim, events, OtherDesign);
  first.Show();
  second.Show();
  // Taken while both windows are loaded, because the scripted closes and the check that the first
  // window is gone need the handles later.
  const Hwnd firstWindow = first.hWnd();
  const Hwnd secondWindow = second.hWnd();
  // Does nothing when it fires; it is here to show that unloading its window switches it off.
  forms::Timer timer(second, "Timer1", 100, [] {});
  timer.SetEnabled(true);

  second.cancelUnload = 1;
  sim.At(100, [&](sim::SimDesktop& s) { s.UserClose(secondWindow); });  // refused
  sim.At(200, [&](sim::SimDesktop& s) { s.UserClose(firstWindow); });
  // Stops between the second close and the third, so the state with just one window left can be
  // checked.
  sim.RunUntil(250);
  EXPECT_FALSE(sim.WindowExists(firstWindow));
  EXPECT_FALSE(first.IsLoaded());
  EXPECT_TRUE(second.IsLoaded());
  EXPECT_FALSE(sim.ProgramEnded());

  second.cancelUnload = 0;
  sim.At(300, [&](sim::SimDesktop& s) { s.UserClose(secondWindow); });
  sim.RunUntil(1000);
  // "unload other" stands here twice: the refused request at 100 ms and the granted one at 300 ms.
  EXPECT_EQ(
      events, (std::vector<std::string>{
                  "load probe hidden", "load other hidden", "unload other", "unload probe",
                  "unload other"}));
  EXPECT_TRUE(sim.ProgramEnded());
  // The run was allowed to go on to 1000 ms but stops at the moment the program ends.
  EXPECT_EQ(sim.NowMs(), 300u);
  EXPECT_FALSE(timer.Enabled());
  // Once ended, nothing runs any more.
  sim.At(400, [&](sim::SimDesktop& s) { s.UserMoveCursor(1, 1); });
  sim.RunUntil(2000);
  EXPECT_EQ(sim.NowMs(), 300u);
  EXPECT_EQ(sim.Calls({"EndProgram"}).size(), 1u);
}

TEST_F(FormsTest, ButtonClicksReachTheWindowAsItsEvents) {
  std::vector<std::string> events;
  ProbeForm form(sim, events);
  form.Show();
  sim.At(50, [&](sim::SimDesktop& s) { s.UserClick(form.hWnd(), "Command1"); });
  sim.RunUntil(100);
  EXPECT_EQ(events.back(), "click Command1");
  ASSERT_FALSE(sim.DeliveredMessages().empty());
  EXPECT_EQ(sim.DeliveredMessages().back().msg, WM_COMMAND);
  // A control name the design lacks is an error in the test script, and it throws rather than
  // passing as a click that did nothing.
  EXPECT_THROW(sim.UserClick(form.hWnd(), "Command9"), std::invalid_argument);
}

TEST_F(FormsTest, MinimisesWithoutAMinimiseButtonAndRestores) {
  // Guards the premise: if the shared design gained a minimise button, the test would no longer
  // show what its name says.
  ASSERT_FALSE(ProbeDesign.minButton);
  Form form(ProbeDesign);
  form.Show();
  form.SetWindowState(WindowState::Minimized);
  EXPECT_EQ(form.WindowState(), WindowState::Minimized);
  EXPECT_TRUE(form.Visible());
  // Restoring from outside also brings the focus back to the window, which the last check relies
  // on.
  sim.UserRestore(form.hWnd());
  EXPECT_EQ(form.WindowState(), WindowState::Normal);
  EXPECT_EQ(sim.FocusedWindow(), form.hWnd());
}

TEST_F(FormsTest, OuterPlaceAndSizeInTwips) {
  Form form(ProbeDesign);
  // Client area (150, 120) px, 200 x 100 px, in a frame of 3 px with a 19 px caption.
  EXPECT_EQ(form.Left(), (150 - 3) * 15.0f);
  // The frame and caption lie above the client area: 120 - 22 = 98 px, times 15 twips per pixel is
  // 1470.
  EXPECT_EQ(form.Top(), (120 - 3 - 19) * 15.0f);
  EXPECT_EQ(form.Width(), (200 + 6) * 15.0f);
  EXPECT_EQ(form.Height(), (100 + 6 + 19) * 15.0f);

  struct MoveCase {
    float left, top, width, height;                  // asked for
    float leftBack, topBack, widthBack, heightBack;  // read back: whole pixels
  };
  // Row two shows rounding with ties to even: 99.5 px becomes 100 (1500 twips), 301.5 becomes 302
  // (4530) and 202.5 becomes 202 (3030). Row three shows that a place left of the screen and a
  // size of one pixel are taken as asked.
  const MoveCase cases[] = {
      {3000, 1500, 4500, 3000, 3000, 1500, 4500, 3000},
      {3007, 1492.5f, 4522.5f, 3037.5f, 3000, 1500, 4530, 3030},  // 200.47, 99.5, 301.5, 202.5 px
      {-600, 0, 15, 15, -600, 0, 15, 15},
  };
  for (const MoveCase& c : cases) {
    form.Move(c.left, c.top, c.width, c.height);
    EXPECT_EQ(form.Left(), c.leftBack) << c.left;
    EXPECT_EQ(form.Top(), c.topBack) << c.top;
    EXPECT_EQ(form.Width(), c.widthBack) << c.width;
    EXPECT_EQ(form.Height(), c.heightBack) << c.height;
  }
}

TEST_F(FormsTest, ShowFocusesTheFirstTabStopAndControlsKeepTheirState) {
  Form form(ProbeDesign);
  form.Show();
  // Text1 has tab index 0; Command1 1; Text2 2 but is hidden.
  EXPECT_EQ(sim.FocusedControl(form.hWnd()), form.Ctl("Text1").Id());
  form.Ctl("Command1").SetFocus();
  EXPECT_EQ(sim.FocusedControl(form.hWnd()), form.Ctl("Command1").Id());

  EXPECT_EQ(sim.ControlText(form.hWnd(), "Text1"), "7");
  EXPECT_EQ(form.Ctl("Label1").Text(), "Probe");
  // Typing replaces the whole text: the "7" from the design is gone, not extended to "712".
  sim.UserType(form.hWnd(), "Text1", "12");
  EXPECT_EQ(form.Ctl("Text1").Text(), "12");
  form.Ctl("Label1").SetCaption("Line 1\r\nLine 2");
  EXPECT_EQ(sim.ControlText(form.hWnd(), "Label1"), "Line 1\r\nLine 2");
  EXPECT_FALSE(sim.ControlVisible(form.hWnd(), "Text2"));
  form.Ctl("Text2").SetVisible(true);
  EXPECT_TRUE(sim.ControlVisible(form.hWnd(), "Text2"));
}

TEST_F(FormsTest, MessageBoxWithoutTitleCarriesTheApplicationTitle) {
  Form form(ProbeDesign);
  form.Show();
  // Applies to both boxes below. The answer is handed back as given, even for the first box, whose
  // style has no Cancel button.
  sim.AnswerMessageBoxes(IDCANCEL, 250);
  EXPECT_EQ(forms::MsgBox(&form, "Bad\r\nnumber", MB_OK | MB_ICONERROR), IDCANCEL);
  EXPECT_EQ(forms::MsgBox(nullptr, "Go", MB_OKCANCEL | MB_ICONINFORMATION, "Step"), IDCANCEL);
  ASSERT_EQ(sim.MessageBoxes().size(), 2u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes()[0];
  EXPECT_EQ(box.title, "Orveler");
  EXPECT_EQ(box.text, "Bad\r\nnumber");
  EXPECT_EQ(box.owner, form.hWnd());
  EXPECT_EQ(box.style, MB_OK | MB_ICONERROR);
  EXPECT_EQ(box.openedUs, 0u);
  EXPECT_EQ(box.closedUs, 250'000u);
  EXPECT_EQ(box.depth, 1);
  EXPECT_EQ(sim.MessageBoxes()[1].title, "Step");
  // A box without an owner window is recorded with owner 0.
  EXPECT_EQ(sim.MessageBoxes()[1].owner, 0u);
  // Styles are logged as numbers: 16 is MB_OK (0) with MB_ICONERROR (16), and 65 is MB_OKCANCEL
  // (1) with MB_ICONINFORMATION (64). Line breaks are logged as escapes.
  EXPECT_EQ(
      sim.Calls({"MessageBox"}),
      (std::vector<std::string>{
          "MessageBox(\"Bad\\r\\nnumber\", \"Orveler\", 16)", "MessageBox(\"Go\", \"Step\", 65)"}));
}

// The outer box opens at 0 and its answer is due at 1000 ms. The timer fires at 300 inside its
// loop and opens the inner box, which is answered at 300 + 1000 = 1300.
TEST_F(FormsTest, MessageBoxOpenedInsideAnotherIsNestedOneDeeper) {
  Form form(ProbeDesign);
  forms::Timer timer(form, "Timer1", 300, [&] {
    timer.SetEnabled(false);
    forms::MsgBox(&form, "inner", MB_OK);
  });
  timer.SetEnabled(true);
  sim.AnswerMessageBoxes(IDOK, 1000);
  forms::MsgBox(&form, "outer", MB_OK);
  // Records stand in the order of opening, so index 0 is the outer box and index 1 the inner one.
  ASSERT_EQ(sim.MessageBoxes().size(), 2u);
  EXPECT_EQ(sim.MessageBoxes()[1].depth, 2);
  EXPECT_EQ(sim.MessageBoxes()[1].closedUs, 1300'000u);
  // The outer one's answer came while the inner one was open: it closes right after it.
  EXPECT_EQ(sim.MessageBoxes()[0].closedUs, 1300'000u);
}

// Two boxes open, one inside the other, and a handler inside the inner one closes them: both
// leave the screen at once, the handler goes on to its end (a box shown now is the only one on
// the screen), and then each MsgBox returns what its close box would have given.
TEST_F(FormsTest, ClosingTheOpenBoxesEndsEachAsItsCloseBoxWouldOnceControlIsBack) {
  Form form(ProbeDesign);
  // Far later than anything below: if closing the boxes failed to end their loops, the clock would
  // run to 5000 ms or beyond instead of 800.
  sim.AnswerMessageBoxes(IDOK, 5000);
  int innerAnswer = 0;
  // Starts at -1, a count that cannot occur, so a handler that never ran is not mistaken for an
  // empty screen.
  int boxesOnScreenAfterClosing = -1;
  int boxesOnScreenUnderTheLastBox = -1;
  forms::Timer asking(form, "Timer1", 100, [&] {
    asking.SetEnabled(false);
    innerAnswer = forms::MsgBox(&form, "inner", MB_OK);
  });
  forms::Timer closing(form, "Subtimer1", 300, [&] {
    closing.SetEnabled(false);
    forms::CloseMsgBoxes();
    boxesOnScreenAfterClosing = sim.OpenMessageBoxCount();
    // Replaces the 5000 ms answers for the box shown next. The policy is asked before that box
    // itself is counted, hence the expected 0.
    sim.SetMessageBoxPolicy([&](const sim::MessageBoxRecord&) {
      boxesOnScreenUnderTheLastBox = sim.OpenMessageBoxCount();
      return sim::MessageBoxAnswer{IDOK, 500};
    });
    forms::MsgBox(&form, "after", MB_OK);
  });
  asking.SetEnabled(true);
  closing.SetEnabled(true);
  const int outerAnswer = forms::MsgBox(&form, "outer", MB_OKCANCEL);

  EXPECT_EQ(boxesOnScreenAfterClosing, 0);
  EXPECT_EQ(boxesOnScreenUnderTheLastBox, 0);
  // A box with a Cancel button closes as Cancel, and one with only OK closes as OK.
  EXPECT_EQ(outerAnswer, IDCANCEL);
  EXPECT_EQ(innerAnswer, IDOK);
  ASSERT_EQ(sim.MessageBoxes().size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(sim.MessageBoxes()[i].text);
    EXPECT_TRUE(sim.MessageBoxes()[i].closedByProgram);
    EXPECT_EQ(sim.MessageBoxes()[i].closedUs, 300'000u);
  }
  EXPECT_FALSE(sim.MessageBoxes()[2].closedByProgram);
  // Depth counts the MsgBox calls still waiting to return, not the boxes on the screen: outer and
  // inner are closed but have not returned yet.
  EXPECT_EQ(sim.MessageBoxes()[2].depth, 3);
  // The loops ended as soon as the last box had been answered, not at their own answers.
  EXPECT_EQ(sim.NowMs(), 800u);
  EXPECT_EQ(sim.OpenMessageBoxCount(), 0);
}

TEST_F(FormsTest, ClosingTheLastWindowWhileABoxIsOpenEndsTheProgramInsideTheBox) {
  std::vector<std::string> events;
  ProbeForm form(sim, events);
  form.Show();
  const Hwnd window = form.hWnd();
  bool resumed = false;
  forms::Timer timer(form, "Subtimer1", 100, [&] {
    forms::MsgBox(&form, "Waiting", MB_OK);
    resumed = true;  // never: the program ended inside the box
  });
  timer.SetEnabled(true);
  // Runs from inside the box's own loop, since the timer's handler has been waiting there since
  // 100 ms.
  sim.At(400, [&](sim::SimDesktop& s) { s.UserClose(window); });
  sim.RunUntil(5000);

  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(resumed);
  EXPECT_EQ(sim.NowMs(), 400u);
  // The timer is never switched off and its 100 ms pass again before the close, yet there is one
  // box: the handler is not entered anew while it waits.
  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  EXPECT_EQ(sim.MessageBoxes()[0].closedUs, 400'000u);
  // No button was chosen, so the result is 0 and not one of the button ids.
  EXPECT_EQ(sim.MessageBoxes()[0].result, 0);
  EXPECT_EQ(sim.OpenMessageBoxCount(), 0);
  EXPECT_EQ(events.back(), "unload probe");
}

}  // namespace
}  // namespace orv::testing
