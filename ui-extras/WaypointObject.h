#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

class ScreenWaypointsController;

// A scene object the player should be able to find. Its pointer sits on the object's screen
// position while the object is in view; otherwise it runs to the screen's border (or a circle
// round the centre), shows its off-screen picture and turns towards the object. The pictures
// are drawn pointing right. Off screen, the pointer's "Letter" child shows `letterSprite` and is
// kept upright while the pointer turns, so that only the arrow points and the letter reads.
class WaypointObject : public engine::Behaviour {
  FLAGFALL_REFLECT(WaypointObject, engine::Behaviour, offset_local, moveInCircle,
                   circleSizeNormalized, inScreenSprite, outScreenSprite, uiImagePrefab,
                   letterSprite)

 public:
  // Makes the pointer under the controller's layer and joins its list.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // The player camera's size in pixels and its centre (whole pixels, halves rounded down).
  int screenSizeX() const;
  int screenSizeY() const;
  engine::Vector2 ScreenMidPoint() const;
  // Screen x and y in pixels, z the depth in front of the camera.
  engine::Vector3 MyScreenPosition(const engine::Transform& target) const;
  bool IsPointerInScreen(const engine::Vector3& screenPosition) const;
  // Where an off-screen pointer goes, from the screen's centre, for the direction `angle`
  // (radians).
  engine::Vector2 PositionPointerObjectOffScreen(float angle) const;
  engine::Vector2 ClampToOffsetBounds(engine::Vector2 screenPos) const;
  // The pointer's image on or off (the controller's reach), its letter with it.
  void ShowPointer(bool shown);

  engine::Vector2 offset_local;
  bool moveInCircle = false;
  float circleSizeNormalized = 0.5f;
  engine::AssetRef<engine::Sprite> inScreenSprite;
  engine::AssetRef<engine::Sprite> outScreenSprite;
  engine::AssetRef<engine::Prefab> uiImagePrefab;
  engine::AssetRef<engine::Sprite> letterSprite;
  engine::Ref<engine::UiImage> uiImage;
  bool isPointerInScreen = false;

 private:
  ScreenWaypointsController* Controller() const { return _controller.get(); }
  const engine::Camera* PlayerCamera() const;
  // Off screen, while the pointer shows, the letter shows too, turned back against the
  // pointer's `turn` degrees.
  void PlaceLetter(bool offScreen, float turn);

  // Found through GameData.WaypointsController when the waypoint is made.
  engine::Ref<ScreenWaypointsController> _controller;
  // The pointer's "Letter" child, when its template has one.
  engine::Ref<engine::UiImage> _letter;
};
