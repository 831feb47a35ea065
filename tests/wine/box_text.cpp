// BoxText.exe: the text of a message box that is shown now, found by its title, printed on one
// line (its static controls' texts, CR LF shown as "\n"); exits 1 when no shown box has that
// title. tests/e2e/test_game_gone_wine.sh reads which notice Orveler.exe put up with it.
//
//   BoxText.exe TITLE
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* DialogClass = "#32770";  // the class of every message box

BOOL CALLBACK PrintStaticText(HWND control, LPARAM) {
  char className[64] = {};
  GetClassNameA(control, className, sizeof className);
  if (lstrcmpiA(className, "Static") != 0) return TRUE;
  char text[1024] = {};
  GetWindowTextA(control, text, sizeof text);
  if (text[0] == '\0') return TRUE;  // the icon
  std::string line;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\r') continue;
    if (*c == '\n') {
      line += "\\n";
    } else {
      line += *c;
    }
  }
  std::printf("%s\n", line.c_str());
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: BoxText TITLE\n");
    return 2;
  }
  HWND box = FindWindowA(DialogClass, argv[1]);
  if (box == nullptr || !IsWindowVisible(box)) return 1;
  EnumChildWindows(box, PrintStaticText, 0);
  return 0;
}
