// The lock-step between a test program under Wine and its driver script: the program prints
// "REQ <n> <action>" when it needs the user's part (a key pressed with xdotool, a window given
// the X focus, a message box dismissed); the script does it and creates the file ack.<n> in
// the exchange folder; meanwhile the program keeps its messages flowing.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

#include "forms/runtime.h"
#include "platform/win32/windows_sdk.h"

namespace orv::bench {

class Protocol {
 public:
  explicit Protocol(std::string exchangeFolder) : folder_(std::move(exchangeFolder)) {}

  // Runs messages (and `poll`, if given) for about `milliseconds`.
  static void Pump(DWORD milliseconds, const std::function<void()>& poll = {}) {
    const DWORD start = GetTickCount();
    do {
      forms::DoEvents();
      if (poll) poll();
      ::Sleep(2);
    } while (GetTickCount() - start < milliseconds);
  }

  // Asks the script for `action` and, unless told not to, waits for its acknowledgement.
  bool Request(
      const std::string& action, bool wait = true, const std::function<void()>& poll = {}) {
    const int number = ++requests_;
    std::printf("REQ %d %s\n", number, action.c_str());
    std::fflush(stdout);
    if (!wait) return true;
    const std::string ack = folder_ + "\\ack." + std::to_string(number);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < AckTimeoutMs) {
      if (GetFileAttributesA(ack.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
      Pump(10, poll);
    }
    std::printf("no acknowledgement for request %d (%s)\n", number, action.c_str());
    return false;
  }

  // One line per check: "CHECK ok|FAIL <name>: <detail>".
  void Check(const char* name, bool passed, const char* format, ...) {
    char detail[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(detail, sizeof detail, format, arguments);
    va_end(arguments);
    std::printf("CHECK %s %s: %s\n", passed ? "ok" : "FAIL", name, detail);
    std::fflush(stdout);
    failures_ += passed ? 0 : 1;
  }

  int Failures() const { return failures_; }

 private:
  static constexpr DWORD AckTimeoutMs = 20000;
  std::string folder_;
  int requests_ = 0;
  int failures_ = 0;
};

}  // namespace orv::bench
