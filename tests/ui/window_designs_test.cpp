// The three windows' design tables, as the backends build them: containers, sizes in pixels,
// the focus order, and the look of the text boxes the user reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/design.h"
#include "platform/design_geometry.h"
#include "ui/help_design.h"
#include "ui/help_pages.h"
#include "ui/intro_design.h"
#include "ui/main_design.h"

namespace orv {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::FormDesign;
using ::testing::ElementsAre;

// The design tables measure in twips, 1440 to the inch, which makes 15 to a pixel at 96 dpi: a
// width of 518 pixels is stored as 7770.
constexpr int TwipsPerPixel = 15;
constexpr Colorref White = Rgb(255, 255, 255);
constexpr Colorref Black = Rgb(0, 0, 0);

// An element of a control array gets its index in brackets, as in "Text1(0)"; other controls keep
// the bare name. This makes the result usable as a unique key as well as in failure messages.
std::string NameOf(const ControlDesign& c) {
  return std::string(c.name) +
         (c.index == forms::NoIndex ? "" : "(" + std::to_string(c.index) + ")");
}

// The result refers into the form's own table, so it is valid only as long as that table is. A
// missing control throws, which gtest reports as a failed test; otherwise the NoControl value
// would be used as an index.
const ControlDesign& Find(
    const FormDesign& form, std::string_view name, std::int16_t index = forms::NoIndex) {
  const int found = forms::FindControl(form, name, index);
  if (found == forms::NoControl) throw std::out_of_range("no control " + std::string(name));
  return form.controls[static_cast<std::size_t>(found)];
}

// The focusable controls in their tab order.
std::vector<std::string> TabOrder(const FormDesign& form) {
  // Pointers into form.controls, so sorting them leaves the table's own order alone.
  std::vector<const ControlDesign*> stops;
  for (const ControlDesign& c : form.controls) {
    if (c.tabIndex != forms::NoTabStop) stops.push_back(&c);
  }
  std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // After sorting, each tab index must equal its position, which catches gaps and duplicates
    // alike: 0, 2 fails at position 1, and 0, 1, 1 fails at position 2. EXPECT lets the loop go
    // on, so the caller still gets the full list of names.
    EXPECT_EQ(stops[i]->tabIndex, static_cast<int>(i))
        << form.name << ": tab indices run 0, 1, 2...";
    names.push_back(NameOf(*stops[i]));
  }
  return names;
}

struct WindowParam {
  const char* name;
  // The function is stored rather than the table, so each test fetches the design when it runs.
  const FormDesign& (*design)();
};

// gtest finds this by argument-dependent lookup and prints the window's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const WindowParam& param, std::ostream* out) { *out << param.name; }

class EveryWindow : public ::testing::TestWithParam<WindowParam> {};

// Each control sits in a frame that comes before it in the table (so a backend has created the
// frame when it creates the control), fits inside that frame, and has a name of its own.
TEST_P(EveryWindow, PutsEachControlInsideAnEarlierFrame) {
  const FormDesign& form = GetParam().design();
  // Filled as the loop advances, so a frame that comes later in the table is not found when a
  // control looks for its container.
  std::map<std::string, const ControlDesign*> seen;
  for (const ControlDesign& c : form.controls) {
    EXPECT_TRUE(seen.emplace(NameOf(c), &c).second)
        << form.name << ": two controls named " << NameOf(c);
    EXPECT_GT(c.widthTw, 0) << NameOf(c);
    EXPECT_GT(c.heightTw, 0) << NameOf(c);
    // A control without a container lies directly on the window. Only its top left corner must
    // fall inside the client area; its far edges are not checked.
    if (c.container.empty()) {
      EXPECT_LT(c.leftTw, form.clientWidthTw) << NameOf(c);
      EXPECT_LT(c.topTw, form.clientHeightTw) << NameOf(c);
      continue;
    }
    ControlDesign key;
    key.name = c.container;
    key.index = c.containerIndex;
    const auto frame = seen.find(NameOf(key));
    // ASSERT, because the lines below dereference the iterator.
    ASSERT_NE(frame, seen.end()) << NameOf(c) << " lies in " << NameOf(key)
                                 << ", not defined before it";
    EXPECT_EQ(frame->second->kind, ControlKind::Frame) << NameOf(key);
    // Positions count from the frame's own corner, not the window's, so left plus width is
    // compared with the frame's width alone.
    EXPECT_LE(c.leftTw + c.widthTw, frame->second->widthTw)
        << NameOf(c) << " sticks out of " << NameOf(key);
    EXPECT_LE(c.topTw + c.heightTw, frame->second->heightTw)
        << NameOf(c) << " sticks out of " << NameOf(key);
  }
}

