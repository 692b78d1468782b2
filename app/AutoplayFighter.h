#pragma once

#include <set>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine
class Character;
class HolvaneInputs;

// The playtester's fighting, as a person at the screen does it: it looks for the nearest red
// soldier in view (on the screen, within reach, and met first by a ray from the camera, so not
// behind cover), turns to it, aims at long range, fires in bursts once the sights are on it,
// reloads an empty gun, takes the next gun when one is dry, and now and then throws a grenade at
// a group. On a firing range (no control points) it shows each gun off in turn: a magazine at
// the targets, then the next gun, until every gun of the configuration has fired; then it sets
// off the explosive props. It acts only through the input state.
class AutoplayFighter {
 public:
  explicit AutoplayFighter(engine::World& world);

  // One frame of a life. `heading` is where the walk wants to go (zero: nowhere); the fighter
  // keeps going that way while it turns to fight. False when there is nothing to fight, and the
  // walk steers as it likes.
  bool Fight(HolvaneInputs& input, const Character& player, const engine::Vector3& heading);
  // A new life or screen: nothing held, no target.
  void Reset();

 private:
  struct Target {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 aim;  // the point the sights go to
    float distance = 0;
  };

  // Gathers the red soldiers there are (a match's red bots, a range's dummies) into
  // `_redSoldiers`, in the world's order, for the glance under way.
  void RedSoldiers();
  // A look round for the nearest target in view (a prop once the range's guns are shown), kept
  // for a moment when it goes out of sight.
  void Glance(const engine::Camera& eye, const Character& player, bool range);
  bool FindTarget(const engine::Camera& eye, const Character& player, Target& found);
  bool FindProp(const engine::Camera& eye, Target& found);
  // The point is on the screen, within `reach`, and the ray from the eye meets `object` first.
  bool Sees(const engine::Camera& eye, const engine::GameObject& object,
            const engine::Vector3& point, float reach) const;
  // Red soldiers in view within a few metres of `around`.
  int VisibleNear(const engine::Camera& eye, const engine::Vector3& around) const;
  // Turns the view a step towards `point`, raised by `lift` degrees; returns the angle left.
  float LookAt(HolvaneInputs& input, const engine::Camera& eye, const engine::Vector3& point,
               float lift) const;
  void MoveWhileFacing(HolvaneInputs& input, const engine::Camera& eye,
                       const engine::Vector3& heading) const;
  // The gun in hand: reload when empty, the next gun when dry. True while the gun can fire.
  bool TendGun(HolvaneInputs& input);
  void Trigger(HolvaneInputs& input, bool onTarget);
  void WatchMagazine();
  bool OnRange() const;
  // A soldier still up (a range's dummy never falls).
  static bool Standing(const engine::GameObject* target);
  bool EveryGunFired() const;
  int GunInHand() const;
  // How fast what the gun in hand fires travels, to lead a moving target.
  float ShotSpeed() const;

  engine::World& _world;
  Target _target;
  std::vector<engine::Ref<engine::GameObject>> _redSoldiers;
  engine::Ref<engine::GameObject> _leadTarget;  // whose movement is followed
  engine::Vector3 _lastSeen;
  double _nextLook = 0;
  double _seenAt = 0;
  bool _group = false;  // the target stands with another in view
  double _burstUntil = 0;
  double _pauseUntil = 0;
  double _nextGrenade = 0;
  double _nextSwitch = 0;
  bool _reloadPressed = false;
  double _emptySince = -1;  // the magazine shown empty since, with a reserve left
  engine::Ref<const engine::GameObject> _life;  // the player's body
  std::set<int> _dryGuns;                       // of this life
  // The firing range's show: the guns that have fired, and whether the gun in hand has emptied
  // its magazine since it was taken.
  std::set<int> _firedGuns;
  int _gunInHand = 0;
  int _lastAmmo = 0;
  int _shotsInHand = 0;
  bool _magazineShown = false;
  bool _rangeGrenadeThrown = false;
};
