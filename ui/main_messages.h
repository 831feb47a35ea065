// What the main window tells the user, each message with its title and buttons: the message of
// each failed Start check with the box the focus goes back to, the Step ONE instructions that
// begin a run, the Step TWO question of calibration, the stop notices, and the warnings shown at
// Load when the stop key is taken (by another program, or by another Orveler).
#pragma once

#include <cstdint>
#include <string_view>

#include "forms/form.h"
#include "ui/start_validation.h"

namespace orv {

// A modal message box: lines joined by CR LF; an empty title shows the application title.
struct MainMessage {
  std::string_view text;
  std::string_view title;
  std::uint32_t style;  // buttons and icon
};

struct StartRejection {
  MainMessage message;
  std::string_view focusBox;  // the text box the check read
};

// The message for a failed check; `failure` is not StartFailure::None.
const StartRejection& RejectionFor(StartFailure failure);

// Start: what to point at in calibration step one (OK only).
extern const MainMessage StepOneInstructions;
// Calibration step one: OK goes on to step two, Cancel back to the window.
extern const MainMessage StepTwoQuestion;
// CTRL+S, or the mouse pushed into a corner of the screen: the run is over.
extern const MainMessage StopNotice;
// The run stopped by itself because the game's window closed, or because another program's
// window lies over the game's inventory icon: its clicks would land on something else.
extern const MainMessage GameGoneNotice;
extern const MainMessage GameCoveredNotice;
// The game window was minimised, or changed its size (maximised, full screen, dragged): the
// calibrated points no longer lie on what they were.
extern const MainMessage GameMinimisedNotice;
extern const MainMessage GameResizedNotice;
// A key was due while another program's window had the keyboard: the key would go there.
extern const MainMessage KeyboardTakenNotice;
// The screen or the cursor could not be read for a while (a locked workstation).
extern const MainMessage ScreenUnreadableNotice;
// Runs that go nowhere: no rock mined for long, the bag never reading full, the ore staying.
extern const MainMessage NoRockMinedNotice;
extern const MainMessage NeverFullNotice;
extern const MainMessage OreNotDroppedNotice;
// Calibration: the point sampled lies on no game window (the bare desktop, one of Orveler's
// own), or the buckle on another window than the rock. The step waits for HOME again.
extern const MainMessage NoGameUnderRockMessage;
extern const MainMessage NoGameUnderBuckleMessage;
extern const MainMessage BuckleOnAnotherWindowMessage;
// Load, when another program holds CTRL+S: the key still stops the tool, but reaches that
// program too.
extern const MainMessage StopKeyTakenWarning;
// Load, when another program holds CTRL+S and the keyboard cannot be watched for it either:
// the other ways to stop a run.
extern const MainMessage StopKeyLostWarning;
// The same two when the program that holds CTRL+S is another Orveler that runs: the key then
// stops that one too, or only that one.
extern const MainMessage StopKeyTakenByOrvelerWarning;
extern const MainMessage StopKeyLostToOrvelerWarning;

// Shows the message over `owner` and waits for its answer (IDOK or IDCANCEL).
int ShowMessage(forms::Form* owner, const MainMessage& message);

}  // namespace orv
