/*
 * Compares a live window of another process with a design and prints one result line per check.
 * CheckWindow drives the work: it checks the window itself, pairs the live child controls with
 * design entries by control id, then takes each pair through class, text, position, style,
 * visibility and colour. Handles, styles and texts come through the Win32 API, but colours and the
 * caption icon are read from screen pixels, so the window has to be visible and uncovered. The tab
 * order comes last because it clicks and types with real input, which moves the focus. Outcomes
 * add up in the caller's Report.
 */
#include "design_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/design_geometry.h"
#include "platform/win32/form_window.h"

namespace orv::inspector {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Applies to each edge on its own, so a width can differ by 2 pixels when the left and right edges
// are each off by one in opposite directions.
constexpr int TolerancePx = 1;

// Gives the key under which ExpectedState lists a control: the bare name, or name and index for a
// member of a control array, so "HF" with index 2 becomes "HF(2)".
std::string NameOf(const ControlDesign& c) {
  return std::string(c.name) +
         (c.index == forms::NoIndex ? "" : "(" + std::to_string(c.index) + ")");
}

// Prints position and size rather than the four edges: left 8, top 20, right 33, bottom 39 reads
// "8,20 25x19".
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// An inch has 1440 twips, so 96 dpi gives 15 twips per pixel and a design width of 375 twips comes
// to 25 pixels.
float TwipsPerPixelX() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return 1440.0f / static_cast<float>(dpi);
}

float TwipsPerPixelY() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return 1440.0f / static_cast<float>(dpi);
}

// The control's rectangle in the window's client area as designed, at the screen's scale.
RECT DesignedRect(const forms::FormDesign& design, std::size_t index) {
  const PixelRect r = forms::ControlRectPx(design, index, TwipsPerPixelX(), TwipsPerPixelY());
  return RECT{r.left, r.top, r.right, r.bottom};
}

bool Near(const RECT& a, const RECT& b) {
  return std::abs(a.left - b.left) <= TolerancePx && std::abs(a.top - b.top) <= TolerancePx &&
         std::abs(a.right - b.right) <= TolerancePx && std::abs(a.bottom - b.bottom) <= TolerancePx;
}

const wchar_t* ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox: return L"Edit";
    case ControlKind::Label: return L"Static";
    case ControlKind::Picture: return L"Static";
    case ControlKind::Frame: return L"Button";
    case ControlKind::Button: return L"Button";
  }
  // Reached only for a value outside the listed kinds. No window class has an empty name, so the
  // class check then fails.
  return L"";
}

// Demands all the given bits, which suits independent flags. Type fields such as SS_CENTER or
// BS_GROUPBOX are numbers within a mask, and have to be masked and compared instead.
bool Has(LONG style, LONG bits) { return (style & bits) == bits; }

// Whether a pixel of exactly `colour` shows inside the rectangle (screen coordinates).
bool ShowsColour(HDC screen, const RECT& rect, COLORREF colour) {
  // The right and bottom edges are exclusive, and an empty rectangle yields false. One exact match
  // is enough, so text with smoothed edges passes as long as some pixel carries the full colour.
  for (LONG y = rect.top; y < rect.bottom; ++y) {
    for (LONG x = rect.left; x < rect.right; ++x) {
      if (GetPixel(screen, x, y) == colour) return true;
    }
  }
  return false;
}

// A system colour holds its GetSysColor index in the low byte, for example 15 for COLOR_BTNFACE.
// It is looked up at the time of the check, so it follows the current colour scheme.
COLORREF Resolve(Colorref colour) {
  if (IsSystemColor(colour)) return GetSysColor(static_cast<int>(colour & 0xFFu));
  return static_cast<COLORREF>(colour);
}

