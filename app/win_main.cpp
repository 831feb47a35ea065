// Orveler.exe's entry point: the real Win32 desktop and form host behind the portable program,
// the terms window shown, then the message loop until a window ends the program.
#include "app/orveler_program.h"
// After the portable headers: their constants share names with the SDK's macros.
#include "app/win32_platform.h"
#include "platform/win32/windows_sdk.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orv::win32::Win32Platform platform;
  orv::OrvelerProgram program;
  program.Start();
  return platform.formHost.RunMessageLoop();
}
