#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Prints a slider's value in a label next to it, and keeps it current.
class SliderText : public engine::Behaviour {
  FLAGFALL_REFLECT(SliderText, engine::Behaviour, _slider, _text)

 public:
  void Start() override;
  void OnDestroy() override;

  void OnSliderValueChanged(float value);

  // A whole number without decimals, anything else to one decimal place, ties to even:
  // 3.0 -> "3", 2.46 -> "2.5", 0.25 -> "0.2".
  static std::string Format(float value);

 protected:
  // How the value reads; subclasses print it their own way.
  virtual std::string Caption(float value) const { return Format(value); }

 private:
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Text> _text;
};
