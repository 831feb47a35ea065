/*
 * Turns a command line into a request for the entry point to act on, and supplies the help and
 * version texts as strings. Nothing here prints or exits: the Linux main writes the texts and
 * picks the exit status. The two readers share no state. The argument reader rejects what it does
 * not know with a message, while the Windows reader passes over unknown words and falls back to
 * running.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/version.h"

namespace orv {
namespace {

#define ORV_STRINGIFY_NUMBER(number) #number
// The extra macro level is needed: # does not expand its operand, so stringifying
// ORV_VERSION_MAJOR directly would give its name. Passed through here it is expanded first, and
// the adjacent literals join: 1, 0 and 0 become "1.0.0".
#define ORV_VERSION_STRING(major, minor, patch) \
  ORV_STRINGIFY_NUMBER(major) "." ORV_STRINGIFY_NUMBER(minor) "." ORV_STRINGIFY_NUMBER(patch)

constexpr std::string_view ProgramVersion =
    ORV_VERSION_STRING(ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);

constexpr std::string_view Usage =
    "Usage: orveler [--stop | --help | --version]\n"
    "\n"
    "Mines a rock in RuneScape again and again and drops the ore whenever the inventory is\n"
    "full, keeping the pickaxes. It reads the game's screen and moves the mouse and presses\n"
    "keys through the X server: it works in an X11 session, and in a Wayland session with a\n"
    "game that runs under XWayland. CTRL+S stops it. Started without options it shows its\n"
    "terms window; practice-mine is a stand-in for the game to rehearse on.\n"
    "\n"
    "Under Wayland (XWayland) it sees X windows only: keep Wayland windows off the game;\n"
    "CTRL+S works only while the game (or another X window) has the keyboard, and the\n"
    "fail-safe corner only where an X window lies under the pointer; the main window may\n"
    "stay over the game after Start, so move it aside. For a stop that always works, bind\n"
    "`orveler --stop` to a key of the desktop (sway: bindsym Ctrl+Shift+s exec orveler\n"
    "--stop). See orveler(1).\n"
    "\n"
    "Options:\n"
    "      --stop     stop the Orveler running on this display as CTRL+S does, and exit\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

CommandLineAnswer ReadCommandLine(std::span<const std::string_view> arguments) {
  // Every path through the body returns, so the first argument alone decides: "--help --bad" shows
  // the help, and "--bad --help" is a mistake.
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") return {CommandLineRequest::ShowHelp, {}};
    if (argument == "--version") return {CommandLineRequest::ShowVersion, {}};
    if (argument == "--stop") return {CommandLineRequest::StopRunning, {}};
    // The size test comes first because front() needs a non-empty view. It also makes a lone "-"
    // an unexpected argument, not an unknown option.
    const bool looksLikeOption = argument.size() > 1 && argument.front() == '-';
    return {
        CommandLineRequest::Mistaken,
        std::string(looksLikeOption ? "unknown option " : "unexpected argument ") +
            std::string(argument)};
  }
  return {};
}

CommandLineRequest ReadWindowsCommandLine(std::wstring_view commandLine) {
  constexpr std::wstring_view StopSwitch = L"/stop";
  constexpr std::wstring_view Blanks = L" \t";
  std::size_t at = 0;
  while ((at = commandLine.find_first_not_of(Blanks, at)) != std::wstring_view::npos) {
    // The last word has no blank after it, so find_first_of gives npos and min cuts it to the
    // length. For "x /STOP" the second word runs from 2 to 7.
    const std::size_t end = std::min(commandLine.find_first_of(Blanks, at), commandLine.size());
    const std::wstring_view word = commandLine.substr(at, end - at);
    // With both ends given, equal also compares the lengths, so "/stopping" does not match. Only A
    // to Z are folded, whatever the locale.
    const bool isStop = std::equal(
        word.begin(), word.end(), StopSwitch.begin(), StopSwitch.end(),
        [](wchar_t typed, wchar_t wanted) {
          return (typed >= L'A' && typed <= L'Z' ? typed - L'A' + L'a' : typed) == wanted;
        });
    if (isStop) return CommandLineRequest::StopRunning;
    at = end;
  }
  return CommandLineRequest::Run;
}

std::string VersionText() { return "orveler " + std::string(ProgramVersion) + "\n"; }

std::string UsageText() { return std::string(Usage); }

}  // namespace orv
