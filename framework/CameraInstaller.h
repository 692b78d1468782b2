#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Ref.h"
#include "framework/Installer.h"

namespace Velmor {

// Keeps the horizontal field of view of the design resolution on every screen shape.
class CameraInstaller : public Installer {
  FLAGFALL_REFLECT(CameraInstaller, Velmor::Installer, scaleFOV, allCameras, clampAspectRatio,
                   cameras, targetResolution, screenRatioClamp)

 public:
  int Order() const override { return 1000; }
  void Process() override;
  // Recomputes the field of view of every registered camera for the current screen.
  void Resize();
  // Registers one more camera with its current angle (or orthographic size).
  void AddCamera(engine::Camera& camera, bool autoResize);

  // The design aspect ratio, clamped to screenRatioClamp when asked.
  float DesignAspect() const;
  // The vertical angle that keeps the horizontal angle `baseDegrees` has at `designAspect`.
  static float ScaledFieldOfView(float baseDegrees, float designAspect, float screenAspect);

  bool scaleFOV = true;
  bool allCameras = true;
  bool clampAspectRatio = false;
  std::vector<engine::Ref<engine::Camera>> cameras;  // used when allCameras is clear
  engine::Vector2 targetResolution{1920, 1080};
  engine::Vector2 screenRatioClamp{0, 1};  // (minimum, maximum)

  // Each adapted camera with its angle in degrees (orthographic: its size) when registered.
  const std::vector<std::pair<engine::Ref<engine::Camera>, float>>& FovDictionary() const {
    return fovDictionary;
  }

 private:
  bool Registered(const engine::Camera& camera) const;

  std::vector<std::pair<engine::Ref<engine::Camera>, float>> fovDictionary;
};

}  // namespace Velmor
