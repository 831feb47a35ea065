// The timer contract (tests/platform/timer_contract.h) on the Linux edition's own platform: the
// FLTK form host and the X11 desktop on a real X server, with the real clock. A tick may come
// late on a loaded machine: each start may be up to LateMs after the contract's time (and
// EarlyMs before it, for reading the clock); a case that misses is run once more before it
// counts as failed, and both runs are shown. Then the form host contract
// (tests/platform/form_host_contract.h) on a window of its own. Prints "ok   <case>" or
// "FAIL <case>: ..." per case and a summary line; exit status 1 on any failure. Run by
// tests/x11/test_linux_windows.sh.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/linux_platform.h"
#include "forms/form.h"
#include "platform/design.h"
#include "platform/platform.h"
#include "tests/platform/form_host_contract.h"
#include "tests/platform/timer_contract.h"

namespace {

constexpr double EarlyMs = 2;
constexpr double LateMs = 25;
constexpr int Attempts = 2;
constexpr std::uint32_t SettleMs = 300;  // for the window manager to map the window

constexpr orv::forms::FormDesign ProbeDesign{
    .name = "probe",
    .caption = "Orveler timer probe",
    .leftTw = 900,
    .topTw = 900,
    .clientWidthTw = 3000,
    .clientHeightTw = 1500,
    .controls = {}};

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::puts("FAIL the X display opens");
    return 1;
  }
  fl_open_display(display);
  orv::LinuxPlatform platform(fl_display);
  orv::forms::Form form(ProbeDesign);

  int passed = 0, failed = 0;
  for (const orv::testing::TimerContractCase& contractCase : orv::testing::TimerContractCases()) {
    std::string runs;
    bool holds = false;
    for (int attempt = 0; attempt < Attempts && !holds; ++attempt) {
      const auto start = std::chrono::steady_clock::now();
      const orv::testing::TimerContractClock clock{
          .nowMs =
              [start] {
                return std::chrono::duration<double, std::milli>(
                           std::chrono::steady_clock::now() - start)
                    .count();
              },
          .runUntil =
              [start](double untilMs) {
                const auto until = start + std::chrono::duration<double, std::milli>(untilMs);
                // As the program's own loop waits: for the next event or tick, however long.
                for (auto now = std::chrono::steady_clock::now(); now < until;
                     now = std::chrono::steady_clock::now())
                  Fl::wait(std::chrono::duration<double>(until - now).count());
              }};
      const orv::testing::TimerCaseResult result =
          orv::testing::RunTimerCase(contractCase, form, clock);
      holds = orv::testing::CaseHolds(contractCase, result, EarlyMs, LateMs);
      runs += (attempt > 0 ? "; then" : "") + orv::testing::DescribeTimes(result.starts) +
              " (deepest nesting " + std::to_string(result.deepest) + ")";
    }
    if (holds) {
      ++passed;
      std::printf("ok   timer contract: %s\n", contractCase.name);
    } else {
      ++failed;
      std::printf(
          "FAIL timer contract: %s: started at%s, expected%s (-%g/+%g ms)\n", contractCase.name,
          runs.c_str(), orv::testing::DescribeExpected(contractCase).c_str(), EarlyMs, LateMs);
    }
    std::fflush(stdout);
  }
  {
    orv::testing::FormHostContractForm contractForm;
    contractForm.Show();
    orv::testing::FormHostContractStage stage{
        .host = orv::CurrentFormHost(), .form = contractForm, .settle = [](std::uint32_t ms) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
          for (auto now = std::chrono::steady_clock::now(); now < until;
               now = std::chrono::steady_clock::now())
            Fl::wait(std::chrono::duration<double>(until - now).count());
        }};
    stage.settle(SettleMs);
    for (const orv::testing::FormHostContractCase& c : orv::testing::FormHostContractCases()) {
      const std::optional<std::string> wrong = c.run(stage);
      if (!wrong) {
        ++passed;
        std::printf("ok   form host contract: %s\n", c.name);
      } else {
        ++failed;
        std::printf("FAIL form host contract: %s: %s\n", c.name, wrong->c_str());
      }
      std::fflush(stdout);
    }
  }
  std::printf("timer-contract: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
