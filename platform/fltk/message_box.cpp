/*
 * Measures a message's text and title, builds a modal box just large enough for them, and runs a
 * nested event loop until the box is hidden, returning the id it was answered with. The style bits
 * are first split into an icon and a set of buttons, which also decide what closing the box means.
 * The loop and the callbacks share an Answer on the stack of RunMessageBox, reached through the
 * window's user data: a callback writes the result, then hides the box. Running boxes are also
 * listed in openBoxes, so CloseMessageBoxes can end them from outside their loops.
 */
#include "platform/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fltk/form_look.h"
#include "platform/fltk/form_window.h"
#include "platform/fltk/window_decorations.h"

namespace orv::fltk {
namespace {

constexpr std::uint32_t IconMask = 0xF0;
constexpr std::uint32_t ButtonMask = 0x0F;

constexpr int MarginPx = 12;
constexpr int IconPx = 32;
constexpr int ButtonWidthPx = 75;
constexpr int ButtonHeightPx = 23;
constexpr int ButtonGapPx = 6;
constexpr int TextMinWidthPx = 120;
constexpr int TitleButtonsPx = 120;  // the frame's icon and buttons beside the title
constexpr Fl_Color BoxBackground = 0xF0F0F000;
constexpr Fl_Color ButtonFace = 0xD4D0C800;
constexpr Fl_Color InformationBlue = 0x2060C800;
constexpr Fl_Color CriticalRed = 0xC8202000;
constexpr Fl_Color ExclamationYellow = 0xF0C02000;

// The icon of the style, drawn: a white sign on a coloured disc (a triangle for a warning),
// `size` pixels square (IconPx at 96 dpi).
class IconBox : public Fl_Box {
 public:
  IconBox(int x, int y, int size, BoxIcon icon) : Fl_Box(x, y, size, size), icon_(icon) {
    box(FL_NO_BOX);
  }

 protected:
  void draw() override {
    const int IconPx = w();
    // Scales a length designed for a 32 pixel icon to the widget's real width, rounding down: in a
    // 48 pixel icon px(7) is 7 * 48 / 32 = 10.
    const auto px = [IconPx](int designed) { return designed * IconPx / 32; };
    const int cx = x() + IconPx / 2, cy = y() + IconPx / 2;
    switch (icon_) {
      case BoxIcon::NoIcon: return;
      case BoxIcon::Exclamation:
        fl_color(ExclamationYellow);
        fl_polygon(cx, y() + 1, x() + IconPx - 1, y() + IconPx - 2, x() + 1, y() + IconPx - 2);
        fl_color(FL_BLACK);
        fl_font(FL_HELVETICA_BOLD, px(20));
        // The sign is centred in the area below the top px(6), because the triangle is too narrow
        // near its tip. The last argument of 0 turns symbols off.
        fl_draw("!", x(), y() + px(6), IconPx, IconPx - px(6), FL_ALIGN_CENTER, nullptr, 0);
        return;
      default: break;
    }
    fl_color(icon_ == BoxIcon::Critical ? CriticalRed : InformationBlue);
    fl_pie(x(), y(), IconPx, IconPx, 0, 360);
    fl_color(FL_WHITE);
    if (icon_ == BoxIcon::Critical) {
      fl_line_style(FL_SOLID | FL_CAP_ROUND, px(4));
      fl_line(cx - px(7), cy - px(7), cx + px(7), cy + px(7));
      fl_line(cx + px(7), cy - px(7), cx - px(7), cy + px(7));
      // The line style is drawing state shared by all widgets, so the thick round pen must be
      // reset or later lines would be drawn with it.
      fl_line_style(0);
      return;
    }
    fl_font(FL_HELVETICA_BOLD, px(22));
    fl_draw(
        icon_ == BoxIcon::Question ? "?" : "i", x(), y(), IconPx, IconPx, FL_ALIGN_CENTER, nullptr,
        0);
  }

 private:
  BoxIcon icon_;
};

// The text as written: no '@' symbols.
class TextBox : public Fl_Box {
 public:
  TextBox(int x, int y, int w, int h, std::string text, int fontPx)
      : Fl_Box(x, y, w, h), text_(std::move(text)), fontPx_(fontPx) {
    box(FL_NO_BOX);
  }

