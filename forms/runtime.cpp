#include "forms/runtime.h"

#include <cstdlib>

#include "forms/form.h"
#include "platform/platform.h"

namespace orv::forms {

int MsgBox(Form* owner, std::string_view text, std::uint32_t style, std::string_view title) {
  const Hwnd ownerWindow = (owner != nullptr && owner->IsLoaded()) ? owner->hWnd() : 0;
  return CurrentFormHost().MessageBox(ownerWindow, text, title.empty() ? AppTitle : title, style);
}

void CloseMsgBoxes() { CurrentFormHost().CloseMessageBoxes(); }

int DoEvents() { return CurrentFormHost().DoEvents(); }

void End() {
  CurrentFormHost().EndProgram();
  std::abort();  // a form host's EndProgram never returns
}

float TwipsPerPixelX() { return CurrentDesktop().TwipsPerPixelX(); }
float TwipsPerPixelY() { return CurrentDesktop().TwipsPerPixelY(); }

}  // namespace orv::forms
