#pragma once

#include "engine/scene/Subsystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

// Stands in for the renderer: gathers the canvases' draw data at the end of every frame, as
// drawing a picture does (a headless world lays nothing out by itself).
class UiDrawing : public engine::Subsystem {
 public:
  explicit UiDrawing(engine::UiSystem& ui) : _ui(ui) {}
  void Render() override { _ui.CollectDrawData(_layers); }

 private:
  engine::UiSystem& _ui;
  std::vector<const engine::UiDrawData*> _layers;
};

// A headless world with the UI installed, drawn each frame, and one canvas of 800 x 600
// pixels, one canvas unit per pixel, so rectangles read as plain pixel numbers.
struct UiScene {
  // Owns everything the pointers below refer to; they are borrowed and go stale if their object is
  // destroyed, as the canvas is when a scene load replaces it.
  TestWorld world;
  engine::UiSystem* ui = nullptr;
  engine::EventSystem* events = nullptr;
  engine::Canvas* canvas = nullptr;

  UiScene() {
    engine::InstallUi(*world);
    ui = world->GetSubsystem<engine::UiSystem>();
    events = world->GetSubsystem<engine::EventSystem>();
    world->AddSubsystem<UiDrawing>(*ui);
    world->screen().width = 800;
    world->screen().height = 600;
    canvas = &MakeCanvas("Canvas", 0);
  }

  engine::Canvas& MakeCanvas(std::string name, int sortOrder) {
    engine::GameObject& object = world->CreateGameObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    auto& c = object.AddComponent<engine::Canvas>();
    // With scaling off, one unit stays one pixel whatever the screen size.
    c.SetScaleWithScreenSize(false);
    c.SetSortOrder(sortOrder);
    return c;
  }

  // A rectangle anchored at the parent's bottom-left corner: min corner and size in units.
  engine::RectTransform& Rect(std::string name, engine::Vector2 min, engine::Vector2 size,
                              engine::Component* parent = nullptr) {
    // Any component can name the parent, since only its transform is used.
    engine::Transform* p = parent ? &parent->transform() : &canvas->transform();
    engine::GameObject& object = world->CreateGameObject(std::move(name), p);
    auto& rt = object.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(min);
    rt.SetSizeDelta(size);
    return rt;
  }

  engine::UiImage& Image(std::string name, engine::Vector2 min, engine::Vector2 size,
                         engine::Component* parent = nullptr) {
    return Rect(std::move(name), min, size, parent).gameObject().AddComponent<engine::UiImage>();
  }

  // Presses, moves while held, then releases. Equal points make a plain click, different ones a
  // drag.
  void Tap(engine::Vector2 down, engine::Vector2 up, int pointer = 0) {
    events->InjectPointer(pointer, down, true);
    events->InjectPointer(pointer, up, true);
    events->InjectPointer(pointer, up, false);
  }

  // Front to back, as RaycastAll returns the hits.
  std::vector<std::string> NamesUnder(engine::Vector2 point) {
    std::vector<std::string> names;
    for (const auto& hit : ui->RaycastAll(point))
      names.push_back(hit.gameObject->name());
    return names;
  }
};
