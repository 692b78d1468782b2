#pragma once

#include "engine/core/Json.h"

namespace uigen {

using engine::Json;

class UiNode;

// The screens of the boot scene, each built under the screen manager's node; BootScene calls
// them in the order the manager registers them.
void BuildLoadingScreen(UiNode& manager);
void BuildMenuScreen(UiNode& manager);
void BuildSpawningScreen(UiNode& manager);
// The list of one kind's weapons on the spawning screen's canvas, hidden; returns its panel.
UiNode& BuildWeaponSelection(UiNode& canvas);
struct GameScreenParts {
  UiNode& settings;   // the settings panel, which the scene loader initialises
  UiNode& waypoints;  // the screen pointers' controller, which the scene loader publishes
};
GameScreenParts BuildGameScreen(UiNode& manager);
// The display's widgets and its map views with the pointers, on their canvases; both fill in
// the fields of the screen's component that name them.
void BuildHud(UiNode& canvas, Json& screen);
UiNode& BuildMapViews(UiNode& canvas, Json& screen);
// The on-screen controls of a phone, one scheme per seat; fills in the screen's field.
UiNode& BuildTouchControls(UiNode& canvas, Json& screen);
// The touch settings and the layout editor, on the panels' canvas; done goes back to
// `settings`.
void BuildTouchSettings(UiNode& canvas, const UiNode& settings, const UiNode& controls);
void BuildResultScreen(UiNode& manager, bool win);
// The settings panel on a screen's canvas; cancel and apply go back to `pause`.
UiNode& BuildSettingsPanel(UiNode& canvas, const UiNode& pause);

}  // namespace uigen
