/*
 * Passes a caption on to the marker's linked text label, and does nothing when no label is linked
 * to it.
 */
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

// A caption on a map marker.
class UIMapMarker : public engine::Behaviour {
  FLAGFALL_REFLECT(UIMapMarker, engine::Behaviour, _text)

 public:
  void SetText(const std::string& text) {
    if (engine::Text* label = _text.get()) label->SetText(text);
  }

 private:
  engine::Ref<engine::Text> _text;
};
