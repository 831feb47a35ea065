#include "app/command_line.h"

#include "app/version.h"

namespace orv {
namespace {

#define ORV_STRINGIFY_NUMBER(number) #number
#define ORV_VERSION_STRING(major, minor, patch) \
  ORV_STRINGIFY_NUMBER(major) "." ORV_STRINGIFY_NUMBER(minor) "." ORV_STRINGIFY_NUMBER(patch)

constexpr std::string_view ProgramVersion =
    ORV_VERSION_STRING(ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH);

constexpr std::string_view Usage =
    "Usage: orveler [--help | --version]\n"
    "\n"
    "Mines a rock in RuneScape again and again and drops the ore whenever the inventory is\n"
    "full, keeping the pickaxes. It reads the game's screen and moves the mouse and presses\n"
    "keys through the X server, so it needs an X11 session; CTRL+S stops it. Started without\n"
    "options it shows its terms window; practice-mine is a stand-in for the game to rehearse\n"
    "on. See orveler(1).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

CommandLineAnswer ReadCommandLine(std::span<const std::string_view> arguments) {
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") return {CommandLineRequest::ShowHelp, {}};
    if (argument == "--version") return {CommandLineRequest::ShowVersion, {}};
    const bool looksLikeOption = argument.size() > 1 && argument.front() == '-';
    return {
        CommandLineRequest::Mistaken,
        std::string(looksLikeOption ? "unknown option " : "unexpected argument ") +
            std::string(argument)};
  }
  return {};
}

std::string VersionText() { return "orveler " + std::string(ProgramVersion) + "\n"; }

std::string UsageText() { return std::string(Usage); }

}  // namespace orv
