// The practice mine's colours (COLORREF 0x00BBGGRR). The tool compares colours exactly, so each
// colour that matters is one exact value and no other element of the scene paints it.
#pragma once

#include "platform/win_types.h"

namespace orv::practice {

// The ore rock: its most common colour, and the shading around it.
constexpr Colorref OreRockColor = Rgb(176, 112, 64);
constexpr Colorref OreRockShadowColor = Rgb(138, 86, 48);
constexpr Colorref OreRockLightColor = Rgb(204, 140, 90);
// Other kinds of rock, never mined.
constexpr Colorref GreyRockColor = Rgb(142, 142, 150);
constexpr Colorref GreyRockShadowColor = Rgb(108, 108, 116);
constexpr Colorref DarkRockColor = Rgb(96, 66, 80);
constexpr Colorref DarkRockShadowColor = Rgb(70, 48, 60);
// Any rock once mined, until it respawns: no ore colour is left on it.
constexpr Colorref DepletedRockColor = Rgb(90, 86, 82);
constexpr Colorref DepletedRockShadowColor = Rgb(66, 63, 60);

// The ground of the game view: a few greens, chosen by a texture hash.
constexpr Colorref GroundColors[] = {
    Rgb(58, 92, 40), Rgb(62, 97, 43), Rgb(54, 87, 37), Rgb(66, 90, 44)};

constexpr Colorref PlayerBodyColor = Rgb(40, 60, 160);
constexpr Colorref PlayerHeadColor = Rgb(230, 190, 150);
constexpr Colorref PlayerMiningColor = Rgb(250, 240, 120);  // the spark while mining

// The side panel.
constexpr Colorref PanelColor = Rgb(62, 53, 41);
constexpr Colorref TabStripColor = Rgb(80, 68, 52);
constexpr Colorref TabIconColor = Rgb(110, 100, 86);
constexpr Colorref BagColor = Rgb(120, 72, 32);
constexpr Colorref BagOutlineColor = Rgb(74, 42, 18);
constexpr Colorref BuckleColor = Rgb(232, 184, 40);
constexpr Colorref EmptySlotColor = Rgb(72, 62, 49);
constexpr Colorref SlotBorderColor = Rgb(50, 42, 32);
constexpr Colorref PickaxeHandleColor = Rgb(130, 90, 50);
constexpr Colorref PickaxeHeadColor = Rgb(170, 170, 182);
constexpr Colorref OreItemColor = Rgb(168, 106, 60);
constexpr Colorref OreItemShadowColor = Rgb(128, 80, 44);
constexpr Colorref StatsPanelColor = Rgb(44, 40, 34);
constexpr Colorref StatsBarColor = Rgb(200, 170, 60);
constexpr Colorref StatsBarBackColor = Rgb(96, 30, 26);
constexpr Colorref CoverColor = Rgb(24, 24, 28);
constexpr Colorref CoverBorderColor = Rgb(220, 220, 220);

// Context menus.
constexpr Colorref MenuColor = Rgb(93, 84, 71);
constexpr Colorref MenuBorderColor = Rgb(0, 0, 0);
constexpr Colorref MenuHeaderColor = Rgb(0, 0, 0);
constexpr Colorref MenuHeaderTextColor = Rgb(93, 84, 71);
constexpr Colorref MenuTextColor = Rgb(255, 255, 255);
constexpr Colorref MenuMineTextColor = Rgb(0, 255, 255);  // the first option on an ore rock
constexpr Colorref MenuItemTextColor = Rgb(255, 144, 64);

}  // namespace orv::practice
