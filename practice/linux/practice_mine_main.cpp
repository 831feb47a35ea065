// practice-mine: the practice mine in a real borderless 1024 x 768 X window at the screen's
// top-left corner, to play Orveler's Linux edition against. The same model and log as
// PracticeMine.exe: the model paints into a back buffer that the window shows; mouse buttons,
// cursor moves and keys go to the model with their positions and keybd_event flags; a 10 ms
// timeout drives the model's clock; the counters are drawn in a corner of the side panel that the
// tool never reads. It grabs no key and never puts itself above other windows. The words on the
// menus are FLTK text in a bold sans, plain (not smoothed) glyphs, written over the model's menu
// whenever that part of the window is drawn, and kept off the solid row under each option's
// label, which the tool scans: so the tool sees exactly the model's pixels there.
//
//   practice-mine --seed 7 --pickaxes 4 --ore 20 --log /tmp/mine.log [--hostile] [--buckle 888,420]
//   practice-mine --help | --version   (answered without a display)
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/version.h"
#include "practice/linux/key_codes.h"
#include "practice/model/command_line.h"
#include "practice/session/mine_session.h"

namespace {

namespace mine = orv::practice::session;

constexpr double ClockTickSeconds = 0.010;
constexpr Fl_Color CounterTextColor = 0xE6DCBE00;  // as PracticeMine.exe writes its counters
constexpr int CounterFontPx = 13;
constexpr int CounterLinePx = 19;
constexpr Fl_Font MenuLabelFont = FL_HELVETICA_BOLD;
constexpr char WindowTitle[] = "Practice Mine";

constexpr int AnsweredStatus = 0;
constexpr int MistakenStatus = 2;  // a command line it cannot read
constexpr int NoDisplayStatus = 3;

#define PRACTICE_STRINGIFY_NUMBER(number) #number
#define PRACTICE_VERSION_STRING(major, minor, patch) \
  PRACTICE_STRINGIFY_NUMBER(major)                   \
  "." PRACTICE_STRINGIFY_NUMBER(minor) "." PRACTICE_STRINGIFY_NUMBER(patch)
constexpr char VersionLine[] = "practice-mine " PRACTICE_VERSION_STRING(
    ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH) "\n";

constexpr char Usage[] =
    "Usage: practice-mine [--seed N] [--pickaxes N] [--ore N] [--log FILE] [--hostile]\n"
    "                     [--buckle X,Y]\n"
    "       practice-mine --help | --version\n"
    "\n"
    "The practice mine: a stand-in for the game to rehearse Orveler on, in a borderless\n"
    "1024 x 768 window at the screen's top-left corner. Alt+F4 closes it. See practice-mine(1).\n"
    "\n"
    "Options:\n"
    "  --seed N       where the rocks stand and how long they take (default 1)\n"
    "  --pickaxes N   pickaxes in the first inventory slots, 0 to 28 (default 4)\n"
    "  --ore N        ore in the slots after them at the start (default 0)\n"
    "  --log FILE     write every input received and what the mine did to FILE\n"
    "  --hostile      turn on every hardship: rocks taken, slow and shifted menus, lost clicks,\n"
    "                 panels switching, the bag icon covered, the camera turning too far\n"
    "  --buckle X,Y   where the bag icon's buckle stands (default 888,420)\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n";

const auto startTime = std::chrono::steady_clock::now();

std::uint64_t NowUs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - startTime)
                                        .count());
}

Fl_Color ColorOf(std::uint32_t colorref) {
  return fl_rgb_color(
      static_cast<uchar>(colorref & 0xFF), static_cast<uchar>((colorref >> 8) & 0xFF),
      static_cast<uchar>((colorref >> 16) & 0xFF));
}

