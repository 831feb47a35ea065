// orveler's command line. Without arguments the program runs; --help and --version answer on
// standard output and end it at once, before any display is looked for, so that they work in a
// terminal without one; --stop stops the Orveler that runs on the display and ends; anything
// else is a mistake that the usage on standard error explains. Orveler.exe's command line has
// one switch, /stop, and runs the program with anything else, as a Windows program does.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orv {

enum class CommandLineRequest { Run, ShowHelp, ShowVersion, StopRunning, Mistaken };

struct CommandLineAnswer {
  CommandLineRequest request = CommandLineRequest::Run;
  std::string mistake;  // what was wrong, when the request is Mistaken
};

// Exit statuses of the answered requests, as command-line tools use them.
constexpr int AnsweredStatus = 0;
constexpr int MistakenStatus = 2;

// Reads the arguments after the program's name; the first one that decides wins.
CommandLineAnswer ReadCommandLine(std::span<const std::string_view> arguments);

// Orveler.exe's command line (the text after the program's name): /stop, in any case, as one
// of its words asks to stop the Orveler that runs; anything else runs the program.
CommandLineRequest ReadWindowsCommandLine(std::wstring_view commandLine);

// "orveler 1.0.0": the program's name and version, one line.
std::string VersionText();
// The usage: how to start it, what it does, its options.
std::string UsageText();

}  // namespace orv
