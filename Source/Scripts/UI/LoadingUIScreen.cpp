/*
 * Fills the bar from a coroutine that Open starts and that ends when the bar is full or Close
 * stops it. _filling holds the handle only while a fill is under way, so it is cleared on both of
 * those paths.
 */
#include "Source/Scripts/UI/LoadingUIScreen.h"

#include "Source/Scripts/UI/Required.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"

void LoadingUIScreen::Open() {
  UIScreen::Open();
  Required(_loadingSlider, *this, "_loadingSlider").SetValue(kStartValue);
  const int mapId = Velmor::Bootstrap::Require(world()).GameData()->MapId;
  // A map id outside the list of names gives an empty title rather than a read past its end.
  if (engine::Text* text = _text.get())
    text->SetText(mapId >= 0 && static_cast<std::size_t>(mapId) < _namesEng.size()
                      ? _namesEng[static_cast<std::size_t>(mapId)]
                      : std::string());
  // A fill left from an earlier Open would otherwise run beside the new one and step the same bar.
  if (_filling) StopCoroutine(_filling);
  _filling = StartCoroutine(Fill());
}

void LoadingUIScreen::Close() {
  if (_filling) StopCoroutine(_filling);
  _filling = {};
  UIScreen::Close();
}

engine::Routine LoadingUIScreen::Fill() {
  const engine::Slider& slider = Required(_loadingSlider, *this, "_loadingSlider");
  // Once the bar can grow no more, the steps would change nothing.
  do {
    co_await engine::WaitForNextFrame{};
    Step();
  } while (slider.value() < kFull && slider.value() < slider.maxValue());
  _filling = {};
}

void LoadingUIScreen::Step() {
  engine::Slider& slider = Required(_loadingSlider, *this, "_loadingSlider");
  // The bar waits while it is inactive. The upper bound of Range is exclusive, hence the + 1. From
  // 5, steps of 64 pass 100 on the second step and steps of 15 on the seventh.
  if (slider.gameObject().activeInHierarchy() && slider.value() < kFull)
    slider.SetValue(slider.value() +
                    static_cast<float>(world().random().Range(kMinStep, kMaxStep + 1)));
  if (engine::Text* percent = _loadingPercent.get())
    percent->SetText(std::to_string(static_cast<int>(slider.value())) + "%");
}
