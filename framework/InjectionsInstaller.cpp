/*
 * Waits for Bootstrap's pre-start event, then passes one merged item list to each system Bootstrap
 * holds.
 */
#include "framework/InjectionsInstaller.h"

#include "framework/Bootstrap.h"
#include "framework/Injector.h"

namespace Velmor {

void InjectionsInstaller::Process() {
  bootstrap().GamePreStartEvent.Add(this, &InjectionsInstaller::Inject);
}

void InjectionsInstaller::OnDestroy() {
  // Bootstrap may already be gone at teardown, so the instance is tested first.
  if (Bootstrap* b = Bootstrap::Instance(world()))
    b->GamePreStartEvent.Remove(this, &InjectionsInstaller::Inject);
}

void InjectionsInstaller::Inject() {
  const Bootstrap& b = bootstrap();
  // A copy, so the additional assets are not added to Bootstrap's own list.
  std::vector<InjectionItem> injections = b.itemsToInject;
  for (const auto& asset : additionalInjections)
    if (asset) injections.push_back(InjectionItem::Record(asset.shared()));
  if (b.Systems().empty() || injections.empty()) return;
  const Injector injector(injections);
  for (const auto& [type, system] : b.Systems())
    if (system) system->Inject(injector);
}

}  // namespace Velmor
