#include "Source/Scripts/ZephranLanguage.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void ZephranLanguage::Start() {
  // Every label on the object, should it carry more than one.
  std::vector<engine::Text*> labels;
  gameObject().GetComponents(labels);
  for (engine::Text* label : labels)
    label->SetText(_eng);
}
