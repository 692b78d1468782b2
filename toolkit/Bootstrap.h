#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "toolkit/Initializable.h"

namespace Mirevale::Scripts::Systems {

// The toolkit's start-up component: sets up its components in a fixed order, some as it is
// created and the rest at its first frame.
class Bootstrap : public engine::Behaviour {
  // Named with its namespace: the framework's root is a Bootstrap too.
  FLAGFALL_REFLECT(Mirevale::Scripts::Systems::Bootstrap, engine::Behaviour,
                   _scriptsToInitializeOnAwake, _scriptsToInitializeOnStart)

 public:
  // Before every other component's Awake of the scene, so the lists are set up first.
  static constexpr int kExecutionOrder = -100;

  void Awake() override;
  void Start() override;

  // Authoring helpers: each fills its list with every Initializable of the loaded scenes,
  // inactive ones included, in no particular order.
  void GetObjectsForAwake();
  void GetObjectsForStart();

 private:
  std::vector<engine::Ref<OrvessaStudio::Initializable>> _scriptsToInitializeOnAwake;
  std::vector<engine::Ref<OrvessaStudio::Initializable>> _scriptsToInitializeOnStart;
};

}  // namespace Mirevale::Scripts::Systems
