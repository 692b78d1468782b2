// The on-screen controls of a phone, over the display and under the panels: a scheme per seat,
// each a set of thumb-sized buttons around the edges, clear of the display's figures (health
// and the gun at the bottom corners, the scores at the top centre, the minimap top-right), and
// the open middle of the screen left for the finger that looks around.
#include <string>

#include "BootScreens.h"
#include "UiKit.h"
#include "UiStyle.h"

namespace uigen {

namespace {

// Canvas units at the 1920x1080 reference. On a 6-inch 20:9 phone (2400x1080, about 440 dots
// an inch) 144 units are 161 pixels, 9.3 mm: a thumb's width.
constexpr float kButton = 144;
constexpr float kLarge = 240;  // the fire button and the stick's pad: the thumb's main work
constexpr float kStick = 320;
constexpr float kMiniMap = 320;             // the display's corner frame
constexpr float kSide = 96;                 // from the left and right edges
constexpr float kFloor = 176;               // above the status strips (48 + 88) and a gap
constexpr float kStep = 24;                 // between neighbouring buttons
constexpr const char* kFill = "#12182173";  // the panel colour, see-through over the world
constexpr const char* kStickHandle = "#FFFFFF59";

struct Controls {
  UiNode& root;
  const std::string controls;  // the path of the MobileControls component's object
};

// A button at `anchor` (0,0 bottom-left, 1,0 bottom-right...) with `at` from there to the corner
// nearest the anchor, bound to its handlers; its face is the "Raycast Target" a finger meets.
UiNode& Button(const Controls& c, UiNode& scheme, const std::string& name, const char* caption,
               Vector2 anchor, Vector2 at, float size, const char* down, const char* up = "") {
  UiNode& button = scheme.Child(name).Place(anchor, at, {size, size});
  UiKit::Image(button, "Raycast Target", kFill, "", true).Fill();
  UiKit::Label(button, "Label", caption, UiKit::Type::Small, UiStyle::kText,
               engine::TextAnchor::MiddleCenter, true)
      .Fill(UiStyle::kGrid);
  button.Add(
      {{"type", "MobileControlsButton"}, {"_controls", c.controls}, {"_down", down}, {"_up", up}});
  return button;
}

Vector2 Right(float fromRight, float fromFloor) {
  return {-fromRight, fromFloor};
}
Vector2 Left(float fromLeft, float fromFloor) {
  return {fromLeft, fromFloor};
}
constexpr Vector2 kBottomLeft{0, 0};
constexpr Vector2 kBottomRight{1, 0};

UiNode& Scheme(UiNode& root, const char* name, bool shown) {
  UiNode& scheme = root.Child(name);
  scheme.Fill();
  if (!shown) scheme.Inactive();
  return scheme;
}

void Fire(const Controls& c, UiNode& scheme, float fromRight) {
  Button(c, scheme, "FireButton", "FIRE", kBottomRight, Right(fromRight, kFloor), kLarge,
         "OnFire1Down", "OnFire1Up");
}
void Aim(const Controls& c, UiNode& scheme, float fromRight) {
  Button(c, scheme, "AimButton", "AIM", kBottomRight, Right(fromRight, kFloor), kButton,
         "OnFire2Down", "OnFire2Up");
}
void StandUp(const Controls& c, UiNode& scheme) {
  Button(c, scheme, "StandUpButton", "EXIT", kBottomLeft,
         Left(kSide, kFloor + kButton + kStep + kButton + kStep), kButton, "OnStandUpVehicleDown");
}
// Forward and backward at the right thumb, left and right at the left one.
void Pedals(const Controls& c, UiNode& scheme, bool steer, const char* up, const char* down) {
  Button(c, scheme, "ForwardButton", up, kBottomRight, Right(kSide, kFloor + kButton + kStep),
         kButton, "OnMoveForwardDown", "OnMoveForwardUp");
  Button(c, scheme, "BackwardButton", down, kBottomRight, Right(kSide, kFloor), kButton,
         "OnMoveBackwardDown", "OnMoveBackwardUp");
  if (!steer) return;
  Button(c, scheme, "LeftButton", "LEFT", kBottomLeft, Left(kSide, kFloor), kButton,
         "OnMoveLeftDown", "OnMoveLeftUp");
  Button(c, scheme, "RightButton", "RIGHT", kBottomLeft, Left(kSide + kButton + kStep, kFloor),
         kButton, "OnMoveRightDown", "OnMoveRightUp");
}

// On foot: the stick bottom-left with sprint above it, fire bottom-right with aim, reload,
// grenade, jump and the weapon switch around it.
UiNode& OnFoot(const Controls& c, UiNode& root, Json& component) {
  UiNode& scheme = Scheme(root, "PlayerScheme", false);
  UiNode& stick =
      scheme.Child("Joystick").Place(kBottomLeft, Left(kSide, kFloor), {kStick, kStick});
  UiKit::Image(stick, "Raycast Target", kFill, "", true).Fill();
  UiNode& handle =
      UiKit::Image(stick, "Handle", kStickHandle).Place({0.5f, 0.5f}, {0, 0}, {kButton, kButton});
  stick.Add({{"type", "FixedJoystick"},
             {"_handleRange", 1},
             {"_deadZone", 0},
             {"_background", UiKit::Ref(stick)},
             {"_handle", UiKit::Ref(handle)}});
  component["_joystick"] = UiKit::Ref(stick);
  Button(c, scheme, "SprintButton", "RUN", kBottomLeft, Left(kSide, kFloor + kStick + kStep),
         kButton, "OnSprintDown", "OnSprintUp");

  // Two rows at the right thumb, the second clear of the minimap above them on a 20:9 screen.
  const float beside = kSide + kLarge + kStep;
  const float row2 = kFloor + kButton + kStep;
  const float column = kButton + kStep;
  Fire(c, scheme, kSide);
  Aim(c, scheme, beside);
  Button(c, scheme, "ReloadButton", "RELOAD", kBottomRight, Right(beside + column, kFloor), kButton,
         "OnReloadDown", "OnReloadUp");
  Button(c, scheme, "JumpButton", "JUMP", kBottomRight, Right(beside, row2), kButton, "OnJumpDown",
         "OnJumpUp");
  Button(c, scheme, "GrenadeButton", "GRENADE", kBottomRight, Right(beside + column, row2), kButton,
         "OnGrenadeDown", "OnGrenadeUp");
  Button(c, scheme, "ChangeWeaponButton", "SWAP", kBottomRight, Right(beside + 2 * column, row2),
         kButton, "OnChangeWeaponDown");
  return scheme;
}

}  // namespace

UiNode& BuildTouchControls(UiNode& canvas, Json& screen) {
  UiNode& root = canvas.Child("MobileControls");
  root.Fill();
  const Controls c{root, root.Path()};
  Json& component = root.Add({{"type", "MobileControls"}}).Component("MobileControls");
  screen["MobileControls"] = root.Path();

  UiNode& onFoot = OnFoot(c, root, component);

  UiNode& jeep = Scheme(root, "JeepScheme", false);
  Pedals(c, jeep, true, "GAS", "BACK");
  Button(c, jeep, "BrakeButton", "BRAKE", kBottomRight, Right(kSide + kButton + kStep, kFloor),
         kButton, "OnJumpDown", "OnJumpUp");
  StandUp(c, jeep);

  UiNode& rider = Scheme(root, "JeepPassengerScheme", false);
  Fire(c, rider, kSide);
  Aim(c, rider, kSide + kLarge + kStep);
  Button(c, rider, "ReloadButton", "RELOAD", kBottomRight,
         Right(kSide + kLarge + kStep, kFloor + kButton + kStep), kButton, "OnReloadDown",
         "OnReloadUp");
  StandUp(c, rider);

  UiNode& tank = Scheme(root, "TankScheme", false);
  Pedals(c, tank, true, "GAS", "BACK");
  Fire(c, tank, kSide + kButton + kStep);
  StandUp(c, tank);

  UiNode& pilot = Scheme(root, "HelicopterScheme", false);
  Pedals(c, pilot, false, "UP", "DOWN");
  Fire(c, pilot, kSide + kButton + kStep);
  Aim(c, pilot, kSide + kButton + kStep + kLarge + kStep);
  StandUp(c, pilot);

  UiNode& passenger = Scheme(root, "HelicopterPassengerScheme", false);
  Fire(c, passenger, kSide);
  Aim(c, passenger, kSide + kLarge + kStep);
  StandUp(c, passenger);

  // Shown while a vehicle is near enough to get in.
  UiNode& sitDown = Button(c, root, "SitDownButton", "ENTER", kBottomLeft,
                           Left(kSide + kStick + kStep, kFloor), kButton, "OnSitDownVehicleDown");
  sitDown.Inactive();

  // In every seat: pause at the top-left corner; a tap on the minimap opens the large map, so
  // that button is the minimap's frame, clear, with no label of its own.
  Button(c, root, "PauseButton", "PAUSE", {0, 1}, {UiStyle::kMargin, -UiStyle::kMargin}, kButton,
         "OnPauseDown");
  UiNode& map = Button(c, root, "MapButton", "", {1, 1}, {-UiStyle::kMargin, -UiStyle::kMargin},
                       kMiniMap, "OnMapDown");
  map.Get("Raycast Target").Component("UiImage")["_color"] = "#00000000";

  component["_playerScheme"] = UiKit::Ref(onFoot);
  component["_jeepScheme"] = UiKit::Ref(jeep);
  component["_jeepSchemePassanger"] = UiKit::Ref(rider);
  component["_tankScheme"] = UiKit::Ref(tank);
  component["_helicopterScheme"] = UiKit::Ref(pilot);
  component["_helicopterSchemePassanger"] = UiKit::Ref(passenger);
  component["_sitDownVehicle"] = UiKit::Ref(sitDown);
  return root;
}

}  // namespace uigen
