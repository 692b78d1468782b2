#pragma once

namespace uigen {

class UiNode;

// The screens of the boot scene, each built under the screen manager's node; BootScene calls
// them in the order the manager registers them.
void BuildLoadingScreen(UiNode& manager);
void BuildMenuScreen(UiNode& manager);
void BuildSpawningScreen(UiNode& manager);
void BuildGameScreen(UiNode& manager);
void BuildResultScreen(UiNode& manager, bool win);

}  // namespace uigen
