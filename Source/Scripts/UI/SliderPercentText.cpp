/*
 * Rounds to the nearest whole percent, halves away from zero: 0.125 prints "13%".
 */
#include "Source/Scripts/UI/SliderPercentText.h"

#include <cmath>

std::string SliderPercentText::Caption(float value) const {
  return std::to_string(std::lround(value * 100.0f)) + "%";
}
