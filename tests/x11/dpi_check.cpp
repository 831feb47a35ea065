// The Linux edition's windows at the display's resolution, looked at from inside: the FLTK form
// host and the X11 desktop on a real X server whose Xft.dpi (or screen size) the script has set,
// the terms window, the main window and the guide made from the program's own designs. Checks:
// - the desktop reads the dpi the script set (twips per pixel = 1440 / dpi);
// - each window's client area and each control's rectangle are the design's twips at that dpi;
// - every button's and number box's font is the design's size (8 points where it names none) at
//   that dpi; every label's is the largest up to that size at which its text fits it, the
//   smallest of those of one frame (the labels of a frame read as one text);
// - every label's, button's and frame's text fits its control in the font it has (fl_measure);
// - each picture is as large as its box, and its pixels are the 96-dpi picture enlarged
//   bilinearly (each channel within one step of a bilinear enlargement computed here).
// Prints "ok   <check>" or "FAIL <check>: ..." per check and "dpi-check: N passed, M failed";
// exit status 1 on any failure. Run by tests/x11/test_dpi_linux.sh.
//
//   dpi_check DPI
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/linux_platform.h"
#include "platform/design_geometry.h"
#include "platform/fltk/form_look.h"
#include "platform/fltk/form_widgets.h"
#include "platform/fltk/form_window.h"
#include "platform/fltk/picture_decoding.h"
#include "platform/fltk/resource_files.h"
#include "ui/help_design.h"
#include "ui/intro_design.h"
#include "ui/main_design.h"

