/*
 * Keeps a label in step with a slider: Start prints the current value, and later changes are
 * printed through the virtual Caption, so a subclass needs to override just the wording.
 */
#include "Source/Scripts/UI/SliderText.h"

#include <cmath>
#include <cstdio>

#include "Source/Scripts/UI/Required.h"

void SliderText::Start() {
  engine::Slider& slider = Required(_slider, *this, "_slider");
  slider.onValueChanged.Add(this, &SliderText::OnSliderValueChanged);
  OnSliderValueChanged(slider.value());
}

void SliderText::OnDestroy() {
  if (engine::Slider* slider = _slider.get())
    slider->onValueChanged.Remove(this, &SliderText::OnSliderValueChanged);
}

void SliderText::OnSliderValueChanged(float value) {
  Required(_text, *this, "_text").SetText(Caption(value));
}

std::string SliderText::Format(float value) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  const double tenths = std::nearbyint(static_cast<double>(value) * 10.0);
  char buffer[32];
  // Counted in tenths, a whole number is a multiple of ten: 2.96 gives 30 and prints "3", while
  // 2.46 gives 25 and prints "2.5".
  if (std::fmod(tenths, 10.0) == 0)
    std::snprintf(buffer, sizeof buffer, "%.0f", tenths / 10.0 + 0.0);  // + 0.0: no "-0"
  else
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
  return buffer;
}
