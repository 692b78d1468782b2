#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/UIElement.h"

// A label that prints one or two values into its caption ("{0}", "{0}/{1}").
class Counter : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(Counter, OrvessaStudio::UIElement, _text, _textFormat)

 public:
  void SetValue(const std::string& value);
  void SetValue(const std::string& value1, const std::string& value2);

 protected:
  void OnShow() override {}
  void OnHide() override {}

 private:
  engine::Ref<engine::Text> _text;
  std::string _textFormat = "{0}";
};
