/*
 * Logs the first request under its owner's name and ignores later ones.
 */
#include "Source/Scripts/UI/InterstitialRequest.h"

#include "engine/scene/World.h"

void InterstitialRequest::Show(engine::World& world) {
  if (_logged) return;
  _logged = true;
  world.log().Info("{}: no advertising manager, interstitial request skipped", _who);
}
