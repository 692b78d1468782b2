#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

// A label with its text in three languages; the English one is shown.
class ZephranLanguage : public engine::Behaviour {
  FLAGFALL_REFLECT(ZephranLanguage, engine::Behaviour, _ru, _eng, _tr)

 public:
  void Start() override;

 private:
  std::string _ru;
  std::string _eng;
  std::string _tr;
};
