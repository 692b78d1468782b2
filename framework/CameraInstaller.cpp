/*
 * Adapts camera angles to the screen's shape. Process and AddCamera store each camera with the
 * value it had at that moment, and Resize derives the new value from that stored base and the two
 * aspect ratios, so repeated calls do not compound. With scaleFOV clear, all three leave the
 * cameras alone.
 */
#include "framework/CameraInstaller.h"

#include <cmath>

#include "engine/scene/World.h"
#include "framework/ConfigurationError.h"

namespace Velmor {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float BaseValue(const engine::Camera& camera) {
  return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}
}  // namespace

void CameraInstaller::Process() {
  if (!scaleFOV) return;
  std::vector<engine::Camera*> chosen;
  if (allCameras) {
    chosen = world().FindObjectsOfType<engine::Camera>();
  } else {
    for (const auto& camera : cameras)
      if (camera) chosen.push_back(camera.get());
  }
  fovDictionary.clear();
  for (engine::Camera* camera : chosen) {
    // Unlike AddCamera, which logs a repeat and goes on, a repeat in the chosen cameras stops
    // here.
    if (Registered(*camera))
      throw ConfigurationError("camera " + camera->name() + " is listed twice");
    fovDictionary.emplace_back(camera, BaseValue(*camera));
  }
  Resize();
}

bool CameraInstaller::Registered(const engine::Camera& camera) const {
  for (const auto& [registered, base] : fovDictionary)
    if (registered.get() == &camera) return true;
  return false;
}

void CameraInstaller::AddCamera(engine::Camera& camera, bool autoResize) {
  if (!scaleFOV) return;
  if (Registered(camera)) {
    world().log().Info("Camera was already added");
    return;
  }
  fovDictionary.emplace_back(&camera, BaseValue(camera));
  // Recomputes every registered camera, not just the new one.
  if (autoResize) Resize();
}

float CameraInstaller::DesignAspect() const {
  float aspect = targetResolution.x / targetResolution.y;
  if (clampAspectRatio) {
    if (aspect < screenRatioClamp.x)
      aspect = screenRatioClamp.x;
    else if (aspect > screenRatioClamp.y)
      aspect = screenRatioClamp.y;
  }
  return aspect;
}

float CameraInstaller::ScaledFieldOfView(float baseDegrees, float designAspect,
                                         float screenAspect) {
  // Tangents, not angles, scale with the aspect. A base of 60 degrees designed for 16:9 gives
  // 0.577 * 1.778 = 1.026 for the half width; on a 4:3 screen 1.026 / 1.333 = 0.770, which is
  // about 75.2 degrees. Equal aspects return the base.
  const float halfHorizontal = std::atan(std::tan(baseDegrees * kDegToRad / 2) * designAspect);
  return 2 * std::atan(std::tan(halfHorizontal) / screenAspect) * kRadToDeg;
}

void CameraInstaller::Resize() {
  engine::Log& log = world().log();
  if (!scaleFOV) {
    log.Info("Resize is disabled in Installer's settings");
    return;
  }
  const engine::Screen& screen = world().screen();
  const float screenAspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  log.Info("Current screen size is {}x{}. Aspect ratio is {}", screen.width, screen.height,
           screenAspect);
  const float designAspect = DesignAspect();
  for (auto& [camera, base] : fovDictionary) {
    // Destroyed cameras stay in the list and are skipped.
    if (!camera) continue;
    const float angle = ScaledFieldOfView(base, designAspect, screenAspect);
    // Orthographic cameras go through the same formula, as the game has always done.
    if (camera->orthographic)
      camera->orthographicSize = angle;
    else
      camera->fieldOfView = angle;
  }
}

}  // namespace Velmor