TEST_P(EveryWindow, OffersOnlyTextBoxesAndButtonsToTheFocus) {
  const FormDesign& form = GetParam().design();
  for (const ControlDesign& c : form.controls) {
    const bool focusable = c.kind == ControlKind::TextBox || c.kind == ControlKind::Button;
    // The comparison works both ways: a label with a tab index fails, and so does a button without
    // one.
    EXPECT_EQ(c.tabIndex != forms::NoTabStop, focusable) << form.name << "." << NameOf(c);
  }
}

TEST_P(EveryWindow, HasTheProgramsIconOnBlack) {
  const FormDesign& form = GetParam().design();
  EXPECT_EQ(form.icon, "ORVELER");
  EXPECT_EQ(form.backColor, Black);
}

// The last argument names each test after its window. gtest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindow,
    ::testing::Values(
        WindowParam{"main", MainDesign}, WindowParam{"intro", IntroDesign},
        WindowParam{"Help", HelpDesign}),
    [](const ::testing::TestParamInfo<WindowParam>& info) { return info.param.name; });

struct ClientArea {
  // Returns a pointer where the design functions return references, so the rows wrap them in
  // lambdas; the unary + turns each lambda into a plain function pointer.
  const FormDesign* (*design)();
  int widthPx, heightPx;
  forms::BorderStyle border;
  bool minButton;
};

TEST(WindowDesigns, HaveTheirClientAreasAndBorders) {
  const ClientArea cases[] = {
      {+[] { return &MainDesign(); }, 518, 300, forms::BorderStyle::FixedSingle, false},
      {+[] { return &IntroDesign(); }, 369, 398, forms::BorderStyle::FixedSingle, false},
      {+[] { return &HelpDesign(); }, 680, 446, forms::BorderStyle::Sizable, true},
  };
  for (const ClientArea& c : cases) {
    const FormDesign& form = *c.design();
    // Sizes must be whole pixels: 369 pixels match only 5535 twips exactly.
    EXPECT_EQ(form.clientWidthTw, c.widthPx * TwipsPerPixel) << form.name;
    EXPECT_EQ(form.clientHeightTw, c.heightPx * TwipsPerPixel) << form.name;
    EXPECT_EQ(form.border, c.border) << form.name;
    EXPECT_EQ(form.minButton, c.minButton) << form.name;
    EXPECT_FALSE(form.maxButton) << form.name;
  }
}

