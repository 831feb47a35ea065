/*
 * Turns the help pages by showing one frame of HF at a time. Button clicks go through a bounds
 * check to TurnTo, which keeps the page index, the visible frame and the label in step.
 */
#include "ui/help_form.h"

#include <string>

#include "ui/help_design.h"
#include "ui/help_pages.h"

namespace orv {
namespace {
constexpr std::int16_t FirstPage = 0;
constexpr std::int16_t FinalPage = HelpPageCount - 1;
}  // namespace

HelpForm::HelpForm() : forms::Form(HelpDesign()) {}

void HelpForm::Form_Load() {
  // The label keeps its design caption, "PAGE 1".
  CurrentPage = FirstPage;
  ShowHF(FirstPage);
}

// Changes neither CurrentPage nor the label; TurnTo does that.
void HelpForm::ShowHF(std::int16_t helppage) {
  for (std::int16_t page = FirstPage; page <= FinalPage; ++page)
    Ctl(HelpPageFrame, page).SetVisible(false);
  Ctl(HelpPageFrame, helppage).SetVisible(true);
}

void HelpForm::TurnToNextPage() {
  if (CurrentPage >= FinalPage) return;
  TurnTo(static_cast<std::int16_t>(CurrentPage + 1));
}

void HelpForm::TurnToPreviousPage() {
  if (CurrentPage <= FirstPage) return;
  TurnTo(static_cast<std::int16_t>(CurrentPage - 1));
}

void HelpForm::TurnTo(std::int16_t page) {
  CurrentPage = page;
  ShowHF(CurrentPage);
  // Indices start at 0 but the label at 1: index 3 reads "PAGE 4".
  Ctl(PageNumberLabel).SetCaption("PAGE " + std::to_string(CurrentPage + 1));
}

void HelpForm::ControlClick(const forms::Control& control) {
  if (control.Is(NextPageButton)) {
    TurnToNextPage();
  } else if (control.Is(PreviousPageButton)) {
    TurnToPreviousPage();
  }
}

}  // namespace orv
