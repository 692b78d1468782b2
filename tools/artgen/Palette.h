/*
 * Gives the art generators one shared set of compile-time colours, which they hand to the mesh
 * builder as the paint of each shape. Being inline constexpr, the constants can be included by
 * several source files without duplicate definitions. One colour may serve unrelated models, so a
 * changed value recolours every mesh that names it the next time the content is written.
 */
#pragma once

#include "engine/math/Color32.h"

namespace engine::palette {

// The flat colours of the generated art, chosen to read well under the sun and in fog.
inline constexpr Color32 kSkin{222, 176, 136};
inline constexpr Color32 kBoot{44, 38, 32};
inline constexpr Color32 kVest{86, 84, 62};
// Serves both the soldier's belt and pouches and the floor slab of the buildings.
inline constexpr Color32 kStrap{58, 50, 40};
inline constexpr Color32 kVisor{30, 30, 34};
inline constexpr Color32 kBlueCloth{58, 82, 150};
// The helmet colour of the blue uniform and of the player's, so the two change together.
inline constexpr Color32 kBlueDark{38, 54, 104};
inline constexpr Color32 kRedCloth{156, 56, 46};
inline constexpr Color32 kRedDark{104, 36, 30};
inline constexpr Color32 kPlayerCloth{66, 92, 138};
inline constexpr Color32 kPlayerVest{74, 96, 58};

inline constexpr Color32 kGunMetal{78, 82, 88};
inline constexpr Color32 kGunDark{50, 52, 56};
inline constexpr Color32 kGunLight{120, 124, 130};
inline constexpr Color32 kWood{128, 84, 48};
inline constexpr Color32 kWoodDark{92, 60, 34};
inline constexpr Color32 kOlive{86, 98, 62};
inline constexpr Color32 kBrass{206, 164, 70};
inline constexpr Color32 kShellRed{170, 40, 34};
inline constexpr Color32 kGlove{60, 56, 50};
inline constexpr Color32 kSleeve{62, 84, 128};

inline constexpr Color32 kArmyGreen{88, 104, 66};
inline constexpr Color32 kArmyDark{60, 72, 46};
inline constexpr Color32 kTrack{40, 40, 38};
inline constexpr Color32 kTyre{34, 34, 34};
inline constexpr Color32 kHub{120, 120, 110};
inline constexpr Color32 kGlass{140, 180, 200};
inline constexpr Color32 kSeat{50, 44, 38};
// Replaces the bright paint on the wrecks of both the barrel and the gas tank.
inline constexpr Color32 kWreck{46, 42, 40};
inline constexpr Color32 kWreckRust{92, 60, 42};
inline constexpr Color32 kSoot{26, 24, 24};

inline constexpr Color32 kConcrete{168, 164, 156};
inline constexpr Color32 kConcreteDark{128, 124, 118};
inline constexpr Color32 kPlaster{206, 196, 170};
inline constexpr Color32 kRoof{120, 66, 52};
inline constexpr Color32 kRoofGrey{92, 96, 100};
inline constexpr Color32 kPlank{150, 110, 70};
inline constexpr Color32 kSand{178, 160, 112};
inline constexpr Color32 kRock{124, 122, 116};
inline constexpr Color32 kRockDark{100, 98, 94};
inline constexpr Color32 kBark{96, 70, 48};
inline constexpr Color32 kLeaf{64, 118, 52};
inline constexpr Color32 kLeafDark{48, 96, 44};
inline constexpr Color32 kPine{42, 92, 58};
inline constexpr Color32 kSnow{236, 240, 244};
inline constexpr Color32 kBarrelRed{176, 44, 34};
// Paints the whole gas tank, and also the label on the barrel and on the ammunition box.
inline constexpr Color32 kGasYellow{214, 180, 48};
inline constexpr Color32 kAmmoGreen{82, 96, 56};
inline constexpr Color32 kPole{190, 190, 186};
inline constexpr Color32 kWhite{255, 255, 255};
inline constexpr Color32 kBlood{120, 14, 12};
inline constexpr Color32 kFlame{255, 170, 60};

}  // namespace engine::palette