// A RECT is laid out as two POINTs, hence the count of 2: both corners are mapped in one call. The
// rectangle is passed by value, so the caller's copy stays in client coordinates.
RECT ToScreen(HWND window, RECT rect) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void CheckStyle(
    const ControlDesign& d, const Child& child, const std::string& name, Report& report) {
  const LONG style = child.style;
  switch (d.kind) {
    case ControlKind::TextBox:
      // Comparing with the design's flag, here and in the checks below, fails in both directions:
      // when a wanted style is absent and when an unwanted one is present.
      report.Check(
          Has(style, ES_MULTILINE) == d.multiLine,
          name + (d.multiLine ? " is multi-line" : " is single-line"));
      report.Check(
          Has(style, ES_READONLY) == d.locked,
          name + (d.locked ? " is locked (ES_READONLY)" : " is editable"));
      report.Check(
          Has(style, WS_VSCROLL) == d.verticalScrollBar,
          name +
              (d.verticalScrollBar ? " has a vertical scroll bar" : " has no vertical scroll bar"));
      // No design value is consulted here: a horizontal scroll bar fails on any text box.
      report.Check(!Has(style, WS_HSCROLL), name + " has no horizontal scroll bar");
      // Either way of drawing a border counts, the sunken client edge or the plain line.
      report.Check(
          (Has(child.exStyle, WS_EX_CLIENTEDGE) || Has(style, WS_BORDER)) == d.border,
          name + (d.border ? " has a border" : " has no border"));
      break;
    case ControlKind::Label: {
      const LONG type = style & SS_TYPEMASK;
      if (d.centred) report.Check(type == SS_CENTER, name + " is centred");
      // SS_LEFT and SS_CENTER both break lines at word ends. SS_LEFT is 0, so testing it as a flag
      // would succeed for any style.
      if (d.wordWrap) report.Check(type == SS_LEFT || type == SS_CENTER, name + " wraps its text");
      break;
    }
    case ControlKind::Picture: {
      report.Check((style & SS_TYPEMASK) == SS_BITMAP, name + " is a bitmap picture");
      DWORD_PTR image = 0;
      // The timeout keeps a hung program from stalling the check for longer than two seconds. On
      // failure image stays 0 and the check below fails. Only the presence of a bitmap handle is
      // tested, not the picture's content.
      SendMessageTimeoutW(
          child.window, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_ABORTIFHUNG, 2000, &image);
      report.Check(image != 0, name + " shows its bitmap " + std::string(d.picture));
      break;
    }
    case ControlKind::Frame:
      report.Check((style & BS_TYPEMASK) == BS_GROUPBOX, name + " is a frame (group box)");
      break;
    case ControlKind::Button:
      // BS_PUSHBUTTON is 0, so only equality after masking rejects BS_DEFPUSHBUTTON and the other
      // button types.
      report.Check(
          (style & BS_TYPEMASK) == BS_PUSHBUTTON, name + " is a push button, not a default button");
      break;
  }
  // Applies to all kinds, so a label or picture without a tab index must also lack WS_TABSTOP.
  report.Check(
      Has(style, WS_TABSTOP) == (d.tabIndex != forms::NoTabStop),
      name + (d.tabIndex != forms::NoTabStop ? " is a tab stop" : " takes no focus"));
}

// Sends real mouse input to the centre of the rectangle. The click lands on whatever window is
// topmost at that point, so nothing may cover the control.
void ClickAt(HWND window, const RECT& rectInClient) {
  RECT rect = rectInClient;
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  // Gives the pointer move time to take effect before the button goes down at the cursor's
  // position.
  Sleep(50);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  // Input is handled asynchronously by the other process; without this wait the caller could read
  // the focus before it has moved.
  Sleep(100);
}

// The key goes to whichever window has the keyboard focus, so CheckTabOrder clicks into the window
// first.
void PressTab() {
  keybd_event(VK_TAB, 0, 0, 0);
  keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
  Sleep(100);
}

