/*
 * Free functions through which forms code reaches the current backend, which is looked up again at
 * each call, so none of them keeps state here.
 */
#include "platform/forms/runtime.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/forms/form.h"
#include "platform/forms/numbers.h"

namespace orv::forms {

int MsgBox(Form* owner, std::string_view text, std::uint32_t style, std::string_view title) {
  // An owner that is not loaded counts as none: its hWnd() is not asked for.
  const Hwnd ownerWindow = (owner != nullptr && owner->IsLoaded()) ? owner->hWnd() : 0;
  return CurrentBackend().MessageBox(ownerWindow, text, title.empty() ? AppTitle : title, style);
}

int DoEvents() { return CurrentBackend().DoEvents(); }

void End() {
  CurrentBackend().EndProgram();
  std::abort();  // a backend's EndProgram never returns
}

float TwipsPerPixelX() { return CurrentBackend().TwipsPerPixelX(); }
float TwipsPerPixelY() { return CurrentBackend().TwipsPerPixelY(); }

// Divided in float, widened only for CLng: 300 twips at 15 a pixel give 20.
std::int32_t TwipsToPixelsX(float twips) { return CLng(static_cast<double>(twips / TwipsPerPixelX())); }
std::int32_t TwipsToPixelsY(float twips) { return CLng(static_cast<double>(twips / TwipsPerPixelY())); }

}  // namespace orv::forms
