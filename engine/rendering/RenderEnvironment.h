#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A scene's sky, ambient light and fog; the renderer uses the first enabled one.
class RenderEnvironment : public Behaviour {
  FLAGFALL_REFLECT(RenderEnvironment, Behaviour, skyTopColor, skyHorizonColor, groundColor,
                   ambientColor, fog, fogColor, fogStart, fogEnd)

 public:
  Color skyTopColor{0.22f, 0.42f, 0.78f, 1};
  Color skyHorizonColor{0.72f, 0.82f, 0.92f, 1};
  Color groundColor{0.35f, 0.33f, 0.3f, 1};
  Color ambientColor{0.32f, 0.35f, 0.42f, 1};
  bool fog = false;
  Color fogColor{0.7f, 0.78f, 0.86f, 1};
  float fogStart = 40;
  float fogEnd = 300;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
