/*
 * Keeps a waypoint's screen pointer in step with the object it marks. Awake makes the pointer from
 * a prefab under the controller's container and lists the waypoint there; Update then projects the
 * object through the controller's camera and sets the pointer's picture, turn and position.
 * Visibility has two separate switches: the pointer's active flag follows this component being
 * enabled, while its image's enabled flag follows the range test that the controller reports
 * through ShowPointer.
 */
#include "ui-extras/WaypointObject.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "ui-extras/ScreenWaypointsController.h"

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

}  // namespace

const engine::Camera* WaypointObject::PlayerCamera() const {
  const ScreenWaypointsController* controller = Controller();
  return controller ? controller->playerCamera.get() : nullptr;
}

void WaypointObject::Awake() {
  // A map opened on its own (a preview) has no interface to point on.
  if (const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world()))
    if (bootstrap->GameData())
      _controller = dynamic_cast<ScreenWaypointsController*>(
          bootstrap->GameData()->WaypointsController.get());
  ScreenWaypointsController* controller = Controller();
  engine::RectTransform* container = controller ? controller->container.get() : nullptr;
  // Stopping here leaves `uiImage` empty, and the methods that drive the pointer return early on
  // that.
  if (!container || !uiImagePrefab) return;
  engine::GameObject& pointer = world().Instantiate(*uiImagePrefab, &container->transform());
  uiImage = pointer.GetComponent<engine::UiImage>();
  if (engine::UiImage* image = uiImage.get()) image->SetRaycastTarget(false);
  if (const engine::Transform* letter = pointer.transform().Find("Letter")) {
    _letter = letter->gameObject().GetComponent<engine::UiImage>();
    if (engine::UiImage* image = _letter.get()) {
      image->SetRaycastTarget(false);
      image->SetSprite(letterSprite);
    }
  }
  // Joins only once the pointer has been made, so a waypoint that stopped above is never listed.
  controller->WaypointObjects.emplace_back(this);
}

void WaypointObject::OnEnable() {
  if (engine::UiImage* image = uiImage.get()) image->gameObject().SetActive(true);
}

void WaypointObject::OnDisable() {
  if (engine::UiImage* image = uiImage.get()) image->gameObject().SetActive(false);
}

void WaypointObject::OnDestroy() {
  engine::UiImage* image = uiImage.get();
  if (!image) return;
  if (ScreenWaypointsController* controller = Controller())
    std::erase_if(controller->WaypointObjects,
                  [this](const engine::Ref<WaypointObject>& w) { return w.get() == this; });
  // The pointer hangs under the controller's container, not under this object, so it has to be
  // destroyed explicitly.
  world().Destroy(image->gameObject());
}

int WaypointObject::screenSizeX() const {
  const engine::Camera* camera = PlayerCamera();
  return camera ? camera->pixelWidth() : 0;
}

int WaypointObject::screenSizeY() const {
  const engine::Camera* camera = PlayerCamera();
  return camera ? camera->pixelHeight() : 0;
}

engine::Vector2 WaypointObject::ScreenMidPoint() const {
  return {static_cast<float>(screenSizeX() / 2), static_cast<float>(screenSizeY() / 2)};
}

engine::Vector3 WaypointObject::MyScreenPosition(const engine::Transform& target) const {
  const engine::Camera* camera = PlayerCamera();
  return camera ? camera->WorldToScreenPoint(target.position()) : engine::Vector3{};
}

bool WaypointObject::IsPointerInScreen(const engine::Vector3& p) const {
  // The bounds are exclusive and the depth must be positive. Without a camera both sizes are 0, so
  // no point counts as on screen.
  return p.z > 0 && p.x > 0 && p.x < static_cast<float>(screenSizeX()) && p.y > 0 &&
         p.y < static_cast<float>(screenSizeY());
}

