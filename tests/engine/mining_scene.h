// A still picture of the game for the rock search tests: a background, rock-coloured pixels
// painted by the test, and a context menu that every right click opens. The menu is a box of
// one colour with cyan option pixels on its first option's row, 27 px below the click, at
// shifts chosen per click point from the place the engine checks first (15 px left of the
// click). Every button press is recorded with where it landed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/search_probes.h"
#include "platform/sim/scene.h"
#include "platform/win_types.h"

namespace orv::testing {

// The picture the search tests paint: ground everywhere, rock pixels where a test puts them,
// the rock last mined at RockCentre and the bag's buckle at InventoryIcon; OreInLastSlot is
// what the full-check point shows when the inventory is full.
constexpr Colorref Ground = Rgb(40, 70, 30);
constexpr Colorref Rock = Rgb(110, 90, 70);
constexpr Colorref OreInLastSlot = Rgb(120, 40, 40);
constexpr ScreenPoint RockCentre{500, 400};
constexpr ScreenPoint InventoryIcon{900, 200};

struct SceneClick {
  sim::MouseButton button;
  ScreenPoint at;
  std::uint64_t timeUs;
};

class MiningScene final : public sim::Scene {
 public:
  // The cyan pixels a right click at `click` brings up, as shifts from click + MenuProbeOffset;
  // empty: a menu without a cyan pixel on that row. By default the option sits where expected.
  std::function<std::vector<std::int32_t>(ScreenPoint click)> optionShifts = [](ScreenPoint) {
    return std::vector<std::int32_t>{0};
  };
  // The menu box, relative to the click, painted before the option pixels; an empty rect
  // paints no box.
  PixelRect menuBox{-80, 20, 60, 60};
  Colorref menuBoxColor = Rgb(93, 84, 71);
  // Called at every button press, for tests that look at the engine's state at that moment.
  std::function<void(const SceneClick&)> onPress;
  // How long after the right click the menu's option pixels appear (the box comes at once).
  std::uint64_t optionDrawDelayUs = 0;
  // Changes of the picture at given virtual times: a rock that appears, one that goes.
  struct TimedPaint {
    std::uint64_t atUs;
    std::function<void(sim::Framebuffer&)> paint;
  };
  std::vector<TimedPaint> changes;

  std::vector<SceneClick> presses;

  void OnMouseButton(
      sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) override {
    if (!down) return;
    const SceneClick click{button, at, nowUs};
    presses.push_back(click);
    if (button == sim::MouseButton::Right) pendingMenus_.push_back({at, nowUs});
    if (onPress) onPress(click);
  }

  void AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) override {
    for (TimedPaint& change : changes) {
      if (change.paint && change.atUs <= nowUs) {
        change.paint(screen);
        change.paint = nullptr;
      }
    }
    for (PendingMenu& menu : pendingMenus_) {
      const ScreenPoint click = menu.click;
      if (!menu.boxDrawn && menuBox.Width() > 0) {
        screen.Fill(
            {click.x + menuBox.left, click.y + menuBox.top, click.x + menuBox.right,
             click.y + menuBox.bottom},
            menuBoxColor);
      }
      menu.boxDrawn = true;
      if (nowUs < menu.clickUs + optionDrawDelayUs) continue;
      for (std::int32_t shift : optionShifts(click)) {
        screen.Set(
            click.x + MenuProbeOffset.dx + shift, click.y + MenuProbeOffset.dy, MenuOptionColor);
      }
      menu.done = true;
    }
    std::erase_if(pendingMenus_, [](const PendingMenu& menu) { return menu.done; });
  }

  std::optional<std::uint64_t> NextChangeUs(std::uint64_t nowUs) const override {
    std::optional<std::uint64_t> next;
    auto consider = [&](std::uint64_t us) {
      if (us > nowUs && (!next || us < *next)) next = us;
    };
    for (const TimedPaint& change : changes) {
      if (change.paint) consider(change.atUs);
    }
    for (const PendingMenu& menu : pendingMenus_) consider(menu.clickUs + optionDrawDelayUs);
    return next;
  }

  std::vector<ScreenPoint> PressesOf(sim::MouseButton button) const {
    std::vector<ScreenPoint> points;
    for (const SceneClick& click : presses) {
      if (click.button == button) points.push_back(click.at);
    }
    return points;
  }

 private:
  struct PendingMenu {
    ScreenPoint click;
    std::uint64_t clickUs = 0;
    bool boxDrawn = false;
    bool done = false;
  };
  std::vector<PendingMenu> pendingMenus_;
};

}  // namespace orv::testing
