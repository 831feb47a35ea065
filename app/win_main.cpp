// Orveler.exe's entry point: the real Win32 desktop and form host behind the portable program,
// the terms window shown, then the message loop until a window ends the program. Started with
// /stop, it only posts the Orveler that runs on this desktop its stop hot key, exactly as a
// press of CTRL+S would bring it, and ends: 0 when one was reached, else 1 after a box that
// says no Orveler runs (a program without a console has nowhere else to say it).
#include "app/command_line.h"
#include "app/orveler_program.h"
// After the portable headers: their constants share names with the SDK's macros.
#include "app/win32_platform.h"
#include "platform/win32/hot_key_command.h"
#include "platform/win32/windows_sdk.h"

namespace {
constexpr int StoppedStatus = 0;
constexpr int NothingStoppedStatus = 1;

int StopRunningOrveler() {
  if (orv::win32::SendHotKeyCommand() > 0) return StoppedStatus;
  MessageBoxW(
      nullptr, L"No Orveler is running on this desktop: there is nothing to stop.", L"Orveler",
      MB_OK | MB_ICONINFORMATION);
  return NothingStoppedStatus;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  if (orv::ReadWindowsCommandLine(commandLine != nullptr ? commandLine : L"") ==
      orv::CommandLineRequest::StopRunning)
    return StopRunningOrveler();
  orv::win32::Win32Platform platform;
  orv::OrvelerProgram program;
  program.Start();
  return platform.formHost.RunMessageLoop();
}
