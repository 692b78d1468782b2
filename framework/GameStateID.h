#pragma once

#include <cstdint>
#include <string_view>

namespace Velmor {

// The game's states; the numbers are stable because scenes store them.
enum class GameStateID : std::int32_t {
  Loading = 0,
  Menu = 1,
  Spawning = 2,
  Game = 3,
  Win = 4,
  Lose = 5,
};

constexpr std::string_view ToString(GameStateID id) {
  switch (id) {
    case GameStateID::Loading:
      return "Loading";
    case GameStateID::Menu:
      return "Menu";
    case GameStateID::Spawning:
      return "Spawning";
    case GameStateID::Game:
      return "Game";
    case GameStateID::Win:
      return "Win";
    case GameStateID::Lose:
      return "Lose";
  }
  return "?";
}

}  // namespace Velmor
