#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between min and max set by pressing or dragging along the slider; the fill and the
// handle rectangles follow the value through their anchors.
class Slider : public Selectable, public IDragHandler {
  FLAGFALL_REFLECT(Slider, Selectable, _fillRect, _handleRect, _direction, _minValue, _maxValue,
                   _wholeNumbers, _value)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float value() const { return _value; }
  // Clamped to min..max and rounded when whole numbers are asked; raises onValueChanged when
  // the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  float minValue() const { return _minValue; }
  float maxValue() const { return _maxValue; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  Direction direction() const { return _direction; }
  void SetDirection(Direction d);
  // Where on the screen a press sets the slider to `value` (clamped into the range), as laid
  // out last; for a finger that means to set it.
  Vector2 ScreenPointFor(float value) const;

  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool horizontal() const;
  // The rectangle the handle (or the fill) moves in.
  const RectTransform* DragArea() const;
  bool reversed() const;

  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
};

}  // namespace engine
