/*
 * Warns at start when no label is set; text given to such a button is dropped without an error.
 */
#include "toolkit/ButtonBuy.h"

#include "toolkit/Settings.h"

namespace OrvessaStudio {

void ButtonBuy::Start() {
  CheckForErrors();
}

void ButtonBuy::CheckForErrors() {
  if (!_text) Settings::Warn(world(), "Button Buy: text mesh pro ugui is null.");
}

void ButtonBuy::SetText(const std::string& text) {
  if (engine::Text* label = _text.get()) label->SetText(text);
}

}  // namespace OrvessaStudio
