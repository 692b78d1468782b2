#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "toolkit/UIElement.h"

namespace OrvessaStudio {

// A bar that shows value / maxValue: a filled image's fill, or a plain image's width cut from
// the right; with a label printed from a format ("{0}" the value, "{1}" the maximum of a
// health bar, both whole).
class ProgressBar : public UIElement {
  FLAGFALL_REFLECT(ProgressBar, OrvessaStudio::UIElement, _setImageManually, _image, _useText,
                   _text, _isHealthBar, _textFormat, _maxValue, _value, _width)

 public:
  void Start() override;
  // Draws the values; they are not kept.
  void SetProgress(float value, float maxValue);

  // Hooks for edits of the bar's settings: bring the values back in range and redraw.
  void OnValueChanged();
  void OnMaxValueChanged();

 protected:
  void OnShow() override { Clear(); }
  void OnHide() override { Clear(); }

 private:
  void CheckForErrors();
  void Clear();
  void Measure();
  bool IsFilled() const;

  bool _setImageManually = false;
  engine::Ref<engine::UiImage> _image;
  bool _useText = false;
  engine::Ref<engine::Text> _text;
  bool _isHealthBar = false;
  std::string _textFormat = "{0}text";
  float _maxValue = 1;
  float _value = 1;
  float _width = 0;
};

}  // namespace OrvessaStudio
