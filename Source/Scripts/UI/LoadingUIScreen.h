#pragma once

#include <string>
#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/UIScreen.h"

// The screen of the Loading state: the name of the map being loaded and a bar that fills in
// random steps while the map scene loads. The bar shows no real progress.
class LoadingUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(LoadingUIScreen, Velmor::UIScreen, _image, _text, _previews, _namesRu, _namesEng,
                   _namesTr, _loadingSlider, _loadingPercent)

 public:
  static constexpr float kStartValue = 5;
  static constexpr float kFull = 100;
  // The bar's step each frame, both ends included.
  static constexpr int kMinStep = 15;
  static constexpr int kMaxStep = 64;

  void Open() override;
  void Close() override;

 private:
  // Once a frame while the screen is open, until the bar is full.
  engine::Routine Fill();
  void Step();

  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Text> _text;
  std::vector<engine::AssetRef<engine::Sprite>> _previews;
  std::vector<std::string> _namesRu;
  // By map id; entry 0 is never shown.
  std::vector<std::string> _namesEng;
  std::vector<std::string> _namesTr;
  engine::Ref<engine::Slider> _loadingSlider;
  engine::Ref<engine::Text> _loadingPercent;
  engine::RoutineHandle _filling;
};