TEST(WindowDesigns, RunTheFocusInTheirOrder) {
  // The lists follow the tab indices, not the order of the table. In the help window the four page
  // texts come first, then "< Last Page" (Command2) before "Next Page >" (Command1).
  EXPECT_THAT(TabOrder(MainDesign()), ElementsAre("Text2", "Text3", "Command2", "Command1"));
  EXPECT_THAT(TabOrder(IntroDesign()), ElementsAre("Text1", "Command1", "Command2"));
  EXPECT_THAT(
      TabOrder(HelpDesign()),
      ElementsAre("Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "Command2", "Command1"));
}

TEST(IntroDesign, ShowsTheNoticeInALockedScrollingBox) {
  const ControlDesign& notice = Find(IntroDesign(), "Text1");
  EXPECT_TRUE(notice.multiLine);
  EXPECT_TRUE(notice.locked);
  EXPECT_TRUE(notice.verticalScrollBar);
  EXPECT_EQ(notice.backColor, COLOR_ACTIVEBORDER);
  EXPECT_TRUE(notice.text.empty()) << "Form_Load fills it";
}

TEST(HelpDesign, StacksTheFourPagesOnOneSpotEachWithItsText) {
  const FormDesign& help = HelpDesign();
  // Page 1's frame is the measure for the others: with the same position and size on all four,
  // turning a page only changes which frame is shown.
  const ControlDesign& first = Find(help, "HF", 0);
  for (std::int16_t page = 0; page < HelpPageCount; ++page) {
    const ControlDesign& frame = Find(help, "HF", page);
    EXPECT_EQ(frame.kind, ControlKind::Frame);
    EXPECT_EQ(
        std::tie(frame.leftTw, frame.topTw, frame.widthTw, frame.heightTw),
        std::tie(first.leftTw, first.topTw, first.widthTw, first.heightTw));
    EXPECT_EQ(frame.text, "Orveler Help");

    const ControlDesign& text = Find(help, "Text1", page);
    EXPECT_EQ(text.container, "HF");
    // The text box and its frame share an index, so showing frame HF(2) brings up Text1(2), the
    // third page.
    EXPECT_EQ(text.containerIndex, page);
    EXPECT_EQ(text.text, HelpPageTexts[static_cast<std::size_t>(page)]);
    EXPECT_TRUE(text.multiLine && text.locked) << "page " << page + 1;
    EXPECT_FALSE(text.border || text.verticalScrollBar) << "page " << page + 1;
    EXPECT_EQ(text.foreColor, White);
    EXPECT_EQ(text.backColor, Black);
    EXPECT_EQ(text.fontName, "MS Sans Serif");
    EXPECT_FLOAT_EQ(text.fontSizePt, 9.75f);
  }
  // Page 2's two pictures, framed, below its shorter text.
  for (auto [frame, image, bitmap] :
       {std::tuple{"Frame1", "Image1", "STEP1"}, std::tuple{"Frame2", "Image2", "STEP2"}}) {
    // Container index 1 is page 2, as pages count from 0. The nesting is two deep: the image lies
    // in its own small frame, and that frame in HF(1), so both pictures show and hide with the
    // page.
    EXPECT_EQ(Find(help, frame).container, "HF");
    EXPECT_EQ(Find(help, frame).containerIndex, 1);
    EXPECT_EQ(Find(help, image).container, frame);
    EXPECT_EQ(Find(help, image).picture, bitmap);
  }
  // The label must already match the page the window opens on, page 0 in the code.
  EXPECT_EQ(Find(help, "pL").text, "PAGE 1");
}

TEST(WindowDesigns, ShowThePicturesAtTheirNaturalSize) {
  struct Picture {
    // Points at the table behind the reference that the design function returns, so that table
    // must outlive the call.
    const FormDesign* form;
    const char* name;
    int widthPx, heightPx;
  };
  const Picture pictures[] = {
      {&MainDesign(), "Image1", 305, 126},
      {&MainDesign(), "Image2", 118, 96},
      {&HelpDesign(), "Image1", 305, 126},
      {&HelpDesign(), "Image2", 118, 96},
  };
  for (const Picture& p : pictures) {
    const ControlDesign& c = Find(*p.form, p.name);
    // Both windows show the pictures at the same sizes, so Image1 must be 4575 by 1890 twips (305
    // by 126 pixels) in each.
    EXPECT_EQ(c.widthTw, p.widthPx * TwipsPerPixel) << p.form->name << "." << p.name;
    EXPECT_EQ(c.heightTw, p.heightPx * TwipsPerPixel) << p.form->name << "." << p.name;
  }
}

}  // namespace
}  // namespace orv