 protected:
  void draw() override {
    fl_font(StandardFont, fontPx_);
    fl_color(FL_BLACK);
    fl_draw(
        text_.c_str(), x(), y(), w(), h(),
        FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
  }

 private:
  std::string text_;
  int fontPx_;
};

// A result of 0 means that no callback has answered yet; RunMessageBox then falls back to onClose.
struct Answer {
  int result = 0;
  int onClose = IDOK;
};

// The boxes whose loops are running, innermost last.
std::vector<Fl_Window*> openBoxes;

// The button's id travels in the callback's data pointer, so the Answer has to come from the
// window. Hiding the window is what ends the loop in RunMessageBox.
void Answered(Fl_Widget* button, void* data) {
  auto* answer = static_cast<Answer*>(button->window()->user_data());
  answer->result = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
  button->window()->hide();
}

// Runs for Escape as well as for the close box, since FLTK calls a window's callback for both.
void Closed(Fl_Widget* window, void* data) {
  auto* answer = static_cast<Answer*>(data);
  answer->result = answer->onClose;
  window->hide();
}

}  // namespace

// The icon is a number within its four bits, not a set of flags, so the masked value is compared
// whole: MB_ICONEXCLAMATION (0x30) contains the bits of both 0x10 and 0x20.
BoxIcon IconOfStyle(std::uint32_t style) {
  switch (style & IconMask) {
    case MB_ICONERROR: return BoxIcon::Critical;
    case MB_ICONQUESTION: return BoxIcon::Question;
    case MB_ICONEXCLAMATION: return BoxIcon::Exclamation;
    case MB_ICONINFORMATION: return BoxIcon::Information;
    default: return BoxIcon::NoIcon;
  }
}

// Any button set other than OK and Cancel is shown with OK alone.
BoxButtons ButtonsOfStyle(std::uint32_t style) {
  return (style & ButtonMask) == MB_OKCANCEL ? BoxButtons::OkCancel : BoxButtons::Ok;
}

int RunMessageBox(
    std::string_view text, std::string_view title, std::uint32_t style, int fontPx,
    const BoxPlacement& placement, const MessageBoxShown& hooks) {
  // The sizes of a box at 96 dpi, at the screen's resolution.
  const auto scaled = [&placement](int pixels) {
    // Rounds to the nearest pixel: at a scale of 1.25 a 75 pixel button becomes 93.75, so 94.
    return static_cast<int>(std::lround(static_cast<float>(pixels) * placement.scale));
  };
  // From here on the bare names mean scaled sizes; the 96 dpi constants they hide need the fltk::
  // prefix.
  const int MarginPx = scaled(fltk::MarginPx), IconPx = scaled(fltk::IconPx);
  const int ButtonWidthPx = scaled(fltk::ButtonWidthPx), ButtonHeightPx = scaled(fltk::ButtonHeightPx);
  const int ButtonGapPx = scaled(fltk::ButtonGapPx), TextMinWidthPx = scaled(fltk::TextMinWidthPx);
  const int TitleButtonsPx = scaled(fltk::TitleButtonsPx);
  const BoxIcon icon = IconOfStyle(style);
  const BoxButtons buttons = ButtonsOfStyle(style);
  const std::string lines = ToFltkLines(text);

  // As wide as the longest line, up to three quarters of the screen; long lines wrap.
  fl_font(StandardFont, fontPx);
  int textWidth = 0, textHeight = 0;
  // A width of 0 measures without wrapping. The second pass starts from a width above 0, which
  // makes fl_measure wrap there and return the taller height. The font set before must be the one
  // TextBox draws with, or the text would not fit its box.
  fl_measure(lines.c_str(), textWidth, textHeight, 0);
  const int widest = Fl::w() * 3 / 4;
  if (textWidth > widest) {
    textWidth = widest;
    textHeight = 0;
    fl_measure(lines.c_str(), textWidth, textHeight, 0);
  }
  textWidth = std::max(textWidth, TextMinWidthPx);
  const int iconSpace = icon == BoxIcon::NoIcon ? 0 : IconPx + MarginPx;
  const int buttonCount = buttons == BoxButtons::OkCancel ? 2 : 1;
  const int buttonsWidth = buttonCount * ButtonWidthPx + (buttonCount - 1) * ButtonGapPx;
  // Wide enough for the window manager to show the whole title beside its buttons.
  fl_font(FL_HELVETICA_BOLD, fontPx);
  const int titleWidth = static_cast<int>(fl_width(std::string(title).c_str())) + TitleButtonsPx;
  const int width =
      std::max({MarginPx * 2 + iconSpace + textWidth, MarginPx * 2 + buttonsWidth, titleWidth});
  const int bodyHeight = std::max(textHeight, icon == BoxIcon::NoIcon ? 0 : IconPx);
  // Three margins: above the body, between body and buttons, and below the buttons. At scale 1, an
  // icon beside one short line gives 36 + 32 + 23 = 91.
  const int height = MarginPx * 3 + bodyHeight + ButtonHeightPx;

  Answer answer;
  answer.onClose = buttons == BoxButtons::OkCancel ? IDCANCEL : IDOK;
  Fl_Group* previous = Fl_Group::current();
  // With no current group the new window stays top-level instead of becoming a child of a group
  // still being built. The caller's group is put back once the box is complete.
  Fl_Group::current(nullptr);
  // Centred on the owner, kept on the screen; centred on the screen without one.
  int left = (Fl::w() - width) / 2, top = (Fl::h() - height) / 2;
  if (placement.over) {
    const PixelRect& owner = *placement.over;
    // The upper bound is held at 0 or more because std::clamp needs ordered bounds; a box wider
    // than the screen then starts at its left edge.
    left = std::clamp(owner.left + (owner.Width() - width) / 2, 0, std::max(0, Fl::w() - width));
    top = std::clamp(owner.top + (owner.Height() - height) / 2, 0, std::max(0, Fl::h() - height));
  }
  // Widgets created from here to box.end() join the box by themselves and are deleted with it when
  // the function returns.
  Fl_Double_Window box(left, top, width, height);
  box.copy_label(std::string(title).c_str());
  box.color(BoxBackground);
  box.callback(Closed, &answer);
  box.user_data(&answer);
  if (icon != BoxIcon::NoIcon) new IconBox(MarginPx, MarginPx, IconPx, icon);
  // Centres text shorter than the icon beside it: 16 pixels of text in a 32 pixel body start 8
  // below the margin. Taller text starts at the margin.
  const int textTop = MarginPx + (bodyHeight - textHeight) / 2;
  new TextBox(MarginPx + iconSpace, textTop, textWidth, textHeight, lines, fontPx);
  int buttonX = (width - buttonsWidth) / 2;
  const int buttonY = height - MarginPx - ButtonHeightPx;
  auto* ok = new Fl_Return_Button(buttonX, buttonY, ButtonWidthPx, ButtonHeightPx, "OK");
  ok->callback(Answered, reinterpret_cast<void*>(static_cast<std::intptr_t>(IDOK)));
  ok->labelsize(fontPx);
  ok->color(ButtonFace);
  if (buttons == BoxButtons::OkCancel) {
    buttonX += ButtonWidthPx + ButtonGapPx;
    auto* cancel = new Fl_Button(buttonX, buttonY, ButtonWidthPx, ButtonHeightPx, "Cancel");
    cancel->labelsize(fontPx);
    cancel->color(ButtonFace);
    cancel->callback(Answered, reinterpret_cast<void*>(static_cast<std::intptr_t>(IDCANCEL)));
  }
  box.end();
  box.size_range(width, height, width, height);
  // Must come before the box is shown, as FLTK does not make a window modal afterwards.
  box.set_modal();
  Fl_Group::current(previous);

  ShowWithButtons(box, WindowButtons{});  // the close box only
  ok->take_focus();
  // The native window handle exists only once the box has been shown.
  if (hooks.shown) hooks.shown(fl_xid(&box));
  openBoxes.push_back(&box);
  while (box.shown()) Fl::wait();
  // The list holds the address of a local window, so the entry must go before this function
  // returns.
  openBoxes.erase(std::find(openBoxes.begin(), openBoxes.end(), &box));
  return answer.result != 0 ? answer.result : answer.onClose;
}

// Answers each box still shown as if it had been closed. It does not wait: the RunMessageBox calls
// return later, as their loops unwind from the innermost out, and they remove their own entries,
// so the list stays unchanged during this walk.
void CloseMessageBoxes() {
  for (Fl_Window* box : openBoxes) {
    // A hidden box has already been answered and its loop has yet to notice; skipping it keeps
    // that answer.
    if (!box->shown()) continue;
    auto* answer = static_cast<Answer*>(box->user_data());
    answer->result = answer->onClose;
    box->hide();
  }
}

}  // namespace orv::fltk
