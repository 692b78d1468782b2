/*
 * Places the mark over the target once per hit, sizes it by distance and counts its time down in
 * Update. The position is not followed afterwards, so the mark stays where it was on the screen
 * while the target or camera moves; a new hit places it again and restarts the time.
 */
#include "Source/Scripts/UI/HitMarker.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

// The bounds are exclusive and tested from the far end: 100 gives 0.5, 101 gives 0.65 and 600
// gives 1.
float HitMarker::ScaleFor(float d) {
  if (d > 500) return 1.0f;
  if (d > 250) return 0.8f;
  if (d > 100) return 0.65f;
  if (d > 50) return 0.5f;
  return 0.35f;
}

void HitMarker::Show(const engine::GameObject& target) {
  engine::World& w = world();
  const engine::Vector3 mark = target.transform().position() + engine::Vector3{0, kHeight, 0};
  if (const engine::Camera* camera = engine::Camera::main(w))
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
      const engine::Vector3 p = camera->WorldToScreenPoint(mark);
      rect->SetScreenPosition({p.x, p.y});
    }
  const Character* player = Velmor::Bootstrap::Require(w).GameData()->MatchData->Player.get();
  // Without a player the distance counts as 0, which gives the smallest mark, 0.35.
  const float d = player ? engine::Vector3::Distance(player->transform().position(),
                                                     target.transform().position())
                         : 0;
  const float s = ScaleFor(d);
  transform().SetLocalScale({s, s, s});
  ShowElement();
  _currentTime = _showingTime;
}

void HitMarker::Update() {
  if (_currentTime > 0) _currentTime -= world().time().deltaTime;
  if (_currentTime <= 0) HideElement();
}
