#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderTexture;

// Numbers as in the common engines' scene files.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene. Enabled cameras are drawn every frame in depth order (render-texture
// cameras first); a later camera that clears only depth draws over the earlier ones (the
// weapon over the world). Screen points are in pixels from the bottom-left corner, with z the
// distance in front of the camera.
class Camera : public Behaviour {
  FLAGFALL_REFLECT(Camera, Behaviour, clearFlags, backgroundColor, orthographic, orthographicSize,
                   fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask, rect)

 public:
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in metres
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int cullingMask = -1;      // layer bits; -1 is every layer
  Vector4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the target

  // The main camera: the first enabled one tagged "MainCamera", else null.
  static Camera* main(World& world);

  const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    _targetTexture = std::move(texture);
  }

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  bool SeesLayer(int layer) const { return (static_cast<unsigned>(cullingMask) >> layer) & 1u; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The target's size in pixels: its render texture, else the screen.
  void TargetSize(int& width, int& height) const;

  std::shared_ptr<RenderTexture> _targetTexture;
};

}  // namespace engine
