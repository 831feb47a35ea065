// The help window `Help`: a guide of four pages, one frame of the control array HF each, turned
// with "Next Page >" and "< Last Page". It opens on page 1 and forgets its page when closed.
#pragma once

#include <cstdint>

#include "forms/form.h"

namespace orv {

class HelpForm : public forms::Form {
 public:
  HelpForm();

  // Shows frame HF(helppage) alone; helppage 0 to 3.
  void ShowHF(std::int16_t helppage);

  void TurnToNextPage();      // Next Page >
  void TurnToPreviousPage();  // < Last Page

  // The page shown, 0 to 3; the page number is CurrentPage + 1.
  std::int16_t CurrentPage = 0;

 protected:
  void Form_Load() override;
  void ControlClick(const forms::Control& control) override;

 private:
  void TurnTo(std::int16_t page);
};

}  // namespace orv