bool Overlaps(const mine::Rect& a, const mine::Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The window: the back buffer as the model painted it, the counters over their corner.
class MineWindow : public Fl_Window {
 public:
  MineWindow()
      : Fl_Window(0, 0, mine::ScreenWidth, mine::ScreenHeight, WindowTitle),
        model_(static_cast<std::size_t>(mine::ScreenWidth) * mine::ScreenHeight, 0),
        rgb_(model_.size() * 3, 0) {
    border(0);
    Refresh();
  }

  // Brings the back buffer up to date with the model and redraws the parts that changed.
  void Refresh() {
    const std::vector<mine::Rect> changed = mine::CopyChanged(model_.data());
    bool countersPaintedOver = false;
    for (const mine::Rect& r : changed) {
      ConvertRows(r);
      damage(FL_DAMAGE_USER1, r.left, r.top, r.right - r.left, r.bottom - r.top);
      countersPaintedOver = countersPaintedOver || Overlaps(r, mine::CounterArea());
    }
    std::vector<std::string> counters = mine::CounterLines();
    if (countersPaintedOver || counters != shownCounters_) {
      shownCounters_ = std::move(counters);
      const mine::Rect a = mine::CounterArea();
      damage(FL_DAMAGE_USER1, a.left, a.top, a.right - a.left, a.bottom - a.top);
    }
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
      case FL_RELEASE:
        if (Fl::event_button() == FL_LEFT_MOUSE || Fl::event_button() == FL_RIGHT_MOUSE) {
          mine::Mouse(
              Fl::event_button() == FL_LEFT_MOUSE, event == FL_PUSH, Fl::event_x(), Fl::event_y(),
              NowUs());
          Refresh();
        }
        return 1;
      case FL_ENTER:
      case FL_MOVE:
      case FL_DRAG:
        if (Fl::event_x() != lastX_ || Fl::event_y() != lastY_) {
          lastX_ = Fl::event_x();
          lastY_ = Fl::event_y();
          mine::Move(lastX_, lastY_, NowUs());
          Refresh();
        }
        return 1;
      case FL_LEAVE: return 1;
      case FL_FOCUS: return 1;  // takes the keyboard, as the game's window does
      case FL_UNFOCUS:
        // The keyboard went to another window: the keys held here will send their key-ups
        // there, so they count as released now.
        mine::FocusLost(NowUs());
        Refresh();
        return 1;
      case FL_KEYDOWN:
      case FL_KEYUP:
      case FL_SHORTCUT: {
        const bool up = event == FL_KEYUP;
        const orv::practice::VirtualKey key = orv::practice::VirtualKeyOf(Fl::event_key());
        if (key.vk == 0) return 0;
        mine::Key(key.vk, !up, key.flags | (up ? orv::KEYEVENTF_KEYUP : 0u), NowUs());
        Refresh();
        return 1;
      }
      default: return Fl_Window::handle(event);
    }
  }

  void draw() override {
    int x, y, w, h;
    // Only the damaged part: the whole picture is 2.3 MB.
    if ((damage() & FL_DAMAGE_ALL) != 0) {
      x = 0, y = 0, w = mine::ScreenWidth, h = mine::ScreenHeight;
    } else {
      fl_clip_box(0, 0, mine::ScreenWidth, mine::ScreenHeight, x, y, w, h);
    }
    if (w > 0 && h > 0) {
      const std::size_t offset =
          (static_cast<std::size_t>(y) * mine::ScreenWidth + static_cast<std::size_t>(x)) * 3;
      fl_draw_image(rgb_.data() + offset, x, y, w, h, 3, mine::ScreenWidth * 3);
    }
    DrawMenuLabels();
    DrawCounters();
  }

 private:
  void ConvertRows(const mine::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const std::size_t i =
            static_cast<std::size_t>(y) * mine::ScreenWidth + static_cast<std::size_t>(x);
        const std::uint32_t c = model_[i];  // 0x00RRGGBB
        rgb_[i * 3] = static_cast<uchar>(c >> 16);
        rgb_[i * 3 + 1] = static_cast<uchar>(c >> 8);
        rgb_[i * 3 + 2] = static_cast<uchar>(c);
      }
  }

  // The open menu's words over the picture just drawn. FLTK clips to rectangles only, so a label
  // whose solid row lies inside its band is written twice: clipped above that row, then below it.
  void DrawMenuLabels() {
    fl_font(MenuLabelFont, mine::MenuLabelFontPx());
    for (const mine::Label& label : mine::MenuLabels()) {
      const mine::Rect& b = label.band;
      fl_color(ColorOf(label.color));
      if (!label.hasSolidRow) {
        DrawClipped(label, b.left, b.top, b.right, b.bottom);
        continue;
      }
      DrawClipped(label, b.left, b.top, b.right, std::min(label.solidRow, b.bottom));
      DrawClipped(label, b.left, std::max(label.solidRow + 1, b.top), b.right, b.bottom);
    }
  }

  static void DrawClipped(const mine::Label& label, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    fl_push_clip(left, top, right - left, bottom - top);
    fl_draw(label.text.c_str(), label.x, label.baselineY);
    fl_pop_clip();
  }

  void DrawCounters() {
    const mine::Rect a = mine::CounterArea();
    fl_color(ColorOf(mine::CounterBackground()));
    fl_rectf(a.left, a.top, a.right - a.left, a.bottom - a.top);
    fl_font(FL_HELVETICA_BOLD, CounterFontPx);
    fl_color(CounterTextColor);
    for (std::size_t i = 0; i < shownCounters_.size(); ++i)
      fl_draw(
          shownCounters_[i].c_str(), a.left + 2,
          a.top + 2 + CounterLinePx * static_cast<int>(i) + fl_height() - fl_descent());
  }

  std::vector<std::uint32_t> model_;  // 0x00RRGGBB, as CopyChanged writes it
  std::vector<uchar> rgb_;            // the same pixels as fl_draw_image takes them
  std::vector<std::string> shownCounters_;
  int lastX_ = -1, lastY_ = -1;
};

