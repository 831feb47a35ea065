// What the Start button tells the user: the message of each failed check, with its title and
// the box the focus goes back to, and the Step ONE instructions that begin a run.
#pragma once

#include <string_view>

#include "ui/start_validation.h"

namespace orv {

struct StartRejection {
  std::string_view text;     // lines joined by CR LF
  std::string_view title;    // empty: the box carries the application title
  std::string_view focusBox; // the text box the check read
};

// The message for a failed check; `failure` is not StartFailure::None.
const StartRejection& RejectionFor(StartFailure failure);

extern const std::string_view StepOneText;
extern const std::string_view StepOneTitle;

}  // namespace orv
