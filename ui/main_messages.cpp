/*
 * Turns the main window's outcomes into message boxes: constant texts with titles and styles, and
 * two functions that work on them. A StartFailure from ValidateStart goes through RejectionFor,
 * which yields the message to show and the box whose value failed; ShowMessage then displays that
 * message, or one of the shared ones, and hands back the button pressed. The four rejections are
 * private here and reached through RejectionFor, while the other messages are used by name through
 * the header.
 */
#include "ui/main_messages.h"

#include <stdexcept>

#include "forms/runtime.h"
#include "platform/win_types.h"
#include "ui/main_design.h"

namespace orv {
namespace {

constexpr std::uint32_t RejectionStyle = MB_OK | MB_ICONERROR;

// The 14 in this text is a literal and has to follow MaxPickaxes by hand. An entry of 14 passes;
// 14.5 brings up this message.
constexpr StartRejection TooManyPicks{
    {"You have selected too many pickaxes, you will find that you will not level fast\r\n"
     "enough with more than half your inventory full of picks. Please use between 1\r\n"
     "and 14 picks.",
     "Too many picks", RejectionStyle},
    PickaxesBox};

constexpr StartRejection TooFewPicks{
    {"You need to select at least one pickaxe. You cannot wield the picks.", "Too few picks",
     RejectionStyle},
    PickaxesBox};

constexpr StartRejection TooManyClicksPerSecond{
    {"You have selected to many clicks per second. You must understand that Runescape\r\n"
     "is likely to crash if you do too many clicks per second. If you have a fast computer\r\n"
     "you will find that 9 is more than enough.",
     "Too many clicks per second", RejectionStyle},
    ClicksPerSecondBox};

// The fields are filled by position (text, title, style), so the empty braces must stay to hold
// the title's place; without them the style would be taken for the title and not compile.
constexpr StartRejection TooFewClicksPerSecond{
    {"You have selected less than one clicks per second. I don't know how you expect\r\n"
     "that to work. Please select a number between one and nine.",
     {},
     RejectionStyle},
    ClicksPerSecondBox};

}  // namespace

// MsgBox takes the style before the title, the reverse of their order in MainMessage. The answer
// matters for StepTwoQuestion, the one message with a Cancel button.
int ShowMessage(forms::Form* owner, const MainMessage& message) {
  return forms::MsgBox(owner, message.text, message.style, message.title);
}

// The reference returned is to a constant that lives as long as the program, so it may be kept.
// The switch has no default, which lets a compiler warn when a new StartFailure has no case here.
const StartRejection& RejectionFor(StartFailure failure) {
  switch (failure) {
    case StartFailure::TooManyPicks: return TooManyPicks;
    case StartFailure::TooFewPicks: return TooFewPicks;
    case StartFailure::TooManyClicksPerSecond: return TooManyClicksPerSecond;
    case StartFailure::TooFewClicksPerSecond: return TooFewClicksPerSecond;
    case StartFailure::None: break;
  }
  // Reached for None, and for a value outside the enumeration: there is no rejection to refer to,
  // so the call is treated as a caller's error.
  throw std::invalid_argument("RejectionFor: the checks passed");
}

// A const at namespace scope is local to its file by default in C++. The extern declarations in
// the included header give this message and those below external linkage, so a new shared message
// needs one there too.
const MainMessage StepOneInstructions{
    "Please open Runescape if it's not already open (Its recommended that you use the\r\n"
    "official Runescape client. When you have logged in, put your picks in your inv \r\n"
    "(MAKE SURE YOUR INV IS EMPTY OTHER THAN PICKS) and found a nice\r\n"
    "quiet spot to orvel: Hover your mouse over the most common (usually \r\n"
    "brightest) color of that type of rock and press HOME on your keyboard.\r\n"
    "NOTE: DO NOT MOVE THE CLIENT AFTER THIS POINT!",
    "Tessik's ORVELER: Step ONE", MB_OK | MB_ICONINFORMATION};

// OK and Cancel make this a question: ShowMessage returns IDOK or IDCANCEL, and the caller has to
// branch on it.
const MainMessage StepTwoQuestion{
    "If you think you stuffed up that last bit, click cancel to go back to the orveler\r\n"
    "otherwise hover your mouse over the inventory icon's bag buckle and press HOME\r\n"
    "HOME again. After this the Orveler will start working. Pres CTRL + S to stop.",
    "Tessik's ORVELER: Step TWO", MB_OKCANCEL | MB_ICONINFORMATION};

const MainMessage StopNotice{"Orveling stopped.", "Tessik's orveler", MB_OK | MB_ICONINFORMATION};

const MainMessage GameGoneNotice{
    "Orveling stopped: the game window is gone.", "Tessik's orveler", MB_OK | MB_ICONINFORMATION};

const MainMessage GameCoveredNotice{
    "Orveling stopped: another window covers the game.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage GameMinimisedNotice{
    "Orveling stopped: the game window was minimised.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage GameResizedNotice{
    "Orveling stopped: the game window changed size.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage KeyboardTakenNotice{
    "Orveling stopped: another program has the keyboard.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage ScreenUnreadableNotice{
    "Orveling stopped: the screen cannot be read (is it locked?).", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage NoRockMinedNotice{
    "Orveling stopped: no rock was mined for 20 minutes.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

// The first two literals join into one line, with no CR LF between them; the space after "Start"
// keeps the words apart.
const MainMessage NeverFullNotice{
    "Orveling stopped: the inventory never reads as full; empty the last slot and press Start "
    "again.",
    "Tessik's orveler", MB_OK | MB_ICONINFORMATION};

const MainMessage OreNotDroppedNotice{
    "Orveling stopped: the ore is not being dropped.", "Tessik's orveler",
    MB_OK | MB_ICONINFORMATION};

const MainMessage NoGameUnderRockMessage{
    "Orveler cannot find the game under the rock: point at a rock in the game's window and\r\n"
    "press HOME again, or press Start again.",
    "Orveler", MB_OK | MB_ICONEXCLAMATION};

const MainMessage NoGameUnderBuckleMessage{
    "Orveler cannot find the game under the buckle: point at the game's inventory and press\r\n"
    "HOME again, or press Start again.",
    "Orveler", MB_OK | MB_ICONEXCLAMATION};

// Differs from NoGameUnderBuckleMessage in that a window was found under the buckle, but not the
// one the rock was sampled in.
const MainMessage BuckleOnAnotherWindowMessage{
    "The buckle lies on another window than the rock: point at the inventory of the game whose\r\n"
    "rock you sampled and press HOME again, or press Start again.",
    "Orveler", MB_OK | MB_ICONEXCLAMATION};

const MainMessage StopKeyTakenWarning{
    "CTRL+S is also taken by another program. Orveler still stops on CTRL+S, but the key\r\n"
    "reaches that program too.\r\n"
    "Pushing the mouse into a corner of the screen also stops Orveler,\r\n"
    "and closing the Orveler window always stops it at once.",
    "Orveler", MB_OK | MB_ICONERROR};

// Unlike StopKeyTakenWarning, this one must not promise that CTRL+S works, so it lists just the
// mouse and closing the window.
const MainMessage StopKeyLostWarning{
    "CTRL+S is already taken by another program, so it cannot stop the Orveler.\r\n"
    "To stop the Orveler during a run, push the mouse into a corner of the screen, or restore\r\n"
    "the Orveler window from the taskbar and close it: closing the Orveler window stops it at "
    "once.",
    "Orveler", MB_OK | MB_ICONERROR};

const MainMessage StopKeyTakenByOrvelerWarning{
    "CTRL+S is also taken: another Orveler is running and holds it. This Orveler still stops on\r\n"
    "CTRL+S, but the key stops the other Orveler too.\r\n"
    "Pushing the mouse into a corner of the screen also stops Orveler,\r\n"
    "and closing the Orveler window always stops it at once.",
    "Orveler", MB_OK | MB_ICONERROR};

const MainMessage StopKeyLostToOrvelerWarning{
    "CTRL+S is already taken: another Orveler is running and holds it, so it cannot stop this "
    "Orveler.\r\n"
    "To stop this Orveler during a run, push the mouse into a corner of the screen, or restore\r\n"
    "its window from the taskbar and close it: closing the Orveler window stops it at once.",
    "Orveler", MB_OK | MB_ICONERROR};

}  // namespace orv
