/*
 * Shares one record between the injected systems and the store. Process pushes the same pointer
 * that Save later writes, so changes the systems make to the record are saved.
 */
#include "framework/PlayerDataInstaller.h"

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/SaveExtension.h"

namespace Velmor {

void PlayerDataInstaller::Process() {
  data = std::make_shared<PlayerData>(Load());
  Bootstrap& b = bootstrap();
  b.itemsToInject.push_back(InjectionItem::Record(data));
  b.SaveEvent.Add(this, &PlayerDataInstaller::Save);
}

void PlayerDataInstaller::OnDestroy() {
  // Bootstrap may already be gone at teardown, so Instance is asked here and not the throwing
  // bootstrap().
  if (Bootstrap* b = Bootstrap::Instance(world()))
    b->SaveEvent.Remove(this, &PlayerDataInstaller::Save);
}

PlayerData PlayerDataInstaller::Load() {
  return SaveExtension::Load(world().prefs(), saveKey, PlayerData{}, world().log());
}

void PlayerDataInstaller::Save() {
  if (data) SaveExtension::Save(world().prefs(), *data, saveKey);
}

}  // namespace Velmor