MineWindow* window = nullptr;

void ClockTick(void*) {
  mine::Advance(NowUs());
  window->Refresh();
  Fl::repeat_timeout(ClockTickSeconds, ClockTick);
}

// The command line after the program's name, as the model's reader splits it: words with blanks
// go in double quotes.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!line.empty()) line += ' ';
    line += word.find_first_of(" \t") == std::string::npos ? word : '"' + word + '"';
  }
  return line;
}

// Asks fontconfig, for this process only, for glyphs without smoothing, whatever the system's
// settings say (Debian's turn it on): smoothed glyphs blend into colours of their own. A rule
// on the matched font, so that it has the last word. Before FLTK opens its first font.
constexpr char PlainGlyphsRule[] =
    "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
    "<match target=\"font\"><edit name=\"antialias\" "
    "mode=\"assign\"><bool>false</bool></edit></match>"
    "</fontconfig>";

void UsePlainGlyphs() {
  // Kept for the program's life: it becomes the current configuration.
  FcConfig* config = FcInitLoadConfigAndFonts();
  const bool taken = config != nullptr &&
                     FcConfigParseAndLoadFromMemory(
                         config, reinterpret_cast<const FcChar8*>(PlainGlyphsRule), FcTrue) &&
                     FcConfigSetCurrent(config);
  if (!taken)
    std::fprintf(
        stderr, "practice-mine: the menus' words will be smoothed (fontconfig took no rule)\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The command line first: --help and --version need no display, and a mistake is explained.
  const orv::practice::CommandLine line = orv::practice::ParseCommandLine(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  if (line.helpAsked) {
    std::fputs(Usage, stdout);
    return AnsweredStatus;
  }
  if (line.versionAsked) {
    std::fputs(VersionLine, stdout);
    return AnsweredStatus;
  }
  if (!line.error.empty()) {
    std::fprintf(stderr, "practice-mine: %s\n\n%s", line.error.c_str(), Usage);
    return MistakenStatus;
  }
  const std::string error = mine::Start(JoinArguments(argc, argv));
  if (!error.empty()) {
    std::fprintf(stderr, "practice-mine: %s\n", error.c_str());
    return MistakenStatus;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(
        stderr,
        "practice-mine: cannot open the X11 display \"%s\"; it runs in an X11 session only\n",
        name != nullptr ? name : "");
    return NoDisplayStatus;
  }
  UsePlainGlyphs();
  fl_open_display(display);
  // Held keys send one press and one release, not a release and a press per auto-repeat: the
  // camera turns by how long the Left arrow was held.
  XkbSetDetectableAutoRepeat(fl_display, True, nullptr);

  // Grouped and matched by its own name, as a game's window is (WM_CLASS "practice-mine",
  // "Practice-mine").
  Fl_Window::default_xclass("practice-mine");
  MineWindow mineWindow;
  window = &mineWindow;
  mineWindow.callback([](Fl_Widget* w, void*) { w->hide(); });  // the close box or Alt+F4
  mineWindow.show();
  Fl::add_timeout(ClockTickSeconds, ClockTick);
  Fl::run();
  Fl::remove_timeout(ClockTick);
  mine::Finish(NowUs());
  return 0;
}
