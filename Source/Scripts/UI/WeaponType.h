#pragma once

#include <cstdint>

// The four loadout kinds: the index into PlayerData::Weapons and the order of GameConfig's
// weapon tables.
enum class WeaponType : std::int32_t { First = 0, Second = 1, Third = 2, Throw = 3 };
