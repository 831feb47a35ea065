// orveler's command line: no arguments runs the program, --help and --version are answered, and
// anything else is a mistake that names what was not understood.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace orv {
namespace {

TEST(CommandLine, RunsHelpsVersionsOrNamesTheMistake) {
  struct Case {
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
    const char* mistake;
  };
  const Case cases[] = {
      {{}, CommandLineRequest::Run, ""},
      {{"--help"}, CommandLineRequest::ShowHelp, ""},
      {{"-h"}, CommandLineRequest::ShowHelp, ""},
      {{"--version"}, CommandLineRequest::ShowVersion, ""},
      {{"--version", "--bogus"}, CommandLineRequest::ShowVersion, ""},
      {{"--bogus", "--help"}, CommandLineRequest::Mistaken, "unknown option --bogus"},
      {{"--Help"}, CommandLineRequest::Mistaken, "unknown option --Help"},
      {{"-"}, CommandLineRequest::Mistaken, "unexpected argument -"},
      {{"game.log"}, CommandLineRequest::Mistaken, "unexpected argument game.log"},
  };
  for (const Case& c : cases) {
    const CommandLineAnswer answer = ReadCommandLine(c.arguments);
    const std::string shown = c.arguments.empty() ? "(none)" : std::string(c.arguments.front());
    EXPECT_EQ(answer.request, c.request) << shown;
    EXPECT_EQ(answer.mistake, c.mistake) << shown;
  }
}

TEST(CommandLine, TheVersionIsTheProgramsAndTheUsageNamesEveryOption) {
  EXPECT_EQ(VersionText(), "orveler " ORV_PROJECT_VERSION "\n");
  const std::string usage = UsageText();
  EXPECT_EQ(usage.rfind("Usage: orveler", 0), 0u) << usage;
  for (const char* option : {"--help", "-h", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace orv
