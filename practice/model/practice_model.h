// The practice mine: a small, deterministic stand-in for the game that the tool plays. It keeps
// a 1024 x 768 picture of its screen (game view with rocks and the player, side panel with the
// bag icon and the inventory), reacts to mouse buttons, cursor moves and the Left arrow as the
// tool expects, counts what happened and writes one log line per input and per game event.
//
// Time is given by the caller in microseconds and never goes backwards; every input first
// brings the model up to its time. Painting is incremental: a change marks its rectangle dirty,
// and only dirty rectangles are painted again and handed to the front end.
//
// One class, its parts in a file each: practice_model.cpp (construction, time, input),
// model_rocks.cpp (rocks, camera, mining), model_bag.cpp (slots, panels, the icon's cover),
// model_menus.cpp (menus and their options), model_log.cpp, model_painting.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"
#include "practice/model/layout.h"
#include "practice/model/menu.h"
#include "practice/model/options.h"
#include "practice/model/palette.h"
#include "practice/model/random.h"

namespace orv::practice {

enum class Button { Left, Right };
enum class Item { None, Pickaxe, Ore };
enum class Panel { Inventory, Stats };

struct Counters {
  int oreMined = 0;
  int oreDropped = 0;
  int pickaxesDropped = 0;  // a loss: the tool must never drop a pickaxe
  int missedClicks = 0;     // clicks that hit nothing
  int menusOpened = 0;
  int rocksDepleted = 0;
  int respawns = 0;
  int levelUps = 0;
  int droppedClicks = 0;  // hostile: presses the game ignored
  double cameraDegrees = 0;
};

struct RockState {
  RockKind kind = RockKind::Ore;
  double distancePx = 0;
  double angleDeg = 0;
  std::int32_t radiusPx = 13;
  std::uint32_t shapeSeed = 0;
  bool depleted = false;
  std::uint64_t respawnAtUs = 0;  // while depleted
  ScreenPoint center;             // on the screen, after camera turns
};

class PracticeModel {
 public:
  explicit PracticeModel(const PracticeOptions& options);

  // --- time and input -----------------------------------------------------------------
  void AdvanceTo(std::uint64_t nowUs);
  // The next moment at which the scene changes by itself; nullopt when only input changes it.
  std::optional<std::uint64_t> NextChangeUs() const;
  void MouseButton(Button button, bool down, ScreenPoint at, std::uint64_t nowUs);
  void Key(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs);
  // The window lost the keyboard focus: every key still held counts as released, as a game
  // takes it (it hears no key-up that goes to another window), each logged as its key-up with
  // why=focus-lost after it.
  void FocusLost(std::uint64_t nowUs);
  void CursorMove(ScreenPoint to, std::uint64_t nowUs);

  // --- the screen -----------------------------------------------------------------------
  // The pixel at (x, y), painted up to date; CLR_INVALID off the screen.
  Colorref PixelAt(std::int32_t x, std::int32_t y);
  // Paints what is dirty and returns the rectangles painted since the last call.
  std::vector<PixelRect> TakeChangedRects();
  const std::vector<Colorref>& Pixels();  // row-major, painted up to date

  // --- what happened ------------------------------------------------------------------
  const Counters& Stats() const { return counters_; }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  // Each log line also goes here as it is written (the front end's log file).
  void SetLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }
  void KeepLogInMemory(bool keep) { keepLog_ = keep; }
  // Writes the counters as one game event ("game counters ore=... lost=..."), at the model's time.
  void LogCounters();

