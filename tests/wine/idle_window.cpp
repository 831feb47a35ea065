// A minimal program of the forms runtime: one window with a frame, a label, a text box and a
// button, shown, then the message loop. tests/wine/bench_platform.sh reads how much memory it
// holds once started.
#include "app/win32_platform.h"
#include "forms/form.h"

namespace {

namespace forms = orv::forms;

constexpr forms::ControlDesign IdleControls[] = {
    {.name = "Frame1",
     .kind = forms::ControlKind::Frame,
     .leftTw = 120,
     .topTw = 120,
     .widthTw = 4200,
     .heightTw = 1800,
     .text = "Frame",
     .foreColor = orv::Rgb(255, 0, 0),
     .backColor = orv::Rgb(0, 0, 0)},
    {.name = "Label1",
     .kind = forms::ControlKind::Label,
     .container = "Frame1",
     .leftTw = 120,
     .topTw = 300,
     .widthTw = 2000,
     .heightTw = 255,
     .text = "I AM USING",
     .foreColor = orv::Rgb(255, 255, 255),
     .transparent = true},
    {.name = "Text1",
     .kind = forms::ControlKind::TextBox,
     .container = "Frame1",
     .leftTw = 2200,
     .topTw = 260,
     .widthTw = 375,
     .heightTw = 285,
     .text = "4",
     .tabIndex = 0},
    {.name = "Command1",
     .kind = forms::ControlKind::Button,
     .container = "Frame1",
     .leftTw = 3000,
     .topTw = 1200,
     .widthTw = 975,
     .heightTw = 375,
     .text = "Start",
     .tabIndex = 1},
};
constexpr forms::FormDesign IdleDesign{
    .name = "idle",
    .caption = "Orveler idle window",
    .leftTw = 1500,
    .topTw = 1500,
    .clientWidthTw = 4500,
    .clientHeightTw = 2100,
    .controls = IdleControls};

class IdleForm : public forms::Form {
 public:
  IdleForm() : Form(IdleDesign) {}
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  orv::win32::Win32Platform platform;
  IdleForm form;
  form.Show();
  return platform.formHost.RunMessageLoop();
}
