#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

// Colours an image by where a slider's value stands against a reference value: one colour at
// the reference, one below it and one above it.
class SliderColor : public engine::Behaviour {
  FLAGFALL_REFLECT(SliderColor, engine::Behaviour, _slider, _image, _color0, _color1, _color2,
                   _colorCount)

 public:
  void Start() override;
  void OnDestroy() override;

  // The value is compared to one decimal place, ties to even.
  void OnSliderValueChanged(float value);

 private:
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::UiImage> _image;
  engine::Color _color0;  // at the reference
  engine::Color _color1;  // the reference is above the value
  engine::Color _color2;  // the reference is below the value
  float _colorCount = 0;
};