engine::Vector2 WaypointObject::PositionPointerObjectOffScreen(float angle) const {
  const float w = static_cast<float>(screenSizeX()), h = static_cast<float>(screenSizeY());
  // Off the circle, the radius reaches past any screen, so the clamp puts the pointer on the
  // inset border along the direction of the object.
  const float r = moveInCircle ? std::min(w, h) * 0.5f * circleSizeNormalized : std::max(w, h) * 2;
  // On a 1920 by 1080 screen with a circle size of 0.5, the circle's radius is 1080 * 0.5 * 0.5 =
  // 270 pixels; off the circle it is 1920 * 2 = 3840.
  return {std::cos(angle) * r, std::sin(angle) * r};
}

engine::Vector2 WaypointObject::ClampToOffsetBounds(engine::Vector2 p) const {
  const float w = static_cast<float>(screenSizeX()), h = static_cast<float>(screenSizeY());
  // The offsets are shares of the screen: 0.05 of a width of 1920 keeps x between 96 and 1824.
  // They must not exceed 0.5, since std::clamp needs its low bound at or below its high one.
  const float x = std::clamp(p.x, offset_local.x * w, w - offset_local.x * w);
  const float y = std::clamp(p.y, offset_local.y * h, h - offset_local.y * h);
  return {std::trunc(x), std::trunc(y)};
}

void WaypointObject::Update() {
  if (!PlayerCamera()) return;
  engine::UiImage* image = uiImage.get();
  if (!image) return;
  const engine::Vector3 p = MyScreenPosition(transform());
  isPointerInScreen = IsPointerInScreen(p);
  engine::Vector2 target{p.x, p.y};
  float turn = 0;
  const engine::AssetRef<engine::Sprite>& picture =
      isPointerInScreen ? inScreenSprite : outScreenSprite;
  if (!isPointerInScreen) {
    const engine::Vector2 mid = ScreenMidPoint();
    engine::Vector2 d{p.x - mid.x, p.y - mid.y};
    // Behind the camera the projection is mirrored; turning it back points the right way.
    if (p.z < 0) d = {-d.x, -d.y};
    // An object straight to the right gives 0 degrees, which suits pictures drawn pointing right;
    // one straight above gives 90.
    const float angle = std::atan2(d.y, d.x);
    target = mid + PositionPointerObjectOffScreen(angle);
    turn = angle * kDegrees;
  }
  if (image->sprite().get() != picture.get()) image->SetSprite(picture);
  // Set only on a change: a still pointer must not make its canvas lay out again.
  const engine::Quaternion facing = engine::Quaternion::Euler(0, 0, turn);
  if (!(image->transform().localRotation() == facing)) image->transform().SetLocalRotation(facing);
  PlaceLetter(!isPointerInScreen, turn);
  // The clamp also applies on screen, so an object in view near the edge has its pointer held at
  // the inset border.
  const engine::Vector2 at = ClampToOffsetBounds(target);
  if (engine::RectTransform* rect = image->rectTransform()) rect->SetScreenPosition(at);
}

void WaypointObject::ShowPointer(bool shown) {
  engine::UiImage* image = uiImage.get();
  if (!image) return;
  // Only the image is disabled, which does not hide the child letter, so the letter is deactivated
  // separately. It is not switched on here: PlaceLetter does that in a later Update if the object
  // is off screen.
  image->SetEnabled(shown);
  if (engine::UiImage* letter = _letter.get(); letter && !shown)
    letter->gameObject().SetActive(false);
}

void WaypointObject::PlaceLetter(bool offScreen, float turn) {
  engine::UiImage* letter = _letter.get();
  const engine::UiImage* image = uiImage.get();
  if (!letter || !image) return;
  engine::GameObject& object = letter->gameObject();
  const bool shown = offScreen && image->enabled();
  if (object.activeSelf() != shown) object.SetActive(shown);
  if (!shown) return;
  // The letter inherits the pointer's turn, so the opposite local turn cancels it: 90 from the
  // parent and -90 here leave it upright.
  const engine::Quaternion upright = engine::Quaternion::Euler(0, 0, -turn);
  if (!(object.transform().localRotation() == upright))
    object.transform().SetLocalRotation(upright);
}
