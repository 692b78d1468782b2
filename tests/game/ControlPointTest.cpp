/*
 * Plays out the capture of a control point by moving soldiers in and out of its trigger zone and
 * stepping physics. Who stands in the zone decides whether the flag goes down, goes up or stands
 * still. At the bottom the flag takes the new colour, the point moves to another list in the match
 * record, and the flag rises again. PointScene builds the zone, pole and flag and counts the
 * events raised along the way. Soldiers are created and given a step before they walk in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Battlefield.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"

using engine::Vector3;
using FlagstockType = Flagstock::FlagstockType;
using FlagstockState = Flagstock::FlagstockState;

namespace {

// Lowering is set by its duration and raising by its speed, so over the 4 m between kUp and kDown
// they are timed differently.
constexpr float kSecondsToDown = 2;
constexpr float kUppingSpeed = 2;
const Vector3 kUp{0, 5, 0};
const Vector3 kDown{0, 1, 0};
const Vector3 kInside{0, 1, 0};
// The zone reaches 2 m from the origin on each axis, so 20 m is well clear of it.
const Vector3 kOutside{20, 1, 0};

// A 4 m trigger zone at the origin with its pole and flag, and what the match heard.
struct PointScene : Battlefield {
  ControlPoint* point = nullptr;
  Flagstock* flagstock = nullptr;
  engine::MeshRenderer* flag = nullptr;
  std::shared_ptr<engine::Material> blue = std::make_shared<engine::Material>();
  std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>();
  int valueChanged = 0;
  int startAnnouncements = 0;
  int changedFlag = 0;
  int returned = 0;
  std::vector<FlagstockType> colorChanges;
  std::vector<bool> flags;

  explicit PointScene(FlagstockType owner) {
    engine::GameObject& zone = world->CreateGameObject("Point");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 4, 4});
    box.SetIsTrigger(true);
    engine::GameObject& pole = world->CreateGameObject("Pole", &zone.transform());
    engine::GameObject& cloth = world->CreateGameObject("Flag", &pole.transform());
    cloth.transform().SetLocalPosition(kUp);
    flag = &cloth.AddComponent<engine::MeshRenderer>();
    flagstock = &pole.AddComponent<Flagstock>();
    flagstock->SetFlag(*flag);
    flagstock->SetPoints(kUp, kDown);
    flagstock->SetSpeeds(kUppingSpeed, kSecondsToDown);
    flagstock->SetMaterials({"materials/blue.json", blue}, {"materials/red.json", red});
    // Owner colour and listeners must be in place before the Step below, in which the point
    // registers itself and may announce it.
    flagstock->Type = owner;
    point = &zone.AddComponent<ControlPoint>();
    point->SetFlagstock(*flagstock);
    match().OnValueChanged.Add([this] { ++valueChanged; });
    match().OnFlagsValueChanged.Add([this](bool v) { flags.push_back(v); });
    point->OnChangedFlag.Add([this] { ++changedFlag; });
    flagstock->OnFlagReturned.Add([this] { ++returned; });
    flagstock->OnFlagColorChanged.Add([this](FlagstockType t) { colorChanges.push_back(t); });
    Step();
    // Moves the announcements made at start aside and sets the counter to zero, so tests count
    // only what happens after the setup.
    startAnnouncements = std::exchange(valueChanged, 0);
  }

  // The world goes first: its teardown still raises trigger exits that these members hear.
  ~PointScene() { world.world.reset(); }

  float height() const { return flag->transform().localPosition().y; }
  double now() { return world->time().fixedTime; }
  // Steps until `done` holds (at most `limit` steps); the game seconds it took.
  template <typename F>
  double StepUntil(F done, int limit = 1000) {
    // The condition is tested before each step, so one that already holds takes 0 seconds.
    // Reaching the limit is not reported here; callers notice it from the time or the state they
    // check next.
    const double start = now();
    for (int i = 0; i < limit && !done(); ++i)
      Step();
    return now() - start;
  }
  // Jumps straight to the place, and the step lets physics raise the trigger entry or exit before
  // the caller looks at the result.
  void Walk(Character& who, const Vector3& to) {
    who.transform().SetPosition(to);
    Step();
  }
  // True only if the list holds this point and nothing else, so a duplicate entry fails too.
  bool In(const std::vector<engine::Ref<ControlPoint>>& list) const {
    return list.size() == 1 && list.front() == point;
  }
};

}  // namespace

TEST(ControlPoint, RegistersByColourAtStart) {
  struct Case {
    FlagstockType owner;
    int valueChanged;
  };
  for (const Case& c :
       {Case{FlagstockType::White, 0}, Case{FlagstockType::Blue, 1}, Case{FlagstockType::Red, 1}}) {
    PointScene s(c.owner);
    EXPECT_EQ(s.startAnnouncements, c.valueChanged) << "a white point registers silently";
    auto& m = s.match();
    const auto& list = c.owner == FlagstockType::White  ? m.WhiteControlPoints
                       : c.owner == FlagstockType::Blue ? m.BlueControlPoints
                                                        : m.RedControlPoints;
    EXPECT_TRUE(s.In(list));
    // A total of one shows that the point is in no second list.
    EXPECT_EQ(m.WhiteControlPoints.size() + m.BlueControlPoints.size() + m.RedControlPoints.size(),
              1u);
  }
}

TEST(ControlPoint, LoneBlueBotTakesARedPoint) {
  PointScene s(FlagstockType::Red);
  Character& bot = s.Soldier("Bot", "BlueCharacter", kOutside);
  // Lets the soldier start outside the zone, so the walk that follows is a real entry.
  s.Step();
  s.Walk(bot, kInside);
  EXPECT_EQ(s.flagstock->state(), FlagstockState::Downing);
  const double down = s.StepUntil([&] { return s.flagstock->Type == FlagstockType::Blue; });
  // Arrival counts within 0.1 of the bottom, a little before the full time.
  EXPECT_NEAR(down, kSecondsToDown, 0.12) << "a lowering lasts _secondsToDown";
  // The colour change and the first bit of raising happen in the same step, so the flag is already
  // slightly above 1.
  EXPECT_LT(s.height(), kDown.y + 0.2) << "at the bottom, one raising step done";
  EXPECT_TRUE(s.In(s.match().BlueControlPoints));
  EXPECT_TRUE(s.match().RedControlPoints.empty());
  EXPECT_EQ(s.valueChanged, 1);
  EXPECT_EQ(s.changedFlag, 1);
  // The event carries the colour the flag had before, Red, although Type is Blue by now.
  EXPECT_EQ(s.colorChanges, std::vector<FlagstockType>{FlagstockType::Red});
  EXPECT_EQ(s.flag->sharedMaterial(), s.blue);
  EXPECT_EQ(s.flagstock->state(), FlagstockState::Upping);

  const double up = s.StepUntil([&] { return s.returned > 0; });
  // Raising starts at y = 1 and counts as done within 0.1 of the top: 3.9 m at 2 m/s is 1.95 s.
  EXPECT_NEAR(up, (kUp.y - kDown.y - 0.1) / kUppingSpeed, 0.06);
  EXPECT_TRUE(s.flagstock->IsFlagUpped());
  EXPECT_EQ(s.flagstock->state(), FlagstockState::None);
  // The bot is still in the zone, so these steps would show any repeated capture or announcement.
  s.Step(20);
  EXPECT_EQ(s.valueChanged, 1) << "one change of owner, one announcement";
  EXPECT_TRUE(s.flags.empty()) << "no player, no flags events";
}

TEST(ControlPoint, ContestedPointFreezesAndResumesWithTheFullLowering) {
  PointScene s(FlagstockType::Red);
  Character& bot = s.Soldier("Bot", "BlueCharacter", kOutside);
  Character& enemy = s.Soldier("Enemy", "RedCharacter", kOutside + Vector3{0, 0, 10});
  s.Step();
  s.Walk(bot, kInside);
  // Together with the step inside Walk this makes 50 steps of lowering, which puts the flag near y
  // = 3.
  s.Step(49);  // about halfway down
  s.Walk(enemy, kInside);
  const float frozen = s.height();
  EXPECT_EQ(s.flagstock->state(), FlagstockState::None);
  s.Step(30);
  EXPECT_FLOAT_EQ(s.height(), frozen) << "both teams present: the flag stands still";
  EXPECT_GT(frozen, kDown.y + 1);
  EXPECT_LT(frozen, kUp.y - 1);

  // No step follows: the death alone must take the enemy off the count and set the flag moving
  // again.
  enemy.SetHealth(0);
  EXPECT_EQ(s.point->redCount(), 0u);
  EXPECT_EQ(s.flagstock->state(), FlagstockState::Downing);
  // The first lowering ran at 4 m in 2 s. From about y = 3 only 2 m are left, and they must take 2
  // s again, at half the speed.
  const double down = s.StepUntil([&] { return s.flagstock->Type == FlagstockType::Blue; });
  // Kept from the first lowering, the speed would finish in about one second.
  EXPECT_NEAR(down, kSecondsToDown, 0.12) << "the speed is taken again from the frozen height";
  EXPECT_TRUE(s.In(s.match().BlueControlPoints));
}

TEST(ControlPoint, FlagLeftHalfwayIsReturnedByTheOwners) {
  PointScene s(FlagstockType::Red);
  Character& bot = s.Soldier("Bot", "BlueCharacter", kOutside);
  Character& owner = s.Soldier("Owner", "RedCharacter", kOutside + Vector3{0, 0, 10});
  s.Step();
  s.Walk(bot, kInside);
  // Too short to reach the bottom, so the point stays Red and the owners only have to raise their
  // own flag.
  s.Step(40);
  s.Walk(bot, kOutside);
  const float frozen = s.height();
  s.Step(10);
  EXPECT_FLOAT_EQ(s.height(), frozen) << "an empty zone freezes the flag";
  EXPECT_EQ(s.flagstock->state(), FlagstockState::None);

  s.Walk(owner, kInside);
  EXPECT_EQ(s.flagstock->state(), FlagstockState::Upping);
  s.StepUntil([&] { return s.returned > 0; });
  EXPECT_EQ(s.returned, 1);
  EXPECT_TRUE(s.flagstock->IsFlagUpped());
  EXPECT_EQ(s.flagstock->Type, FlagstockType::Red);
  EXPECT_TRUE(s.colorChanges.empty());
  EXPECT_EQ(s.changedFlag, 0);
  EXPECT_TRUE(s.In(s.match().RedControlPoints));
}

TEST(ControlPoint, PlayersFlagsEventsStartAndStop) {
  struct Case {
    const char* what;
    std::function<void(PointScene&, Character& player)> act;
  };
  const Case cases[] = {
      {"leaving the zone", [](PointScene& s, Character& p) { s.Walk(p, kOutside); }},
      {"dying there", [](PointScene&, Character& p) { p.SetHealth(0); }},
      {"an enemy arriving",
       [](PointScene& s, Character&) {
         // The enemy is created inside already; Walk is used for its step, which makes the zone
         // notice him.
         s.Walk(s.Soldier("Enemy", "RedCharacter", kInside), kInside);
       }},
      {"the colour change",
       [](PointScene& s, Character&) {
         s.StepUntil([&] { return s.flagstock->Type == FlagstockType::Blue; });
       }},
      {"the flag's return",
       [](PointScene& s, Character&) {
         // The colour change raises a false of its own, which is cleared so that only the one from
         // the flag's return is compared.
         s.StepUntil([&] { return s.flagstock->Type == FlagstockType::Blue; });
         s.flags.clear();
         s.StepUntil([&] { return s.returned > 0; });
       }},
  };
  for (const Case& c : cases) {
    PointScene s(FlagstockType::Red);
    Character& player = s.Soldier("Player", "Player", kOutside);
    s.Step();
    s.Walk(player, kInside);
    EXPECT_TRUE(s.point->hasPlayer()) << c.what;
    ASSERT_FALSE(s.flags.empty()) << c.what;
    // Only the latest value is checked, as entering may raise more than one event.
    EXPECT_TRUE(s.flags.back()) << "the player's team is lowering the flag";
    s.flags.clear();
    c.act(s, player);
    EXPECT_EQ(s.flags, std::vector<bool>{false}) << c.what;
  }
}

TEST(ControlPoint, SoldierDestroyedWithoutAnExitIsDroppedAtTheNextContact) {
  PointScene s(FlagstockType::White);
  Character& bot = s.Soldier("Bot", "BlueCharacter", kOutside);
  s.Step();
  s.Walk(bot, kInside);
  EXPECT_EQ(s.point->blueCount(), 1u);
  // The soldier's body stays in the zone, so no trigger exit ever comes.
  s.world->DestroyImmediate(bot);
  s.Step(5);
  // The count stays at 1 because only the Character component was destroyed and nothing has
  // entered the zone since.
  EXPECT_EQ(s.point->blueCount(), 1u);

  engine::GameObject& crate = s.world->CreateGameObject("Crate");
  crate.transform().SetPosition(kOutside);
  // The crate has a collider and a body, so it sets off the trigger, but no Character, so it adds
  // nothing to either team's count.
  crate.AddComponent<engine::BoxCollider>();
  crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  s.Step();
  crate.transform().SetPosition(kInside);
  s.Step();
  EXPECT_EQ(s.point->blueCount(), 0u) << "any collider's entry clears out the destroyed";
}

TEST(ControlPoint, LoadsFromASceneFile) {
  Battlefield field;
  // Components refer to other objects by their path from the root, such as "C/Pole/Flag". The flag
  // is placed exactly at _upPoint, and Type 2 is expected to load as Red.
  field.world.assets.Write("scenes/point.json", R"({"objects": [
    {"name": "C", "components": [
       {"type": "BoxCollider", "_isTrigger": true, "_size": [6, 4, 6]},
       {"type": "ControlPoint", "_flagstock": "C/Pole", "ControlPointId": 3,
        "SpawnPoints": ["C/Spawn"]}],
     "children": [
       {"name": "Spawn", "transform": {"position": [2, 0, 0]}},
       {"name": "Pole", "components": [
          {"type": "Flagstock", "_flag": "C/Pole/Flag", "_upPoint": [0, 5, 0],
           "_downPoint": [0, 1, 0], "_uppingSpeed": 1.5, "_secondsToDown": 4, "Type": 2}],
        "children": [{"name": "Flag", "transform": {"position": [0, 5, 0]},
                      "components": [{"type": "MeshRenderer"}]}]}]}]})");
  field.world->LoadSceneNow("scenes/point.json");
  // The point enters itself in the match record when it starts, so the list checked at the end
  // needs this step.
  field.Step();
  auto* point = field.world->Find("C")->GetComponent<ControlPoint>();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->ControlPointId, 3);
  ASSERT_EQ(point->SpawnPoints.size(), 1u);
  EXPECT_EQ(point->SpawnPoints[0]->gameObject().name(), "Spawn");
  EXPECT_EQ(point->FlagColor(), FlagstockType::Red);
  EXPECT_TRUE(field.world->Find("C/Pole")->GetComponent<Flagstock>()->IsFlagUpped());
  EXPECT_EQ(field.match().RedControlPoints.size(), 1u);
}
