/*
 * Turns numbers, points and enum values into the text of log lines; At builds on Num, and the name
 * functions return string literals, which need no freeing and outlive the call.
 */
#include "practice/model/log_text.h"

#include <cstdio>

namespace orv::practice::log_text {

std::string Hex(Colorref color) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color));
  return text;
}

std::string Num(std::int64_t value) { return std::to_string(value); }

std::string At(ScreenPoint point) { return "x=" + Num(point.x) + " y=" + Num(point.y); }

// 12050 us gives 12 whole and 50 left; padding to three digits makes that ".050", and cutting the
// zeros at the end leaves 12.05.
std::string Ms(std::uint64_t us) {
  std::string text = std::to_string(us / UsPerMs);
  if (const auto fraction = us % UsPerMs; fraction != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%03u", static_cast<unsigned>(fraction));
    // The fraction is not zero here, so a digit other than 0 stops the trimming before it reaches
    // the point.
    std::string digits = buffer;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}

const char* RockKindName(RockKind kind) {
  switch (kind) {
    case RockKind::Ore: return "ore";
    case RockKind::Grey: return "grey";
    case RockKind::Dark: return "dark";
  }
  // Reached only by a value outside the enum.
  return "?";
}

const char* ActionName(OptionAction action) {
  switch (action) {
    case OptionAction::Mine: return "mine";
    case OptionAction::Walk: return "walk";
    case OptionAction::Examine: return "examine";
    case OptionAction::Cancel: return "cancel";
    case OptionAction::Use: return "use";
    case OptionAction::Wield: return "wield";
    case OptionAction::Drop: return "drop";
  }
  return "?";
}

const char* TargetName(MenuTarget target) {
  switch (target) {
    case MenuTarget::Rock: return "rock";
    case MenuTarget::Ground: return "ground";
    case MenuTarget::Slot: return "slot";
  }
  return "?";
}

}  // namespace orv::practice::log_text