namespace {

using orv::forms::ControlDesign;
using orv::forms::ControlKind;

int passed = 0, failed = 0;
void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  (ok ? passed : failed)++;
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

struct NoEvents : orv::WindowEvents {
  void OnControlClick(int) override {}
  void OnCloseRequest() override {}
  void OnHotKey(int) override {}
};

constexpr float StandardPt = 8.0f;
constexpr int ButtonEdgePx = 3;  // an up box's edge, each side
constexpr int SmallestLabelPx = orv::fltk::SmallestLabelFontPx;

int PointsToPixels(float points, int dpi) {
  return static_cast<int>(std::lround(points * static_cast<float>(dpi) / 72.0f));
}

// Whether a label's text, in this size of the standard face, fits w x h (wrapping where the
// label wraps).
bool LabelFits(const std::string& text, bool wraps, int px, int w, int h) {
  fl_font(orv::fltk::StandardFont, px);
  int width = wraps ? w : 0, height = 0;
  fl_measure(text.c_str(), width, height, 0);
  return width <= w && height <= h;
}

// One channel of the 96-dpi picture enlarged bilinearly at (x, y) of the w x h result: pixel
// centres aligned, the edges repeated.
double Bilinear(const orv::fltk::DecodedPicture& p, int w, int h, int x, int y, int c) {
  const double sx = (x + 0.5) * p.width / w - 0.5, sy = (y + 0.5) * p.height / h - 0.5;
  const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
  const double fx = sx - x0, fy = sy - y0;
  auto at = [&](int px, int py) {
    px = std::clamp(px, 0, p.width - 1);
    py = std::clamp(py, 0, p.height - 1);
    return static_cast<double>(p.pixels[static_cast<std::size_t>((py * p.width + px) * p.channels + c)]);
  };
  return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
         fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

void CheckWindow(orv::fltk::FltkFormHost& host, const orv::forms::FormDesign& design, int dpi) {
  NoEvents events;
  const float twips = 1440.0f / static_cast<float>(dpi);
  const std::string at = " at " + std::to_string(dpi) + " dpi";
  const std::string window = std::string(design.name);
  const orv::Hwnd handle = host.CreateFormWindow(design, &events);
  orv::fltk::FormWindow* form = host.FormWindowOf(handle);
  if (form == nullptr) {
    Check(false, window + " is made");
    return;
  }
  const orv::PixelRect client = orv::forms::ClientRectPx(design, twips, twips);
  Check(form->w() == client.Width() && form->h() == client.Height(),
        window + "'s client area is " + Size(client.Width(), client.Height()) + at + " (" +
            Size(form->w(), form->h()) + ")");

  // The size each frame's labels share: the smallest of their own fitting sizes.
  std::map<int, int> frameLabelPx;
  const auto ownFit = [&](std::size_t i) {
    const ControlDesign& c = design.controls[i];
    const orv::PixelRect r = orv::forms::ControlRectPx(design, i, twips, twips);
    int px = PointsToPixels(c.fontSizePt > 0 ? c.fontSizePt : StandardPt, dpi);
    const std::string text = orv::fltk::ToFltkLines(c.text);
    while (px > SmallestLabelPx && !LabelFits(text, c.wordWrap || c.centred, px, r.Width(), r.Height())) --px;
    return px;
  };
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& c = design.controls[i];
    if (c.kind != ControlKind::Label || c.container.empty()) continue;
    const int frame = orv::forms::FindContainer(design, c);
    const int px = ownFit(i);
    const auto [entry, added] = frameLabelPx.emplace(frame, px);
    if (!added) entry->second = std::min(entry->second, px);
  }

  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& c = design.controls[i];
    const std::string name = window + "." + std::string(c.name) +
                             (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : "");
    Fl_Widget* widget = form->ControlWidget(static_cast<int>(i));
    if (widget == nullptr) {
      Check(false, name + " is made");
      continue;
    }
    const orv::PixelRect r = orv::forms::ControlRectPx(design, i, twips, twips);
    Check(widget->x() == r.left && widget->y() == r.top && widget->w() == r.Width() &&
              widget->h() == r.Height(),
          name + " is " + Size(r.Width(), r.Height()) + " at " + std::to_string(r.left) + "," +
              std::to_string(r.top) + at + " (" + Size(widget->w(), widget->h()) + " at " +
              std::to_string(widget->x()) + "," + std::to_string(widget->y()) + ")");
    const int designPx = PointsToPixels(c.fontSizePt > 0 ? c.fontSizePt : StandardPt, dpi);
    switch (c.kind) {
      case ControlKind::Label: {
        const auto* label = static_cast<const orv::fltk::LabelBox*>(widget);
        const int expected = c.container.empty()
                                 ? ownFit(i)
                                 : frameLabelPx.at(orv::forms::FindContainer(design, c));
        Check(label->FontPx() == expected,
              name + "'s font is " + std::to_string(expected) + " px (" +
                  std::to_string(designPx) + " px is " +
                  std::to_string(static_cast<int>(c.fontSizePt > 0 ? c.fontSizePt : StandardPt)) +
                  " pt" + at + "; got " + std::to_string(label->FontPx()) + ")");
        Check(LabelFits(label->Text(), c.wordWrap || c.centred, label->FontPx(), widget->w(), widget->h()),
              name + "'s text fits its " + Size(widget->w(), widget->h()) + " in " +
                  std::to_string(label->FontPx()) + " px");
        break;
      }
      case ControlKind::Button: {
        Check(widget->labelsize() == designPx,
              name + "'s font is " + std::to_string(designPx) + " px" + at + " (got " +
                  std::to_string(widget->labelsize()) + ")");
        fl_font(widget->labelfont(), widget->labelsize());
        int w = 0, h = 0;
        fl_measure(widget->label(), w, h, 0);
        Check(w <= widget->w() - 2 * ButtonEdgePx && h <= widget->h() - 2 * ButtonEdgePx,
              name + "'s text fits: " + Size(w, h) + " in " +
                  Size(widget->w() - 2 * ButtonEdgePx, widget->h() - 2 * ButtonEdgePx));
        break;
      }
      case ControlKind::Frame: {
        const auto* frame = static_cast<const orv::fltk::FrameGroup*>(widget);
        Check(frame->FontPx() == designPx, name + "'s caption font is " + std::to_string(designPx) +
                                               " px" + at + " (got " + std::to_string(frame->FontPx()) + ")");
        fl_font(orv::fltk::StandardFont, frame->FontPx());
        const int w = static_cast<int>(fl_width(frame->Caption().c_str()));
        Check(w <= widget->w(), name + "'s caption fits: " + std::to_string(w) + " in " +
                                    std::to_string(widget->w()));
        break;
      }
      case ControlKind::TextBox:
        if (!c.multiLine) {
          const auto* input = static_cast<const Fl_Input*>(widget);
          Check(input->textsize() == designPx, name + "'s font is " + std::to_string(designPx) +
                                                   " px" + at + " (got " +
                                                   std::to_string(input->textsize()) + ")");
        }
        break;
      case ControlKind::Picture: {
        Fl_Image* image = widget->image();
        const auto source = orv::fltk::DecodeBitmapFile(orv::fltk::ResourceFile(c.picture));
        if (image == nullptr || !source) {
          Check(false, name + " shows its picture " + std::string(c.picture));
          break;
        }
        Check(image->w() == widget->w() && image->h() == widget->h(),
              name + "'s picture is as large as its box, " + Size(widget->w(), widget->h()) +
                  " (" + Size(image->w(), image->h()) + ")");
        if (image->w() != widget->w() || image->h() != widget->h() || image->count() < 1) break;
        const auto* pixels = reinterpret_cast<const unsigned char*>(image->data()[0]);
        const int d = image->d();
        int worst = 0;
        for (int y = 0; y < image->h(); ++y)
          for (int x = 0; x < image->w(); ++x)
            for (int ch = 0; ch < 3; ++ch) {
              const double want = Bilinear(*source, image->w(), image->h(), x, y, ch);
              const int got = pixels[(y * image->w() + x) * d + ch];
              worst = std::max(worst, static_cast<int>(std::lround(std::abs(got - want))));
            }
        Check(worst <= 1, name + "'s picture is its 96-dpi picture enlarged smoothly (bilinear), "
                                 "each channel within 1 (worst " + std::to_string(worst) + ")");
        break;
      }
    }
  }
  host.DestroyFormWindow(handle);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: dpi_check DPI\n", stderr);
    return 2;
  }
  const int dpi = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::puts("FAIL the X display opens");
    return 1;
  }
  fl_open_display(display);
  orv::LinuxPlatform platform(fl_display);
  const float twips = platform.desktop.TwipsPerPixelY();
  Check(std::abs(1440.0f / twips - static_cast<float>(dpi)) < 0.01f,
        "the desktop reads " + std::to_string(dpi) + " dpi (twips per pixel " +
            std::to_string(twips) + ")");
  CheckWindow(platform.formHost, orv::IntroDesign(), dpi);
  CheckWindow(platform.formHost, orv::MainDesign(), dpi);
  CheckWindow(platform.formHost, orv::HelpDesign(), dpi);
  std::printf("dpi-check: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
