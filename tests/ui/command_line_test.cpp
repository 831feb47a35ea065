// orveler's command line: no arguments runs the program, --help and --version are answered,
// --stop asks to stop the Orveler that runs, and anything else is a mistake that names what was
// not understood. Orveler.exe's: /stop, in any case, as one of its words; all else runs it.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
namespace {

// The first argument alone decides the answer in every row here: --version followed by --bogus
// still shows the version, while --bogus followed by --help is a mistake that names --bogus.
TEST(CommandLine, RunsHelpsVersionsOrNamesTheMistake) {
  struct Case {
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
    // Empty for every request but Mistaken; otherwise the whole message, with the argument
    // repeated as it was typed.
    const char* mistake;
  };
  // Case counts, so --Stop is a mistake although --stop is not. A dash with something after it
  // gives "unknown option"; a lone dash, /stop or a plain word gives "unexpected argument".
  const Case cases[] = {
      {{}, CommandLineRequest::Run, ""},
      {{"--help"}, CommandLineRequest::ShowHelp, ""},
      {{"-h"}, CommandLineRequest::ShowHelp, ""},
      {{"--version"}, CommandLineRequest::ShowVersion, ""},
      {{"--version", "--bogus"}, CommandLineRequest::ShowVersion, ""},
      {{"--stop"}, CommandLineRequest::StopRunning, ""},
      {{"--stop", "--help"}, CommandLineRequest::StopRunning, ""},
      {{"--help", "--stop"}, CommandLineRequest::ShowHelp, ""},
      {{"--bogus", "--stop"}, CommandLineRequest::Mistaken, "unknown option --bogus"},
      {{"--Stop"}, CommandLineRequest::Mistaken, "unknown option --Stop"},
      {{"-stop"}, CommandLineRequest::Mistaken, "unknown option -stop"},
      {{"/stop"}, CommandLineRequest::Mistaken, "unexpected argument /stop"},
      {{"--bogus", "--help"}, CommandLineRequest::Mistaken, "unknown option --bogus"},
      {{"--Help"}, CommandLineRequest::Mistaken, "unknown option --Help"},
      {{"-"}, CommandLineRequest::Mistaken, "unexpected argument -"},
      {{"game.log"}, CommandLineRequest::Mistaken, "unexpected argument game.log"},
  };
  for (const Case& c : cases) {
    const CommandLineAnswer answer = ReadCommandLine(c.arguments);
    // front() on an empty vector is undefined, so the row without arguments needs a label of its
    // own. Rows that share a first argument share a label too.
    const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments.front());
    EXPECT_EQ(answer.request, c.request) << shown;
    EXPECT_EQ(answer.mistake, c.mistake) << shown;
  }
}

TEST(CommandLine, TheVersionIsTheProgramsAndTheUsageNamesEveryOption) {
  EXPECT_EQ(VersionText(), "orveler " ORV_PROJECT_VERSION "\n");
  const std::string usage = UsageText();
  // Searching backwards from position 0 can match only at the very start, so a usage line further
  // down would give npos and fail.
  EXPECT_EQ(usage.rfind("Usage: orveler", 0), 0u) << usage;
  for (const char* option : {"--stop", "--help", "-h", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(usage.back(), '\n');
}

// Here the text arrives as one unsplit wide string, and no input is a mistake: what does not ask
// for a stop runs the program.
TEST(CommandLine, OrvelerExeStopsOnlyOnTheStopSwitch) {
  struct Case {
    const wchar_t* commandLine;
    CommandLineRequest request;
  };
  // The switch must be a whole word between spaces, tabs or the ends of the text, in any position:
  // "/other /stop" stops, but "/stopping" and "x/stop" run, and "/s top" is two words.
  const Case cases[] = {
      {L"", CommandLineRequest::Run},
      {L"   ", CommandLineRequest::Run},
      {L"/stop", CommandLineRequest::StopRunning},
      {L"/STOP", CommandLineRequest::StopRunning},
      {L"/Stop", CommandLineRequest::StopRunning},
      {L"  /stop\t", CommandLineRequest::StopRunning},
      {L"/other /stop", CommandLineRequest::StopRunning},
      {L"\t/stop other", CommandLineRequest::StopRunning},
      {L"/stopping", CommandLineRequest::Run},
      {L"/sto", CommandLineRequest::Run},
      {L"x/stop", CommandLineRequest::Run},
      {L"stop", CommandLineRequest::Run},
      {L"--stop", CommandLineRequest::Run},
      {L"/s top", CommandLineRequest::Run},
  };
  for (const Case& c : cases) {
    // The label below copies each wide character into a char, which keeps the text intact because
    // the table holds ASCII only.
    EXPECT_EQ(ReadWindowsCommandLine(c.commandLine), c.request)
        << std::string(c.commandLine, c.commandLine + std::wcslen(c.commandLine));
  }
}

}  // namespace
}  // namespace orv
