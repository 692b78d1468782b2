#include "Source/Scripts/UI/InterstitialRequest.h"

#include "Source/Scripts/AdsManager.h"
#include "engine/scene/World.h"

void InterstitialRequest::Show(engine::World& world) {
  if (AdsManager* ads = AdsManager::Instance(world)) {
    ads->ShowInterstitial();
    return;
  }
  if (_logged) return;
  _logged = true;
  world.log().Info("{}: no advertising manager, interstitial request skipped", _who);
}
