#pragma once

#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

class MiniMapSystem;

// Puts its object on the display's map views while it is enabled: a dot (or, when centred,
// the dot the minimap turns around) with its icon, tinted in its colour. An enemy's marker
// waits for Show().
class MiniMapMarker : public engine::Behaviour {
  FLAGFALL_REFLECT(MiniMapMarker, engine::Behaviour, _isEnemy, _icon, _color, _text, _smallSize,
                   _centered)

 public:
  void OnEnable() override;
  void OnDisable() override;

  // The markers, whatever the enemy flag says, in the icon's own colours.
  void Show();
  void Hide();
  void UpdateColor(const engine::Color& color);

  // One image per map view (the large map, the minimap, the vehicle minimap).
  using Images = std::array<engine::Ref<engine::UiImage>, 3>;
  const Images& markers() const { return _markers; }

 private:
  MiniMapSystem* System() const;

  bool _isEnemy = false;
  engine::AssetRef<engine::Sprite> _icon;
  engine::Color _color = engine::Color::white();
  std::string _text;
  bool _smallSize = true;
  bool _centered = false;
  Images _markers;
};
