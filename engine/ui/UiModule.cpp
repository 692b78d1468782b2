/*
 * Wires UI support into one world in three steps: component classes go into its type registry,
 * load functions into its asset store, and the subsystems are added last. Everything is kept by
 * the world passed in, so each world that shows UI needs its own call.
 */
#include "engine/ui/UiModule.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FixedJoystick.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void InstallUi(World& world) {
  TypeRegistry& types = world.types();
  types.Register<RectTransform>();
  types.Register<Canvas>();
  types.Register<CanvasGroup>();
  types.Register<RectMask2D>();
  types.Register<UiImage>();
  types.Register<Text>();
  types.Register<Button>();
  types.Register<Toggle>();
  types.Register<ToggleGroup>();
  types.Register<Slider>();
  types.Register<HorizontalLayoutGroup>();
  types.Register<VerticalLayoutGroup>();
  types.Register<GridLayoutGroup>();
  types.Register<Joystick>();
  types.Register<FixedJoystick>();

  world.assets().SetLoader<Sprite>(&Sprite::Load);
  world.assets().SetLoader<Font>(&Font::Load);

  // A world that already has a UiSystem gets no second pair. The EventSystem is built on the
  // UiSystem, so that one must come first.
  if (!world.GetSubsystem<UiSystem>()) {
    UiSystem& ui = world.AddSubsystem<UiSystem>(world);
    world.AddSubsystem<EventSystem>(ui);
  }
}

}  // namespace engine
