// Orveler.exe's entry point: the real Win32 backend behind the portable program, the terms
// window shown, then the message loop until a window ends the program.
#include "app/orveler_program.h"
#include "platform/backend.h"
// After the portable headers: their constants share names with the SDK's macros.
#include "platform/win32/win32_backend.h"
#include "platform/win32/windows_sdk.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  orv::win32::Win32Backend backend;
  orv::SetBackend(&backend);
  orv::OrvelerProgram program;
  program.Start();
  return backend.RunMessageLoop();
}