// The tab order among the visible focusable controls, as the Tab key walks it: a click into
// the first of them (a text box on every window), then Tab once per control and round to the
// first again.
void CheckTabOrder(
    HWND window, const forms::FormDesign& design, const std::vector<const Child*>& byIndex,
    Report& report) {
  std::vector<std::pair<int, std::size_t>> expected;
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    if (design.controls[i].tabIndex == forms::NoTabStop || byIndex[i] == nullptr ||
        !byIndex[i]->visible)
      continue;
    // The tab index comes first in the pair so that sorting follows it; the position in the design
    // settles ties and leads back to the control.
    expected.emplace_back(design.controls[i].tabIndex, i);
  }
  std::sort(expected.begin(), expected.end());
  if (expected.empty()) return;
  const std::size_t first = expected.front().second;
  // The walk begins with a mouse click, which merely focuses a text box but would press a button.
  if (design.controls[first].kind != ControlKind::TextBox) {
    report.Check(false, std::string(design.name) + " tab order starts at a text box");
    return;
  }
  auto focusedName = [&] {
    const HWND focus = FocusedChild(window);
    for (std::size_t i = 0; i < byIndex.size(); ++i)
      if (byIndex[i] != nullptr && byIndex[i]->window == focus) return NameOf(design.controls[i]);
    return std::string("nothing");
  };
  ClickAt(window, byIndex[first]->rectInClient);
  std::string wanted, walked = focusedName() + " ";
  // One Tab per control leads back to the start. With Text1 and Command1, the click and two Tabs
  // should record "Text1 Command1 Text1".
  for (std::size_t step = 1; step <= expected.size(); ++step) {
    wanted += NameOf(design.controls[expected[step - 1].second]) + " ";
    PressTab();
    walked += focusedName() + " ";
  }
  wanted += NameOf(design.controls[first]) + " ";
  report.Check(
      walked == wanted, std::string(design.name) + " Tab walks " + wanted +
                            (walked == wanted ? "" : "(walked: " + walked + ")"));
}

// 32-bit pixels of a bitmap, top row first.
std::vector<COLORREF> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height asks for rows from the top down, so pixel (x, y) lies at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<COLORREF> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
  // The fourth byte carries no colour and would upset comparisons. Blue is in the low byte here,
  // unlike in a COLORREF from GetPixel, so compare these values only with each other.
  for (COLORREF& p : pixels) p &= 0x00FFFFFFu;
  return pixels;
}

// Whether the window's caption bar shows the small form of the named icon of the program that
// owns the window: its opaque pixels, found exactly somewhere near the caption's left end. (The
// window's icon handle cannot be asked for across processes under Wine.)
bool CaptionShowsIcon(HWND window, std::string_view iconName) {
  constexpr int IconPx = 16;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return false;
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const BOOL named = QueryFullProcessImageNameW(process, 0, path, &size);
  CloseHandle(process);
  if (!named) return false;
  // Loading as a data file gives access to the icon resources without running any of the program's
  // code.
  HMODULE program = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (program == nullptr) return false;
  const std::wstring name = Widen(iconName);
  HICON icon = static_cast<HICON>(LoadImageW(program, name.c_str(), IMAGE_ICON, IconPx, IconPx, 0));
  ICONINFO parts{};
  // GetIconInfo creates both bitmaps anew, so they are deleted separately from the icon at the
  // end.
  if (icon == nullptr || !GetIconInfo(icon, &parts)) {
    FreeLibrary(program);
    return false;
  }
  HDC screen = GetDC(nullptr);
  const std::vector<COLORREF> colour = PixelsOf(screen, parts.hbmColor, IconPx, IconPx);
  const std::vector<COLORREF> mask = PixelsOf(screen, parts.hbmMask, IconPx, IconPx);

  RECT outer{};
  GetWindowRect(window, &outer);
  const int stripWidth = 64, stripHeight = 40;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP strip = CreateCompatibleBitmap(screen, stripWidth, stripHeight);
  HGDIOBJ previous = SelectObject(memory, strip);
  BitBlt(memory, 0, 0, stripWidth, stripHeight, screen, outer.left, outer.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context, so the strip is
  // taken out before its pixels are read.
  SelectObject(memory, previous);
  const std::vector<COLORREF> shown = PixelsOf(screen, strip, stripWidth, stripHeight);

  bool found = false;
  // Tries each placement of the icon within the strip, dx from 0 to 48 and dy from 0 to 24, and
  // stops at the first hit.
  for (int dy = 0; dy + IconPx <= stripHeight && !found; ++dy) {
    for (int dx = 0; dx + IconPx <= stripWidth && !found; ++dx) {
      int opaque = 0, same = 0;
      for (int y = 0; y < IconPx; ++y) {
        for (int x = 0; x < IconPx; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * IconPx + x);
          if (mask[i] != 0) continue;  // transparent in the icon
          ++opaque;
          same += shown[static_cast<std::size_t>((dy + y) * stripWidth + dx + x)] == colour[i];
        }
      }
      // Nine tenths of the opaque pixels have to match: of 200, at least 180. Requiring opaque > 0
      // keeps a fully transparent icon from matching everywhere.
      found = opaque > 0 && same * 10 >= opaque * 9;
    }
  }
  DeleteObject(strip);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  DestroyIcon(icon);
  FreeLibrary(program);
  return found;
}

}  // namespace

