// Whether a window of the forms runtime shows normally or sits minimised on the taskbar.
#pragma once

namespace orv::forms {

enum class WindowState { Normal, Minimized };

}  // namespace orv::forms
