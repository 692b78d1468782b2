#pragma once

#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace OrvessaStudio {

// A currency's amount on screen, with its icon.
class ResourceCounter : public engine::Behaviour {
  FLAGFALL_REFLECT(ResourceCounter, engine::Behaviour, _text, _image, _icon, _value)

 public:
  void Start() override;
  // Shows `value`, never below 0.
  void SetValue(int value);
  int value() const { return _value; }
  // A hook for an edit of the icon: shows the new picture.
  void OnIconChanged();

 private:
  void CheckForErrors();

  engine::Ref<engine::Text> _text;
  engine::Ref<engine::UiImage> _image;
  engine::AssetRef<engine::Sprite> _icon;
  int _value = 0;
};

}  // namespace OrvessaStudio
