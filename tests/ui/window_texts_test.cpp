// The fixed texts of the terms and help windows: their line structure, and that every address
// in them is a reserved example address.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "ui/help_pages.h"
#include "ui/intro_notice.h"

namespace orv {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The lines of a text whose every line ends with CR LF; fails on a lone CR or LF or a missing
// final line break.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes one line and its break. "a\r\n\r\n" gives "a" and an empty line, so blank
  // lines count, and an empty text gives no lines at all.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      // The unterminated rest is reported but not added to the result, so a line count checked by
      // the caller comes out one short as well.
      ADD_FAILURE() << "the text does not end with CR LF: ..." << text.substr(start);
      break;
    }
    const std::string line(text.substr(start, end - start));
    // The search stopped at the first CR LF pair, so a CR or LF still inside the line has no
    // partner: "a\r\r\n" leaves "a\r".
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in: " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// Not anchored, so the caller decides how strict it is: regex_search finds an address within a
// line, while regex_match demands that the line is nothing else.
const std::regex ExampleEmail(R"([A-Za-z0-9._-]+@example\.(com|org))");

TEST(IntroNotice, HasTheNoticeStructure) {
  const std::vector<std::string> lines = LinesOf(IntroNotice);
  // The fixed indices below reach up to 10, so the test must stop here if the count differs.
  ASSERT_EQ(lines.size(), 11u);
  std::smatch address;
  // An empty suffix means that the address runs to the very end of the line, so even a full stop
  // after it would fail. The suffix is read only once a match is found.
  EXPECT_TRUE(std::regex_search(lines[0], address, ExampleEmail) && address.suffix().length() == 0)
      << "the opening line ends with the author's address: " << lines[0];
  EXPECT_THAT(lines[1], IsEmpty());
  EXPECT_THAT(lines[2], ::testing::HasSubstr("clicking the \"I Agree\" button below"));
  for (int n = 1; n <= 5; ++n) {
    // Condition n stands at index 2 + n, so conditions 1 to 5 fill indices 3 to 7, between the
    // introduction and the blank line at 8.
    const std::string& condition = lines[static_cast<std::size_t>(2 + n)];
    EXPECT_THAT(condition, StartsWith(std::to_string(n) + ". "));
    // The "1. " prefix is three characters long, so a longer line has some text after its number.
    EXPECT_GT(condition.size(), 3u);
  }
  EXPECT_THAT(lines[8], IsEmpty());
  EXPECT_FALSE(lines[9].empty()) << "the closing paragraph";
  EXPECT_THAT(lines[10], IsEmpty()) << "the text ends with CR LF CR LF";
}

TEST(TrademarkLine, NamesTheGameMakerAndAnExampleAddress) {
  EXPECT_EQ(TrademarkLine, "RuneScape is a Registered trademark of Jagex LTD (www.example.com)");
}

TEST(HelpPages, HaveTheirLineCounts) {
  // Blank lines are included in these counts, so adding or removing one for spacing changes them
  // too.
  const std::size_t expected[HelpPageCount] = {23, 6, 21, 16};
  for (std::size_t page = 0; page < HelpPageCount; ++page) {
    EXPECT_EQ(LinesOf(HelpPageTexts[page]).size(), expected[page]) << "page " << page + 1;
  }
}

