#include "ui/start_messages.h"

#include <stdexcept>

namespace orv {
namespace {

constexpr std::string_view PickaxesBox = "Text2";
constexpr std::string_view ClicksPerSecondBox = "Text3";

constexpr StartRejection TooManyPicks{
    "You have selected too many pickaxes, you will find that you will not level fast\r\n"
    "enough with more than half your inventory full of picks. Please use between 1\r\n"
    "and 14 picks.",
    "Too many picks", PickaxesBox};

constexpr StartRejection TooFewPicks{
    "You need to select at least one pickaxe. You cannot wield the picks.", "Too few picks",
    PickaxesBox};

constexpr StartRejection TooManyClicksPerSecond{
    "You have selected to many clicks per second. You must understand that Runescape\r\n"
    "is likely to crash if you do too many clicks per second. If you have a fast computer\r\n"
    "you will find that 9 is more than enough.",
    "Too many clicks per second", ClicksPerSecondBox};

constexpr StartRejection TooFewClicksPerSecond{
    "You have selected less than one clicks per second. I don't know how you expect\r\n"
    "that to work. Please select a number between one and nine.",
    {}, ClicksPerSecondBox};

}  // namespace

const StartRejection& RejectionFor(StartFailure failure) {
  switch (failure) {
    case StartFailure::TooManyPicks: return TooManyPicks;
    case StartFailure::TooFewPicks: return TooFewPicks;
    case StartFailure::TooManyClicksPerSecond: return TooManyClicksPerSecond;
    case StartFailure::TooFewClicksPerSecond: return TooFewClicksPerSecond;
    case StartFailure::None: break;
  }
  throw std::invalid_argument("RejectionFor: the checks passed");
}

const std::string_view StepOneText =
    "Please open Runescape if it's not already open (Its recommended that you use the\r\n"
    "official Runescape client. When you have logged in, put your picks in your inv \r\n"
    "(MAKE SURE YOUR INV IS EMPTY OTHER THAN PICKS) and found a nice\r\n"
    "quiet spot to orvel: Hover your mouse over the most common (usually \r\n"
    "brightest) color of that type of rock and press HOME on your keyboard.\r\n"
    "NOTE: DO NOT MOVE THE CLIENT AFTER THIS POINT!";

const std::string_view StepOneTitle = "Tessik's ORVELER: Step ONE";

}  // namespace orv
