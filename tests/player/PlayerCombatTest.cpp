// The player in battle: a red bot finds the real player template in the open, shoots it through
// the bullet pool and kills it; the fallen body with its camera and the gun it held replaces the
// player; a death in a vehicle first sets the player down at the seat's exit.
#include <gtest/gtest.h>

#include "PlayerField.h"
#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/DeadManCamera.h"
#include "engine/rendering/Camera.h"

namespace {

using engine::Vector3;
using Velmor::GameStateID;

Bot& RedBot(PlayerField& field, const Vector3& at, float yaw) {
  engine::SceneLoader loader(*field.world);
  auto prefab = loader.LoadPrefab("game/prefabs/BotRed.prefab.json");
  engine::GameObject& object =
      field.world->Instantiate(*prefab, at, engine::Quaternion::Euler(0, yaw, 0));
  Bot& bot = *object.GetComponent<Bot>();
  bot.Data.isBlue = false;
  bot.SetRanges({4, 4}, {6, 6}, {1, 1}, {100, 100});
  field.match().RedBots.emplace_back(&bot);
  bot.Initialize();
  return bot;
}

TEST(PlayerInBattle, ARedBotFindsShootsAndKillsThePlayerStandingInTheOpen) {
  PlayerField field;
  Player& player = field.Deploy();
  const engine::Ref<engine::GameObject> body = player.gameObject();
  std::vector<int> health;
  field.match().OnPlayerHealthChanged.Add([&](int h) { health.push_back(h); });
  Bot& bot = RedBot(field, {0, 0, 35}, 180);
  const long firedBefore = field.manager->bulletsPool().bulletsFired();
  bool targeted = false;
  for (int frame = 0; frame < 60 * 60 && body.get(); ++frame) {
    field.Frame();
    if (bot.alive()) bot.UpdateLogic();
    targeted = targeted || field.match().BotsAttackingPlayer > 0;
  }
  EXPECT_TRUE(targeted) << "the bot took the player as its enemy";
  EXPECT_GT(field.manager->bulletsPool().bulletsFired(), firedBefore);
  ASSERT_EQ(body.get(), nullptr) << "the player died within a minute";
  ASSERT_FALSE(health.empty());
  EXPECT_EQ(health.back(), 0);
  EXPECT_EQ(field.bootstrap().GetCurrentGamestateID(), GameStateID::Spawning);
  // Hits arrive as several wounds, not one blow: a rifle hit takes some 20 of 100.
  EXPECT_GE(std::count_if(health.begin(), health.end(), [](int h) { return h > 0; }), 4);

  // The fallen body lies where the player stood, watched from above, the gun beside it.
  engine::GameObject* fallen = field.match().DeadMan.get();
  ASSERT_NE(fallen, nullptr);
  const DeadMan* deadMan = fallen->GetComponent<DeadMan>();
  ASSERT_NE(deadMan, nullptr);
  ASSERT_NE(deadMan->deathCamera(), nullptr);
  EXPECT_EQ(engine::Camera::main(*field.world),
            deadMan->deathCamera()->gameObject().GetComponent<engine::Camera>());
  const engine::Transform* socket =
      fallen->transform().Find("Hips/Spine/UpperArm_R/LowerArm_R/Hand_R/WeaponSocket");
  ASSERT_NE(socket, nullptr);
  ASSERT_EQ(socket->childCount(), 1u);
  EXPECT_EQ(socket->GetChild(0).gameObject().name(), "AssaultRifleModel");
  field.Seconds(3);
  const Vector3 hips = fallen->transform().Find("Hips")->position();
  EXPECT_LT(hips.y, 0.6f) << "the body has fallen";
  EXPECT_GT(deadMan->deathCamera()->transform().position().y, hips.y + 2);
}

TEST(PlayerInBattle, DyingInAVehicleSetsThePlayerDownAtTheExitBeforeTheBodyFalls) {
  PlayerField field;
  Player& player = field.Deploy();
  SeatVehicle& vehicle = field.Vehicle({10, 0, 10});
  vehicle.SitDown(player);
  const Vector3 exit = vehicle.exit->position();
  const BodyPart::WeaponDamage blast{500, 500, 500, 500};
  player.GetComponent<BodyPart>()->Hit(nullptr, blast, Vector3::forward());
  EXPECT_EQ(vehicle.seated, 0) << "the player left the seat";
  engine::GameObject* fallen = field.match().DeadMan.get();
  ASSERT_NE(fallen, nullptr);
  EXPECT_LT(Vector3::Distance(fallen->transform().position(), exit), 0.01f);
  EXPECT_EQ(field.bootstrap().GetCurrentGamestateID(), GameStateID::Spawning);
}

}  // namespace
