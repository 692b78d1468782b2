#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "ui-extras/MiniMapBounds.h"

// A map of the battlefield on the interface: the map's picture with one dot per tracked world
// object, placed and turned as the object stands. One tracked object can be the centred
// target: the view then scrolls the picture under that object's dot and turns against its
// heading, so the map shows the object's surroundings the way it faces.
//
// Dots are copies of a template under the `parent` layer, anchored on the layer's pivot. A
// dot is turned by 180 degrees minus its object's heading, so dot pictures of things with a
// direction are drawn pointing down.
class MiniMapView : public engine::Behaviour {
  FLAGFALL_REFLECT(MiniMapView, engine::Behaviour, _pivot, parent, defaultSprite, uiDotSmallPrefab,
                   uiDotBigPrefab, _mapImage, _mapsSprites, _mapMarkersPivot, _pivotPositions,
                   _pivotSize, _pivotScale, _centerOffset, _mapBackgroundImage,
                   _mapsBackgroundSprites)

 public:
  using Icon = std::shared_ptr<const engine::Sprite>;

  // A view with no bounds yet takes those of the loaded map.
  void OnEnable() override;
  void Update() override;

  // Shows the picture and layout of map `mapId` (1 or 2).
  void Initialize(int mapId);
  // A dot that tracks the target, replacing any it had; null (after logging) when the view
  // lacks a dot template or its dot layer.
  engine::UiImage* Follow(engine::GameObject& target, bool smallSize, const std::string& text,
                          const Icon& icon);
  // Makes the target the one the view centres on; a view without a moving layer follows it
  // like any other.
  engine::UiImage* FollowCentered(engine::GameObject& target, bool smallSize, const Icon& icon);
  void UnfollowTarget(const engine::GameObject& target);
  void ClearMarker(const engine::GameObject& target) { UnfollowTarget(target); }
  void ClearMarkers();

  // Places and turns one dot from its object.
  void Translate(const engine::Transform& worldObj, engine::RectTransform& dot);
  // Scrolls the moving layer so the dot sits at the map's centre offset, and turns the view.
  void TranslateReverse(const engine::Transform& worldObj, const engine::RectTransform& dot);

  // What is tracked: the centred target's dot (null when none) and the number of other dots.
  engine::RectTransform* centeredDot() const { return _mainMap.dot.get(); }
  std::size_t dotCount() const { return _redDotMap.size(); }
  // The dot of a tracked object other than the centred one, or null.
  engine::RectTransform* DotOf(const engine::GameObject& target) const;
  const MiniMapBounds* bounds() const { return _miniMapBounds.get(); }

 private:
  struct Dot {
    engine::Ref<engine::GameObject> target;
    const engine::GameObject* key = nullptr;  // identity only, for finding the entry
    engine::Ref<engine::RectTransform> dot;
  };

  engine::RectTransform* MakeDot(bool smallSize, const Icon& icon);
  bool CanPlace();
  void Drop(Dot& entry);

  engine::Ref<engine::RectTransform> _pivot;
  engine::Ref<engine::RectTransform> parent;
  engine::AssetRef<engine::Sprite> defaultSprite;
  engine::Ref<engine::UiImage> uiDotSmallPrefab;
  engine::Ref<engine::UiImage> uiDotBigPrefab;
  engine::Ref<engine::UiImage> _mapImage;
  std::vector<engine::AssetRef<engine::Sprite>> _mapsSprites;  // by map id - 1
  engine::Ref<engine::RectTransform> _mapMarkersPivot;
  std::vector<engine::Vector3> _pivotPositions;
  std::vector<engine::Vector2> _pivotSize;
  std::vector<engine::Vector3> _pivotScale;
  std::vector<engine::Vector3> _centerOffset;
  engine::Ref<engine::UiImage> _mapBackgroundImage;
  std::vector<engine::AssetRef<engine::Sprite>> _mapsBackgroundSprites;

  engine::Vector3 _currentCenterOffset;
  engine::Ref<MiniMapBounds> _miniMapBounds;
  std::vector<Dot> _redDotMap;
  Dot _mainMap;
  bool _warnedUnplaceable = false;
};
