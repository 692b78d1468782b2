#pragma once

#include <string_view>

// The battlefield's vocabulary: object tags, physics layers and match rules that every soldier,
// vehicle and bullet agrees on.
struct Constants {
  static constexpr std::string_view PLAYER_TAG = "Player";
  static constexpr std::string_view BLUE_BOT_TAG = "BlueCharacter";
  static constexpr std::string_view RED_BOT_TAG = "RedCharacter";
  static constexpr std::string_view BODY_PART_TAG = "BodyPart";
  static constexpr std::string_view VEHICLE_TAG = "Vehicle";

  static constexpr std::string_view GROUND_LAYER = "Ground";
  static constexpr std::string_view ENVIRONMENT_LAYER = "Environment";
  static constexpr std::string_view CHARACTER_LAYER = "Character";
  // The player's body: it meets bullets, which pass the bots' capsules by.
  static constexpr std::string_view PLAYER_LAYER = "Player";

  static constexpr int CONTROLPOINTS_TO_WIN = 5;
  static constexpr float SNIPER_AIM_SENSIVITY_MULTIPLIER = 0.5f;

  // Surfaces and props a bullet tells apart.
  static constexpr std::string_view EXPLOSIVE_BARREL_TAG = "ExplosiveBarrel";
  static constexpr std::string_view GAS_TANK_TAG = "GasTank";
  static constexpr std::string_view METAL_TAG = "Metal";
  static constexpr std::string_view DIRT_TAG = "Dirt";
  static constexpr std::string_view ENVIRONMENT_TAG = "Environment";
  static constexpr std::string_view CONCRETE_TAG = "Concrete";
  static constexpr std::string_view AMMO_BOX_TAG = "AmmoBox";
};