// Returns its argument so that a caller can skip what depends on the check. Flushing after each
// line keeps the results so far if the run is cut short.
bool Report::Check(bool passed, const std::string& what) {
  std::printf("%s %s\n", passed ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
  (passed ? passed_ : failed_) += 1;
  return passed;
}

void CheckWindow(
    HWND window, const forms::FormDesign& design, const ExpectedState& expected, Report& report) {
  const std::string form(design.name);
  RECT client{};
  // A client rectangle starts at 0,0, so right and bottom are the width and height.
  GetClientRect(window, &client);
  report.Check(
      client.right == expected.clientWidthPx && client.bottom == expected.clientHeightPx,
      form + " client area " + std::to_string(expected.clientWidthPx) + " x " +
          std::to_string(expected.clientHeightPx) + " (is " + std::to_string(client.right) + " x " +
          std::to_string(client.bottom) + ")");
  report.Check(
      TextOf(window) == Widen(design.caption),
      form + " caption \"" + std::string(design.caption) + "\"");
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const bool sizable = design.border == forms::BorderStyle::Sizable;
  report.Check(
      Has(style, WS_THICKFRAME) == sizable,
      form + (sizable ? " is sizable" : " has a fixed border"));
  report.Check(
      Has(style, WS_MINIMIZEBOX) == design.minButton,
      form + (design.minButton ? " has a minimise box" : " has no minimise box"));
  report.Check(
      Has(style, WS_MAXIMIZEBOX) == design.maxButton,
      form + (design.maxButton ? " has a maximise box" : " has no maximise box"));
  report.Check(Has(style, WS_SYSMENU), form + " has a close box");
  report.Check(
      CaptionShowsIcon(window, design.icon), form + " shows its icon " + std::string(design.icon));

  const std::vector<Child> children = ChildrenOf(window);
  report.Check(
      children.size() == design.controls.size(),
      form + " has " + std::to_string(design.controls.size()) + " controls (has " +
          std::to_string(children.size()) + ")");
  // Slot i points to the live control for design entry i, and stays null if there is none. The
  // pointers refer into children, which must not change while byIndex is in use.
  std::vector<const Child*> byIndex(design.controls.size(), nullptr);
  for (const Child& child : children) {
    // Control ids follow the design order from FirstControlId; children with ids outside that
    // range are left out of the pairing.
    const int index = child.id - win32::FirstControlId;
    if (index >= 0 && static_cast<std::size_t>(index) < byIndex.size())
      byIndex[static_cast<std::size_t>(index)] = &child;
  }

  HDC screen = GetDC(nullptr);
  const RECT clientOnScreen = ToScreen(window, client);
  const RECT corner{
      clientOnScreen.left, clientOnScreen.top, clientOnScreen.left + 4, clientOnScreen.top + 4};
  report.Check(ShowsColour(screen, corner, Resolve(design.backColor)), form + " background colour");

  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& d = design.controls[i];
    const std::string name = form + "." + NameOf(d);
    const Child* child = byIndex[i];
    // A missing control counts as one failure and is then skipped, since the checks below
    // dereference child.
    if (!report.Check(child != nullptr, name + " exists")) continue;
    report.Check(
        _wcsicmp(child->className.c_str(), ClassFor(d.kind)) == 0,
        name + " is a " + Narrow(ClassFor(d.kind)) + " (is " + Narrow(child->className) + ")");
    if (d.kind != ControlKind::Picture) {
      // The expected text is chosen in order: a required beginning, then a run-time text, then the
      // design's own text.
      const auto start = expected.textStarts.find(NameOf(d));
      if (start != expected.textStarts.end()) {
        // rfind with position 0 can match only at the start, which makes it a test for a prefix.
        const bool begins = child->text.rfind(Widen(start->second), 0) == 0;
        report.Check(
            begins, name + " text begins \"" + start->second + "\"" +
                        (begins ? "" : ": is \"" + Narrow(child->text) + "\""));
      } else {
        const auto runtime = expected.texts.find(NameOf(d));
        const std::string text =
            runtime != expected.texts.end() ? runtime->second : std::string(d.text);
        report.Check(
            child->text == Widen(text),
            name + " text" +
                (child->text == Widen(text) ? "" : ": is \"" + Narrow(child->text) + "\""));
      }
    }
    const RECT designed = DesignedRect(design, i);
    report.Check(
        Near(child->rectInClient, designed),
        name + " at " + Describe(designed) +
            (Near(child->rectInClient, designed) ? ""
                                                 : " (is " + Describe(child->rectInClient) + ")"));
    CheckStyle(d, *child, name, report);

    bool shouldShow = true;
    // Climbs from the control through its containers until FindContainer gives a negative index.
    // One hidden level hides the control: with visiblePage 1, anything inside HF(2) is expected
    // hidden, even if its own entry is visible.
    for (int c = static_cast<int>(i); c >= 0;
         c = forms::FindContainer(design, design.controls[static_cast<std::size_t>(c)])) {
      const ControlDesign& level = design.controls[static_cast<std::size_t>(c)];
      if (!level.visible) shouldShow = false;
      if (level.name == "HF" && expected.visiblePage >= 0 && level.index != expected.visiblePage)
        shouldShow = false;
    }
    report.Check(child->visible == shouldShow, name + (shouldShow ? " is shown" : " is hidden"));

    // Colours as drawn: a caption or text in its colour, somewhere inside the control.
    const bool hasText = d.kind != ControlKind::Picture &&
                         !(d.text.empty() && expected.texts.count(NameOf(d)) == 0 &&
                           expected.textStarts.count(NameOf(d)) == 0);
    if (shouldShow && hasText && d.foreColor != forms::DefaultColor) {
      // For a frame only the top 16 pixels are searched, so that the same colour in a control
      // inside it does not pass for the caption.
      RECT area = ToScreen(window, child->rectInClient);
      if (d.kind == ControlKind::Frame)
        area.bottom = std::min(area.bottom, area.top + 16);  // the caption
      report.Check(
          ShowsColour(screen, area, Resolve(d.foreColor)), name + " draws its text in its colour");
    }
    if (shouldShow && d.kind == ControlKind::TextBox && d.backColor != forms::DefaultColor) {
      // The bottom-left inside corner of a box, below its text.
      RECT inside = ToScreen(window, child->rectInClient);
      // Takes a 4 by 4 pixel patch: a box from 100,200 to 125,219 is sampled from 104,211 to
      // 108,215.
      inside = RECT{inside.left + 4, inside.bottom - 8, inside.left + 8, inside.bottom - 4};
      report.Check(ShowsColour(screen, inside, Resolve(d.backColor)), name + " background colour");
    }
  }
  ReleaseDC(nullptr, screen);
  // Read before CheckTabOrder, whose click and Tab keys move the focus.
  if (!expected.focused.empty()) {
    const HWND focus = FocusedChild(window);
    std::string focusName = "nothing";
    for (std::size_t i = 0; i < byIndex.size(); ++i)
      if (byIndex[i] != nullptr && byIndex[i]->window == focus)
        focusName = NameOf(design.controls[i]);
    report.Check(
        focusName == expected.focused,
        form + " has the focus in " + expected.focused + " (in " + focusName + ")");
  }
  CheckTabOrder(window, design, byIndex, report);
}

}  // namespace orv::inspector
