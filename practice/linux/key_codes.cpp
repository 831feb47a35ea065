/*
 * Turns an FLTK key number into a virtual key with its flags: letters, digits and F1 to F12 by
 * arithmetic on their unbroken ranges, other keys by a linear search of a table.
 */
#include "practice/linux/key_codes.h"

#include <FL/Enumerations.H>

namespace orv::practice {
namespace {

struct KeyName {
  int fltkKey;
  VirtualKey key;
};

// Both Shifts give the same result, while the right Control and Alt differ from the left ones by
// the extended flag alone.
constexpr KeyName NamedKeys[] = {
    {FL_Left, {0x25, KEYEVENTF_EXTENDEDKEY}},
    {FL_Up, {0x26, KEYEVENTF_EXTENDEDKEY}},
    {FL_Right, {0x27, KEYEVENTF_EXTENDEDKEY}},
    {FL_Down, {0x28, KEYEVENTF_EXTENDEDKEY}},
    {FL_Home, {0x24, KEYEVENTF_EXTENDEDKEY}},
    {FL_End, {0x23, KEYEVENTF_EXTENDEDKEY}},
    {FL_Page_Up, {0x21, KEYEVENTF_EXTENDEDKEY}},
    {FL_Page_Down, {0x22, KEYEVENTF_EXTENDEDKEY}},
    {FL_Insert, {0x2D, KEYEVENTF_EXTENDEDKEY}},
    {FL_Delete, {0x2E, KEYEVENTF_EXTENDEDKEY}},
    {FL_BackSpace, {0x08, 0}},
    {FL_Tab, {0x09, 0}},
    {FL_Enter, {0x0D, 0}},
    {FL_Escape, {0x1B, 0}},
    {' ', {0x20, 0}},
    {FL_Shift_L, {0x10, 0}},
    {FL_Shift_R, {0x10, 0}},
    {FL_Control_L, {0x11, 0}},
    {FL_Control_R, {0x11, KEYEVENTF_EXTENDEDKEY}},
    {FL_Alt_L, {0x12, 0}},
    {FL_Alt_R, {0x12, KEYEVENTF_EXTENDEDKEY}},
};

}  // namespace

VirtualKey VirtualKeyOf(int fltkKey) {
  if (fltkKey >= 'a' && fltkKey <= 'z') return {static_cast<std::uint8_t>(fltkKey - 'a' + 'A'), 0};
  if (fltkKey >= '0' && fltkKey <= '9') return {static_cast<std::uint8_t>(fltkKey), 0};
  // FL_F + 12 gives 0x70 + 12 - 1 = 0x7B.
  if (fltkKey >= FL_F + 1 && fltkKey <= FL_F + 12)
    return {static_cast<std::uint8_t>(0x70 + fltkKey - FL_F - 1), 0};
  for (const KeyName& named : NamedKeys)
    if (named.fltkKey == fltkKey) return named.key;
  // No match leaves vk at 0, on which the window's handler returns 0 without telling the model.
  return {};
}

}  // namespace orv::practice
