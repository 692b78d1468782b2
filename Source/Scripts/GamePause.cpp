#include "Source/Scripts/GamePause.h"

#include "engine/audio/AudioListener.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

void GamePause::OnApplicationFocus(bool hasFocus) {
  engine::World& w = world();
  w.SetTimeScale(hasFocus ? 1.0f : 0.0f);
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(w);
  if (!bootstrap || !bootstrap->PlayerData()) return;
  // A muted player keeps silence; anyone else gets full volume back on return.
  if (bootstrap->PlayerData()->GameSettings.Volume == 0) return;
  engine::AudioListener::SetVolume(w, hasFocus ? 1.0f : 0.0f);
}
