/*
 * Draws a value's share of its maximum on an image and prints the value on a label. Start finds
 * the image and, for a plain one, stretches and measures it before the first draw. SetProgress
 * then moves the right edge by the missing share of that stored width, or sets the fill of a
 * filled image. The change hooks clamp the stored values first, because SetProgress does not.
 */
#include "toolkit/ProgressBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Settings.h"

namespace OrvessaStudio {

namespace {

constexpr float kMaxMaxValue = 2147483648.0f;  // 2^31

// Whole, as printed: toward zero, and within an int whatever the float.
int Whole(float v) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (v != v) return 0;
  // Clamped as a double: a float rounds INT_MAX up to 2^31, which no int can hold.
  return static_cast<int>(std::clamp<double>(v, INT_MIN, INT_MAX));
}

engine::RectTransform* RectOf(engine::UiImage* image) {
  return image ? image->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ProgressBar::CheckForErrors() {
  if (_setImageManually && !_image) Settings::Warn(world(), "Progress Bar: progress line is null.");
  if (_useText && !_text) Settings::Warn(world(), "Progress Bar: text is null.");
}

bool ProgressBar::IsFilled() const {
  const engine::UiImage* line = _image.get();
  return line && line->type() == engine::UiImage::Type::Filled;
}

void ProgressBar::Start() {
  CheckForErrors();
  if (!_setImageManually) _image = gameObject().GetComponent<engine::UiImage>();
  if (!_image || IsFilled()) return;
  engine::RectTransform* line = RectOf(_image.get());
  if (!line) return;
  // The right edge goes back to 0 before measuring, so the width stored is the uncut one.
  line->SetOffsetMax({0, line->offsetMax().y});
  Measure();
  _value = std::clamp(_value, 0.0f, _maxValue);
  SetProgress(_value, _maxValue);
}

void ProgressBar::Measure() {
  engine::RectTransform* line = RectOf(_image.get());
  if (!line) return;
  // The width comes from the layout, which may not have run yet this frame.
  if (engine::Canvas* canvas = engine::Canvas::Above(*line)) canvas->Refresh();
  _width = line->rect().width;
}

void ProgressBar::SetProgress(float value, float maxValue) {
  const float share = maxValue != 0 ? value / maxValue : 0;
  if (engine::UiImage* line = _image.get()) {
    if (IsFilled()) {
      line->SetFillAmount(share);
    } else if (engine::RectTransform* rect = RectOf(line)) {
      if (_width == 0) Measure();
      // With a width of 200 and a share of 0.25 the right offset is -(200 - 50) = -150, which
      // leaves 50 visible.
      rect->SetOffsetMax({-(_width - share * _width), rect->offsetMax().y});
    }
  }
  engine::Text* label = _text.get();
  if (!label) return;
  if (!_useText) {
    label->SetText("");
    return;
  }
  const int whole = Whole(value);
  const int wholeMax = Whole(maxValue);
  try {
    label->SetText(_isHealthBar ? fmt::format(fmt::runtime(_textFormat), whole, wholeMax)
                                : fmt::format(fmt::runtime(_textFormat), whole));
  } catch (const fmt::format_error&) {
    label->SetText(_textFormat);  // a format the scene got wrong shows as it is
  }
}

void ProgressBar::Clear() {
  if (engine::UiImage* line = _image.get()) line->SetFillAmount(0);
  if (engine::Text* label = _text.get()) label->SetText("");
}

void ProgressBar::OnValueChanged() {
  _value = std::clamp(_value, 0.0f, _maxValue);
  SetProgress(_value, _maxValue);
}

void ProgressBar::OnMaxValueChanged() {
  _maxValue = std::clamp(_maxValue, 0.0f, kMaxMaxValue);
  // The maximum is settled first, since it bounds the value.
  _value = std::min(_value, _maxValue);
  SetProgress(_value, _maxValue);
}

}  // namespace OrvessaStudio
