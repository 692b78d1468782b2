/*
 * Recolours an image as a slider moves; Start also runs the handler once, so the image has its
 * colour before the first move.
 */
#include "Source/Scripts/UI/SliderColor.h"

#include <cmath>

#include "Source/Scripts/UI/Required.h"

void SliderColor::Start() {
  engine::Slider& slider = Required(_slider, *this, "_slider");
  slider.onValueChanged.Add(this, &SliderColor::OnSliderValueChanged);
  OnSliderValueChanged(slider.value());
}

void SliderColor::OnDestroy() {
  if (engine::Slider* slider = _slider.get())
    slider->onValueChanged.Remove(this, &SliderColor::OnSliderValueChanged);
}

void SliderColor::OnSliderValueChanged(float value) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  const auto rounded = static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
  // The comparison is exact, after rounding: with a reference of 1.5, a value of 1.52 becomes 1.5
  // and gives _color0, while 1.6 gives _color2.
  const engine::Color& color = _colorCount == rounded  ? _color0
                               : _colorCount > rounded ? _color1
                                                       : _color2;
  Required(_image, *this, "_image").SetColor(color);
}