TEST(HelpPages, KeepTheOutlinedOrder) {
  const std::vector<std::string> setup = LinesOf(HelpPageTexts[0]);
  // The count is asserted again for each page because the fixed indices depend on it and this test
  // can run without the one above.
  ASSERT_EQ(setup.size(), 23u);
  EXPECT_EQ(setup[0], "Welcome to Tessik’s Orveler HELP");
  EXPECT_EQ(setup[3], "Part 1: Setup");
  EXPECT_EQ(setup[12], "Part 2: Getting Ready");
  EXPECT_EQ(setup[22], "7. Just leave the other value as 1");

  const std::vector<std::string> orveling = LinesOf(HelpPageTexts[1]);
  ASSERT_EQ(orveling.size(), 6u);
  EXPECT_EQ(orveling[0], "Part 3: Orveling");
  EXPECT_EQ(orveling[2], "To start Orveling click the “Start” button on the main window");
  EXPECT_THAT(orveling[3], StartsWith("1. "));
  EXPECT_THAT(orveling[4], StartsWith("2. "));
  EXPECT_EQ(orveling[5], "3. To stop the Orveler at any time use CTRL + S");

  const std::vector<std::string> problems = LinesOf(HelpPageTexts[2]);
  ASSERT_EQ(problems.size(), 21u);
  EXPECT_EQ(problems[0], " Part 4: Common problems [FAQ]");
  // Two lines on what the beta testers reported, then the first problem.
  EXPECT_THAT(problems[1], HasSubstr("beta testers reported problems"));
  EXPECT_THAT(problems[2], HasSubstr("FAQ tells you how to work around the rest."));
  EXPECT_THAT(problems[3], StartsWith("1. Problem: "));
  std::vector<std::string> problemLines;
  std::vector<std::string> dashLines;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    // The opening typographic quote is part of the search, so the word "Problem" elsewhere in the
    // text is not taken for a heading.
    if (problems[i].find("Problem: “") != std::string::npos) {
      problemLines.push_back(problems[i]);
      // Reads one line ahead, which relies on no heading being the last line of the page.
      EXPECT_THAT(problems[i + 1], StartsWith("Solution:")) << "after " << problems[i];
    }
    if (problems[i].starts_with("- ")) dashLines.push_back(problems[i]);
  }
  EXPECT_THAT(
      problemLines,
      ElementsAre(
          "1. Problem: “The Orveler won’t drop!”",
          "2. Problem: “The Orveler right clicks on the rocks but doesn’t select Mine”"));
  EXPECT_EQ(dashLines.size(), 5u) << "five causes, each on a new line with a dash";

  const std::vector<std::string> last = LinesOf(HelpPageTexts[3]);
  ASSERT_EQ(last.size(), 16u);
  EXPECT_EQ(last[0], "3. Problem: “Every time I leave it Orveling, I die by the time I come back”");
  EXPECT_THAT(last[1], StartsWith("Solution:"));
  // The range is half-open: it covers indices 3 to 12, which makes ten lines, and leaves the
  // closing words at 13 to their own check.
  EXPECT_THAT(std::vector<std::string>(last.begin() + 3, last.begin() + 13), Each(IsEmpty()))
      << "ten empty lines before the closing words";
  EXPECT_EQ(
      last[13],
      "This concludes the guide. I hope you managed to fix any problems you were having.");
  EXPECT_TRUE(std::regex_match(last[15], ExampleEmail)) << last[15];
}

TEST(HelpPages, UseTypographicQuotesAndApostrophes) {
  for (std::size_t page = 0; page < HelpPageCount; ++page) {
    const std::string_view text = HelpPageTexts[page];
    // A single straight mark anywhere on a page fails, so an edit that types "won't" with the
    // plain apostrophe is caught here.
    EXPECT_EQ(text.find('\''), std::string_view::npos) << "page " << page + 1;
    EXPECT_EQ(text.find('"'), std::string_view::npos) << "page " << page + 1;
  }
}

// Every e-mail and web address the windows show lies in a reserved example domain.
TEST(WindowTexts, GiveOnlyExampleAddresses) {
  std::vector<std::string_view> texts(HelpPageTexts.begin(), HelpPageTexts.end());
  texts.push_back(IntroNotice);
  texts.push_back(TrademarkLine);
  // The first alternative matches e-mail addresses, the second web addresses. Both accept full
  // stops, so one that directly follows an address becomes part of the match and makes the domain
  // check fail.
  const std::regex address(R"([A-Za-z0-9._-]+@[A-Za-z0-9.-]+|(https?://|www\.)[A-Za-z0-9.-]+)");
  const std::regex exampleDomain(R"(.*(@|//|^|\.)example\.(com|org))");
  int addresses = 0;
  for (std::string_view text : texts) {
    // The regex iterator and its matches point into this string, so it needs a name and must live
    // as long as the loop.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), address); it != std::sregex_iterator();
         ++it) {
      ++addresses;
      EXPECT_TRUE(std::regex_match(it->str(), exampleDomain)) << it->str();
    }
  }
  // Without a lower bound, a pattern that matched nothing would let the test pass with no address
  // checked.
  EXPECT_GE(addresses, 5) << "the notice, the trademark line, pages 1, 3 and 4 each give one";
}

}  // namespace
}  // namespace orv
