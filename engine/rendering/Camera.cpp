/*
 * Builds the camera's view and projection matrices and converts points between world, viewport and
 * screen pixels. The pixel conversions start from TargetSize and narrow it by rect. Enabling and
 * disabling the camera adds it to and removes it from the world's Renderer, if there is one.
 */
#include "engine/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::main(World& world) {
  const auto* renderer = world.GetSubsystem<Renderer>();
  return renderer ? renderer->mainCamera() : nullptr;
}

void Camera::TargetSize(int& width, int& height) const {
  if (_targetTexture) {
    width = _targetTexture->width();
    height = _targetTexture->height();
  } else {
    width = world().screen().width;
    height = world().screen().height;
  }
}

int Camera::pixelWidth() const {
  int w, h;
  TargetSize(w, h);
  // At least one pixel, so that aspect never divides by zero. A 1280 pixel target with rect.z 0.5
  // gives 640.
  return std::max(1, static_cast<int>(std::lround(w * rect.z)));
}

int Camera::pixelHeight() const {
  int w, h;
  TargetSize(w, h);
  return std::max(1, static_cast<int>(std::lround(h * rect.w)));
}

float Camera::aspect() const {
  return float(pixelWidth()) / float(pixelHeight());
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // Half extents: size 5 at aspect 1.6 shows 16 by 10 metres.
    const float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the object's own scale out of the view.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
  const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
  // Maps -1..1 to 0..1. The z is the view depth, not the projected one, because ScreenToWorldPoint
  // needs it to get back.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  int w, h;
  TargetSize(w, h);
  const Vector3 v = WorldToViewportPoint(position);
  return {rect.x * w + v.x * pixelWidth(), rect.y * h + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  int w, h;
  TargetSize(w, h);
  // Undoes the viewport offset and size: x = 960 on a full 1280 pixel target gives 0.5.
  const float nx = ((screen.x - rect.x * w) / pixelWidth()) * 2 - 1;
  const float ny = ((screen.y - rect.y * h) / pixelHeight()) * 2 - 1;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
  } else {
    // Half the view's height at depth 1: 60 degrees gives 0.577, so 5.77 m at 10 m.
    const float t = std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f);
    view = {nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
  }
  return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  // The ray runs from the eye through the near plane, so a near distance of 0 would leave it no
  // direction.
  return Ray(nearPoint, nearPoint - transform().position());
}

void Camera::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void Camera::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
