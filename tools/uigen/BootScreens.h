#pragma once

namespace uigen {

class UiNode;

// The screens of the boot scene, each built under the screen manager's node; BootScene calls
// them in the order the manager registers them.
void BuildLoadingScreen(UiNode& manager);
void BuildMenuScreen(UiNode& manager);
void BuildSpawningScreen(UiNode& manager);
// Returns the settings panel, which the scene loader initialises.
UiNode& BuildGameScreen(UiNode& manager);
void BuildResultScreen(UiNode& manager, bool win);
// The settings panel on a screen's canvas; cancel and apply go back to `pause`.
UiNode& BuildSettingsPanel(UiNode& canvas, const UiNode& pause);

}  // namespace uigen
