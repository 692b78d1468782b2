#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace OrvessaStudio {

// A button with a label that says what pressing it costs or gives.
class ButtonBuy : public engine::Behaviour {
  FLAGFALL_REFLECT(ButtonBuy, engine::Behaviour, _text, Button)

 public:
  void Start() override;
  void SetText(const std::string& text);

  engine::Ref<engine::Button> Button;

 private:
  void CheckForErrors();

  engine::Ref<engine::Text> _text;
};

}  // namespace OrvessaStudio
