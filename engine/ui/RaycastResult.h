#pragma once

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// One UI object under a screen point; raycasts list them front to back.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int sortOrder = 0;
  int depth = 0;  // draw position within the canvas; higher is in front
};

}  // namespace engine
