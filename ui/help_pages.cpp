/*
 * Holds the wording of the guide as compile-time strings and gathers them in the table from which
 * the help window's design takes its texts by page index. Each page is a single literal, because
 * the compiler joins neighbouring pieces. A line ends only where CR LF is written, so a source
 * line without it runs on into the next.
 */
#include "ui/help_pages.h"

namespace orv {
namespace {

// The author's address and where the game client is downloaded from.
#define ORV_AUTHOR_ADDRESS "tessik@example.com"
// Has to be a macro that expands to a bare string literal: SetupPage sets it between other
// literals, and a string_view constant would not join with them. The CR LF is added where it is
// used.
#define ORV_CLIENT_ADDRESS "http://www.example.com/client/"

// Laid out by hand: one source line for each line of the page.
// clang-format off
constexpr std::string_view SetupPage =
    "Welcome to Tessik’s Orveler HELP\r\n"
    "This window will guide you through the exact steps to get Tessik’s Orveler working perfectly.\r\n"
    "\r\n"
    "Part 1: Setup\r\n"
    "Please make sure you do the following tasks before attempting to use the Orveler:\r\n"
    "1. Set your screen resolution to 1024 x 768\r\n"
    "2. Set your color depth to 32 bit\r\n"
    "3. Set you screen brightness, in Runescape, to VBRIGHT\r\n"
    "4. Make sure the camera is all the way up in Runescape (by pressing the up arrow)\r\n"
    "\r\n"
    "If you had to change any of your current setup it is recommended you reboot.\r\n"
    "\r\n"
    "Part 2: Getting Ready\r\n"
    "Before you are ready to Orvel there are a few small things you must do:\r\n"
    "1. Get the official Runescape client (if you don’t already have it) from\r\n"
    ORV_CLIENT_ADDRESS "\r\n"
    "2. Log into your Runescape account and buy 1 - 14 picks (If you don’t already have them)\r\n"
    "3. Bank everything except your picks, and put all your picks in the first spots of your\r\n"
    "inventory (if you have 10 picks, put them in the first 10 spots). DO NOT WIELD ANY PICKS\r\n"
    "4. Find a spot where there aren’t many people and turn off all three types of chat.\r\n"
    "5. Select your inventory\r\n"
    "6. Go to the Orveler window and enter the number of picks you have in your inventory\r\n"
    "7. Just leave the other value as 1\r\n";

// Points 1 and 2 each take two source lines but hold one CR LF, at their end, and leave the
// wrapping to the text box. This page goes into the short box above the pictures, so there is
// little room for more lines. The HOME key and CTRL + S are also named in the main window's
// messages; change them together.
constexpr std::string_view OrvelingPage =
    "Part 3: Orveling\r\n"
    "When you have done all the above steps you will be ready to Orvel\r\n"
    "To start Orveling click the “Start” button on the main window\r\n"
    "1. The first message will ask you to hover your mouse over a common color of the type of rock "
    "you want to mine and press the home key (the home key is above the end key).\r\n"
    "2. Another message will then ask you to hover over the little gold buckle on the bag in the "
    "inventory icon in Runescape and press home again. After that the Orveler should start Orveling.\r\n"
    "3. To stop the Orveler at any time use CTRL + S\r\n";

// Holds the first two problems; the third opens the next page, so the numbering runs on across the
// two constants. The curly quotes and apostrophes are not ASCII: in UTF-8 each takes three bytes,
// so size() is greater than the number of characters.
constexpr std::string_view ProblemsPage =
    " Part 4: Common problems [FAQ]\r\n"
    "Some beta testers reported problems with the Orveler while it was being tested; most\r\n"
    "of them are fixed now, and this short FAQ tells you how to work around the rest.\r\n"
    "1. Problem: “The Orveler won’t drop!”\r\n"
    "Solution: This can have any of the following causes:\r\n"
    "- You missed the buckle when you sampled it.\r\n"
    "- Your inventory was full, or not open, when you sampled the buckle. Always keep at\r\n"
    "least the very last inventory space empty, and keep the inventory open.\r\n"
    "- You changed the Clicks per Second value. I advise you to leave it at 1, even on a\r\n"
    "very fast computer.\r\n"
    "- You moved the window after you started Orveling.\r\n"
    "- Your computer is very slow.\r\n"
    "\r\n"
    "2. Problem: “The Orveler right clicks on the rocks but doesn’t select Mine”\r\n"
    "Solution: This happens sometimes under windows 98. Going through PART 1:SETUP again,\r\n"
    "or closing the Orveler and opening it again, often helps. If it keeps happening to\r\n"
    "you, please e-mail me at " ORV_AUTHOR_ADDRESS "\r\n"
    "and tell me which computer and version of windows you have,\r\n"
    "so that I can look into it.\r\n"
    "I am sorry for any trouble this causes, and I hope to fix it in a later\r\n"
    "version.\r\n";

constexpr std::string_view ProblemsPageContinued =
    "3. Problem: “Every time I leave it Orveling, I die by the time I come back”\r\n"
    "Solution: This is caused by the random events in Runescape, an anti cheat measure of\r\n"
    "Jagex that hurts players who don’t talk to them. Come back to your computer more often.\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "This concludes the guide. I hope you managed to fix any problems you were having.\r\n"
    "If you find any faults or have any suggestions, please e-mail them to me at:\r\n"
    ORV_AUTHOR_ADDRESS "\r\n";

#undef ORV_AUTHOR_ADDRESS
#undef ORV_CLIENT_ADDRESS
// clang-format on

}  // namespace

// The order is the page index, so swapping two entries swaps two pages. A fifth entry would not
// compile, but a missing one would silently leave an empty text. The entries are constant
// expressions, so the table is filled before any run-time initialization and can be read at any
// moment.
const std::array<std::string_view, HelpPageCount> HelpPageTexts = {
    SetupPage, OrvelingPage, ProblemsPage, ProblemsPageContinued};

}  // namespace orv
