// The desktop and the form host the program runs on: set once at start-up (or by a test
// fixture), reached by the Windows calls and by the forms runtime.
#pragma once

#include "platform/desktop.h"
#include "platform/form_host.h"

namespace orv {

Desktop& CurrentDesktop();
FormHost& CurrentFormHost();
// Both at once, since the program needs the two; null for none.
void SetPlatform(Desktop* desktop, FormHost* formHost);

}  // namespace orv
