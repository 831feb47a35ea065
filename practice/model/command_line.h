// PracticeMine.exe's command line:
//   PracticeMine.exe --seed 7 --pickaxes 4 --ore 20 --log Z:\tmp\mine.log [--hostile] [--buckle
//   888,420]
// Kept portable so that the native tests can check it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/model/options.h"

namespace orv::practice {

struct CommandLine {
  // --help or --version among the words: the front end answers that and starts no mine.
  bool helpAsked = false;
  bool versionAsked = false;
  PracticeOptions options;
  std::string logPath;  // empty: no log file
  std::string error;    // empty when the line was understood
};

// Splits a Windows command line into words: blanks separate, double quotes group.
std::vector<std::string> SplitCommandLine(std::string_view line);
// Reads the words after the program's name; --help and --version end the reading.
CommandLine ParseCommandLine(const std::vector<std::string>& words);

}  // namespace orv::practice