  // --- looking inside (tests, the front end) --------------------------------------------
  const PracticeOptions& Options() const { return options_; }
  ScreenPoint Buckle() const { return options_.buckle; }
  Item SlotItem(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
  int FreeSlots() const;
  const std::vector<RockState>& Rocks() const { return rocks_; }
  const std::optional<Menu>& OpenMenu() const { return menu_; }
  Panel ShownPanel() const { return panel_; }
  bool IconCovered() const { return iconCovered_; }
  bool Mining() const { return mining_.has_value(); }
  std::uint64_t NowUs() const { return nowUs_; }

 private:
  struct MiningAction {
    int rock = -1;
    std::uint64_t dueUs = 0;
    std::optional<std::uint64_t> stolenAtUs;  // hostile: the rock depletes before the ore comes
  };
  struct PendingMenu {
    Menu menu;
    std::uint64_t opensAtUs = 0;
  };

  // Time and input.
  void RunDueEvents(std::uint64_t untilUs);
  void ScheduleHostile();
  // A key going down or up, logged with the suffix after its flags.
  void TakeKey(std::uint8_t vk, bool down, std::uint32_t flags, std::string_view logSuffix);
  void LeftPress(ScreenPoint at);
  void Miss(Button button, ScreenPoint at, const char* where);

  // Rocks and mining.
  void PlaceRocks();
  ScreenPoint RockCenter(const RockState& rock) const;
  PixelRect RockBounds(const RockState& rock) const;
  int RockAt(ScreenPoint p) const;  // the rock painted at p, or -1
  bool RockPixel(const RockState& rock, std::int32_t dx, std::int32_t dy, Colorref* color) const;
  void TurnCamera(double heldMs);
  void DepleteRock(int rock, const char* why);
  void RespawnRock(int rock);
  void MineRock(int rock);           // the rock's "Mine" option
  void StopMining(const char* why);  // a walk away: no ore comes
  void FinishMining();               // the wait is over: the ore, if the bag has room
  void LoseMinedRock();              // another miner took the rock first

  // The bag.
  int SlotAt(ScreenPoint p) const;  // the slot whose box holds p while the inventory shows, or -1
  int StoreOre();                   // into the first free slot; that slot, or -1 when full
  void DropSlot(int slot);
  void ShowPanel(Panel panel, const char* why);
  void SetIconCover(bool covered);

  // Menus.
  void RightPress(ScreenPoint at);
  void OpenMenuNow(Menu menu);
  void CancelPendingMenu();  // a slow menu not open yet never opens
  void CloseMenu(const char* why);
  void ChooseOption(const Menu& menu, int option);

  // Painting.
  void Dirty(const PixelRect& rect);
  void PaintDirty();
  void Paint(const PixelRect& clip);
  void PaintView(const PixelRect& clip);
  void PaintPanel(const PixelRect& clip);
  void PaintStatsIcon(ScreenPoint buckle, const PixelRect& clip);
  void PaintBagIcon(ScreenPoint buckle, const PixelRect& clip);
  void PaintSlot(ScreenPoint buckle, int slot, const PixelRect& clip);
  void PaintStatsPanel(const PixelRect& content, const PixelRect& clip);
  void PaintMenu(const Menu& menu, const PixelRect& clip);
  void FillClipped(const PixelRect& rect, const PixelRect& clip, Colorref color);
  void Put(std::int32_t x, std::int32_t y, Colorref color) {
    pixels_[static_cast<std::size_t>(y) * ScreenWidthPx + static_cast<std::size_t>(x)] = color;
  }

  // The log.
  void Log(const std::string& line);
  std::string Stamp() const;

  PracticeOptions options_;
  Random random_;
  Random hostileRandom_;
  std::uint64_t nowUs_ = 0;

  std::vector<RockState> rocks_;
  double cameraDeg_ = 0;
  std::vector<Item> slots_;
  Panel panel_ = Panel::Inventory;
  bool iconCovered_ = false;
  int oreUntilLevelUp_ = 0;
  std::optional<MiningAction> mining_;
  std::optional<Menu> menu_;
  std::optional<PendingMenu> pendingMenu_;
  std::optional<std::uint64_t> leftKeyDownUs_;
  std::map<std::uint8_t, std::uint32_t> heldKeys_;  // virtual key -> the flags of its press
  std::optional<std::uint64_t> panelSwitchAtUs_;
  std::optional<std::uint64_t> coverToggleAtUs_;

  Counters counters_;
  std::vector<std::string> logLines_;
  std::function<void(const std::string&)> logSink_;
  bool keepLog_ = true;

  std::vector<Colorref> pixels_;
  std::vector<PixelRect> dirty_;
  std::vector<PixelRect> changedSinceTaken_;
};

const char* ItemName(Item item);  // as the log writes it

}  // namespace orv::practice
