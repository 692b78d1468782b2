#pragma once

#include "Source/Scripts/UI/MobileControls.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "toolkit/UIElement.h"

// Where the player lays out the on-screen controls: over the shown scheme, a finger drags a
// control to a new place; smaller and larger resize the one last touched, swap puts the stick
// on the other side, reset brings back the scene's layout. Done saves it with the player's
// record and goes back to the touch settings.
class TouchLayoutEditor : public OrvessaStudio::UIElement,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler {
  FLAGFALL_REFLECT(TouchLayoutEditor, OrvessaStudio::UIElement, _controls, _smaller, _larger,
                   _swapSides, _reset, _done, _touchSettings)

 public:
  static constexpr float kScaleStep = 0.1f;

  void Start() override;
  void OnDestroy() override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void OnSmallerClick() { Resize(-kScaleStep); }
  void OnLargerClick() { Resize(kScaleStep); }
  void OnSwapSidesClick();
  void OnResetClick();
  void OnDoneClick();

  // The control a finger last picked, or null.
  engine::RectTransform* selected() const { return _selected.get(); }

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void Connect(bool add);
  void Resize(float step);
  void Apply();

  engine::Ref<MobileControls> _controls;
  engine::Ref<engine::Button> _smaller;
  engine::Ref<engine::Button> _larger;
  engine::Ref<engine::Button> _swapSides;
  engine::Ref<engine::Button> _reset;
  engine::Ref<engine::Button> _done;
  engine::Ref<OrvessaStudio::UIElement> _touchSettings;

  engine::Ref<engine::RectTransform> _selected;
  int _dragging = -1;      // the finger moving the selected control
  bool _wasActive = true;  // the controls' own state before editing
  bool _connected = false;
};
