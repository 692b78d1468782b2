#include "ui-extras/MiniMapView.h"

#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector3;

// The yaw, in degrees, of a transform's axes: the rotation that looks along its forward axis
// with its up axis as up.
float Heading(const engine::Matrix4x4& m) {
  return engine::Quaternion::LookRotation(m.GetColumn(2).xyz(), m.GetColumn(1).xyz())
      .eulerAngles()
      .y;
}

// Turns an interface object about the screen's normal; unchanged turns are not written, so a
// still map costs its canvas no new layout.
void Turn(engine::Transform& t, float degrees) {
  const engine::Quaternion q = engine::Quaternion::Euler(0, 0, degrees);
  if (!(t.localRotation() == q)) t.SetLocalRotation(q);
}

template <typename T>
const T* Entry(const std::vector<T>& list, std::size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

void MiniMapView::OnEnable() {
  if (!_miniMapBounds) _miniMapBounds = world().FindObjectOfType<MiniMapBounds>();
}

void MiniMapView::Initialize(int mapId) {
  const std::size_t i = static_cast<std::size_t>(mapId - 1);
  if (mapId < 1 || i >= _mapsSprites.size()) {
    world().log().Error("[MiniMapView] {}: no map picture for map {}", gameObject().Path(), mapId);
    return;
  }
  if (engine::UiImage* image = _mapImage.get()) image->SetSprite(_mapsSprites[i].shared());
  if (engine::UiImage* background = _mapBackgroundImage.get())
    if (const auto* sprite = Entry(_mapsBackgroundSprites, i))
      background->SetSprite(sprite->shared());
  if (engine::RectTransform* layer = _mapMarkersPivot.get()) {
    if (const Vector3* position = Entry(_pivotPositions, i))
      layer->SetAnchoredPosition({position->x, position->y});
    if (const engine::Vector2* size = Entry(_pivotSize, i)) layer->SetSizeDelta(*size);
    if (const Vector3* scale = Entry(_pivotScale, i)) layer->transform().SetLocalScale(*scale);
  }
  if (const Vector3* offset = Entry(_centerOffset, i)) _currentCenterOffset = *offset;
}

engine::RectTransform* MiniMapView::MakeDot(bool smallSize, const Icon& icon) {
  engine::RectTransform* layer = parent.get();
  if (!layer) {
    world().log().Error("[MiniMapView] centeredDotCanvas is null");
    return nullptr;
  }
  const engine::UiImage* original = smallSize ? uiDotSmallPrefab.get() : uiDotBigPrefab.get();
  if (!original) {
    world().log().Error("[MiniMapView] uiDotPrefab is null");
    return nullptr;
  }
  // The templates wait inactive in the scene; a copy goes live at once.
  engine::GameObject& copy = world().Instantiate(original->gameObject(), &layer->transform());
  copy.SetActive(true);
  if (engine::UiImage* image = copy.GetComponent<engine::UiImage>())
    image->SetSprite(icon ? icon : defaultSprite.shared());
  return copy.GetComponent<engine::RectTransform>();
}

engine::UiImage* MiniMapView::Follow(engine::GameObject& target, bool smallSize,
                                     const std::string& text, const Icon& icon) {
  if (!uiDotSmallPrefab) {
    world().log().Error("[MiniMapView] uiDotPrefab is null");
    return nullptr;
  }
  UnfollowTarget(target);
  engine::RectTransform* dot = MakeDot(smallSize, icon);
  if (!dot) return nullptr;
  engine::Transform& t = dot->transform();
  if (t.childCount() > 0)
    if (engine::Text* label = t.GetChild(0).gameObject().GetComponent<engine::Text>())
      label->SetText(text);
  _redDotMap.push_back({&target, &target, dot});
  return dot->GetComponent<engine::UiImage>();
}

engine::UiImage* MiniMapView::FollowCentered(engine::GameObject& target, bool smallSize,
                                             const Icon& icon) {
  if (!_pivot) return Follow(target, smallSize, "", icon);
  if (!parent) {
    world().log().Error("[MiniMapView] centeredDotCanvas is null");
    return nullptr;
  }
  if (!uiDotSmallPrefab) {
    world().log().Error("[MiniMapView] uiDotPrefab is null");
    return nullptr;
  }
  if (target.transform().lossyScale().x != 1)
    world().log().Warning(
        "[MiniMapView] target.lossyScale != 1, this causes wrong positions over minimap");
  if (const engine::GameObject* centred = _mainMap.key) UnfollowTarget(*centred);
  engine::RectTransform* dot = MakeDot(smallSize, icon);
  if (!dot) return nullptr;
  _mainMap = {&target, &target, dot};
  return dot->GetComponent<engine::UiImage>();
}

void MiniMapView::Drop(Dot& entry) {
  if (engine::RectTransform* dot = entry.dot.get()) world().Destroy(dot->gameObject());
  entry = {};
}

void MiniMapView::UnfollowTarget(const engine::GameObject& target) {
  if (_mainMap.key == &target) {
    Drop(_mainMap);
    return;
  }
  // By identity among live targets: a destroyed one's address may belong to a new object.
  const auto it = std::find_if(_redDotMap.begin(), _redDotMap.end(), [&](const Dot& d) {
    return d.key == &target && d.target.get() == &target;
  });
  if (it == _redDotMap.end()) return;
  Drop(*it);
  _redDotMap.erase(it);
}

void MiniMapView::ClearMarkers() {
  Drop(_mainMap);
  for (Dot& entry : _redDotMap)
    Drop(entry);
  _redDotMap.clear();
}

engine::RectTransform* MiniMapView::DotOf(const engine::GameObject& target) const {
  for (const Dot& d : _redDotMap)
    if (d.key == &target && d.target.get() == &target) return d.dot.get();
  return nullptr;
}

bool MiniMapView::CanPlace() {
  if (!_miniMapBounds) _miniMapBounds = world().FindObjectOfType<MiniMapBounds>();
  const MiniMapBounds* bounds = _miniMapBounds.get();
  bool usable = bounds && parent;
  if (usable) {
    const engine::Bounds box = bounds->GetWorldRect();
    usable = box.extents.x != 0 && box.extents.z != 0;
  }
  if (!usable && !_warnedUnplaceable) {
    // Once: the scene is what needs fixing, and the log should say so only once.
    _warnedUnplaceable = true;
    world().log().Error(
        "[MiniMapView] {}: no usable MiniMapBounds in the loaded scenes (or no dot layer); the "
        "markers stay where they are",
        gameObject().Path());
  }
  return usable;
}

void MiniMapView::Update() {
  if (!CanPlace()) return;
  _warnedUnplaceable = false;
  if (_pivot && _mainMap.dot) {
    if (const engine::GameObject* target = _mainMap.target.get()) {
      TranslateReverse(target->transform(), *_mainMap.dot);
      Translate(target->transform(), *_mainMap.dot);
    }
  }
  for (const Dot& entry : _redDotMap)
    if (const engine::GameObject* target = entry.target.get())
      if (engine::RectTransform* dot = entry.dot.get()) Translate(target->transform(), *dot);
}

void MiniMapView::Translate(const engine::Transform& worldObj, engine::RectTransform& dot) {
  const engine::Bounds b = _miniMapBounds->GetWorldRect();
  const engine::Rect r = parent->rect();
  // The bounds' centre plus the object's position: one world unit is (layer size / bounds
  // size) interface units, x across and z up the picture. The layer's own placement per map
  // lines the result up with the picture.
  const Vector3 p = b.center + worldObj.position();
  dot.SetAnchoredPosition(
      {r.width / (2 * b.extents.x) * p.x + r.width, r.height / (2 * b.extents.z) * p.z + r.height});
  const float h = Heading(worldObj.localToWorldMatrix());
  Turn(dot.transform(), 180 - h);
}

void MiniMapView::TranslateReverse(const engine::Transform& worldObj,
                                   const engine::RectTransform& dot) {
  const engine::Bounds b = _miniMapBounds->GetWorldRect();
  const engine::Matrix4x4 m =
      engine::Matrix4x4::Translate(-b.center) * worldObj.worldToLocalMatrix();
  // The dot's place of the last frame: the layer follows one frame behind, which the eye
  // does not see.
  const engine::Vector2 at = dot.anchoredPosition();
  _pivot->SetAnchoredPosition({_currentCenterOffset.x - at.x, _currentCenterOffset.y - at.y});
  Turn(transform(), -180 - Heading(m));
}
