/*
 * Holds a non-negative amount and mirrors it into a text, beside an icon sprite put on an image.
 * Start reports missing references without stopping, and each display step checks its own again,
 * so a half-wired counter still keeps its value.
 */
#include "toolkit/ResourceCounter.h"

#include <algorithm>
#include <string>

#include "toolkit/Settings.h"

namespace OrvessaStudio {

void ResourceCounter::Start() {
  CheckForErrors();
  OnIconChanged();
}

void ResourceCounter::CheckForErrors() {
  engine::World& w = world();
  if (!_text) Settings::Warn(w, "Resource Counter: counter text is null.");
  if (!_image) Settings::Warn(w, "Resource Counter: icon image is null.");
  if (!_icon) Settings::Warn(w, "Resource Counter: icon sprite is null.");
}

void ResourceCounter::SetValue(int value) {
  _value = std::max(0, value);
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(_value));
}

void ResourceCounter::OnIconChanged() {
  if (engine::UiImage* image = _image.get(); image && _icon) image->SetSprite(_icon);
}

}  // namespace OrvessaStudio
