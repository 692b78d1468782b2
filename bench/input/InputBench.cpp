/*
 * Times one frame of input handling with a realistic set of actions. GameSizedActions writes the
 * action map as JSON, which goes through the test world's assets into a PlayerInput; each
 * iteration then queues one space key event and calls BeginFrame.
 */
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "engine/input/InputModule.h"
#include "engine/input/PlayerInput.h"
#include "support/TestWorld.h"

namespace {

// A map the size of the game's: seventeen actions, a few bindings each.
std::string GameSizedActions() {
  // Paired by index with `keys`, so both need fifteen entries. Together with Move and Look they
  // make the seventeen actions.
  const char* buttons[] = {"Jump",   "Sprint", "Fire1",   "Fire2",   "Reload",
                           "Knife1", "Knife2", "Grenade", "Inspect", "Car",
                           "Alpha1", "Alpha2", "Alpha3",  "Esc",     "Map"};
  const char* keys[] = {"space", "left shift", "f", "g", "r", "v",      "b", "h",
                        "i",     "e",          "1", "2", "3", "escape", "m"};
  std::string text = R"({"maps": [{"name": "Player", "actions": [
    {"name": "Move", "type": "Value", "valueType": "Vector2",
     "bindings": [{"composite": "WASD"}, {"composite": "Arrows"}, {"path": "gamepad/leftStick"}]},
    {"name": "Look", "type": "Value", "valueType": "Vector2",
     "bindings": [{"path": "mouse/delta"}, {"path": "gamepad/rightStick", "scale": 10}]})";
  for (int i = 0; i < 15; ++i)
    text += std::string(R"(, {"name": ")") + buttons[i] + R"(", "bindings": [{"path": "keyboard/)" +
            keys[i] + R"("}, {"path": "gamepad/a"}]})";
  return text + "]}]}";
}

// One frame of input: SDL's queue pumped, a key event routed, every action evaluated.
void BM_InputFrame(benchmark::State& state) {
  TestWorld w;
  auto& input = engine::InstallInput(*w, {});
  w.assets.Write("actions.json", GameSizedActions());
  auto& player = w->CreateGameObject("P").AddComponent<engine::PlayerInput>();
  player.SetActions({"actions.json", w->assets().Load<engine::InputActionAsset>("actions.json")});
  int handled = 0;
  // Jump is bound to the space key, the one the loop presses, so this handler gives the events a
  // listener to reach.
  player.FindAction("Jump")->reported.Add([&](const engine::InputContext&) { ++handled; });
  bool down = false;
  for (auto _ : state) {
    SDL_Event e{};
    // Press and release alternate, starting with a press, so each frame brings a real change of
    // the key's state rather than a repeat.
    down = !down;
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&e);
    input.BeginFrame();
  }
  benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_InputFrame);

}  // namespace
