#include "engine/inventory.h"

#include <iterator>

#include "engine/input_guard.h"
#include "engine/main_form.h"
#include "platform/invariant.h"
#include "platform/windows_api.h"

namespace orv {
namespace {

constexpr std::int32_t AnyRow = -1;
constexpr std::int32_t AnyColumn = -1;

// Where the game puts the drop option of a slot's menu: the first rule that matches the slot's
// row and column wins, so the order of the rows matters.
struct DropOptionRule {
  std::int32_t row;
  std::int32_t column;
  PixelOffset offset;
};

constexpr DropOptionRule DropOptionRules[] = {
    {5, AnyColumn, {-23, 16}},
    {6, 0, {5, -19}},
    {6, AnyColumn, {-43, -28}},
    {AnyRow, AnyColumn, {-24, 41}},
};

constexpr bool Matches(std::int32_t wanted, std::int32_t actual, std::int32_t any) {
  return wanted == any || wanted == actual;
}

}  // namespace

ScreenPoint SlotPoint(ScreenPoint inventoryIcon, std::int32_t slot) {
  const PixelOffset offset = SlotOffset(slot);
  return {inventoryIcon.x + offset.dx, inventoryIcon.y + offset.dy};
}

PixelOffset DropOptionOffset(std::int32_t row, std::int32_t column) {
  for (const DropOptionRule& rule : DropOptionRules) {
    if (Matches(rule.row, row, AnyRow) && Matches(rule.column, column, AnyColumn))
      return rule.offset;
  }
  // The last rule matches any row and column of the grid; a slot off the grid is a fault.
  ORV_INVARIANT(false, "a drop option of a slot on the grid");
  return {};
}

bool MainForm::InventoryFull() {
  // The inventory counts as full when the last slot's pixel differs from its empty colour in
  // any of the 32 bits; an unreadable pixel (CLR_INVALID) is compared like any other value.
  const Colorref pixel = GetPixel(run_.ScreenDC, run_.FullCheckX, run_.FullCheckY);
  NoteScreenRead(run_, {run_.FullCheckX, run_.FullCheckY}, pixel);
  return pixel != run_.EmptyColor;
}

}  // namespace orv
