#pragma once

#include <string>

#include "Source/Scripts/UI/SliderText.h"

// Prints a slider's 0..1 value as a whole percentage ("35%"): a share reads better that way.
class SliderPercentText : public SliderText {
  FLAGFALL_REFLECT(SliderPercentText, SliderText)

 protected:
  std::string Caption(float value) const override;
};
