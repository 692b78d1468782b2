/*
 * Supplies the components that the scene tests attach, load from files and copy. Recorder and its
 * subclasses append each callback to one shared Journal, so a test can compare the order across
 * objects. The others count updates or hold reflected fields, and RegisterTestTypes makes them all
 * known to a world.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

// What the recording behaviours saw, in order: "label.Callback".
inline std::vector<std::string>& Journal() {
  // One list for the whole program, kept until it exits. Entries pile up over worlds and tests
  // unless a test clears them.
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public engine::Behaviour {
  // Listing label makes it a field that scene files can set, as in "label": "keep", which then
  // records keep.OnDestroy.
  FLAGFALL_REFLECT(Recorder, engine::Behaviour, label)

 public:
  std::string label = "r";

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 protected:
  void Note(const char* what) { Journal().push_back(label + "." + what); }
};

class EarlyRecorder : public Recorder {
  FLAGFALL_REFLECT(EarlyRecorder, Recorder)

 public:
  // The only difference from Recorder, so a journal with both kinds shows what this number does to
  // the order.
  static constexpr int kExecutionOrder = -100;
};

class LateRecorder : public Recorder {
  FLAGFALL_REFLECT(LateRecorder, Recorder)

 public:
  static constexpr int kExecutionOrder = 500;
};

// Activates another object from its OnEnable: an activation inside an activation.
class Activator : public Recorder {
  FLAGFALL_REFLECT(Activator, Recorder)

 public:
  // Not in the reflected list, so a test has to set it in code.
  engine::Ref<engine::GameObject> target;

  void OnEnable() override {
    // Records its own OnEnable first, so it stands in the journal before anything the target adds.
    Recorder::OnEnable();
    if (engine::GameObject* t = target.get()) t->SetActive(true);
  }
};

// Overrides nothing per frame: must cost nothing per frame.
class Idle : public engine::Behaviour {
  FLAGFALL_REFLECT(Idle, engine::Behaviour, value)

 public:
  int value = 0;
};

// Counts its updates; can be told to destroy another object from Update.
class Counter : public engine::Behaviour {
  FLAGFALL_REFLECT(Counter, engine::Behaviour, step)

 public:
  int step = 1;
  int updates = 0;
  int fixedUpdates = 0;
  // Must point to a living object when Update runs. It is cleared after use, so the request is
  // carried out once.
  engine::GameObject* destroyInUpdate = nullptr;
  bool immediate = false;

  void Update() override {
    // Adds step and not 1: with a step of 5, two updates give 10.
    updates += step;
    if (destroyInUpdate) {
      if (immediate)
        world().DestroyImmediate(*destroyInUpdate);
      else
        world().Destroy(*destroyInUpdate);
      destroyInUpdate = nullptr;
    }
  }
  void FixedUpdate() override { ++fixedUpdates; }
};

// Overrides Update privately, as game classes may.
class PrivateUpdater : public engine::Behaviour {
  FLAGFALL_REFLECT(PrivateUpdater, engine::Behaviour)

 public:
  int updates = 0;

 private:
  // The engine calls it through the virtual function of the base class, so being private here does
  // not hide it.
  void Update() override { ++updates; }
};

// Holds references of every kind, for files and copies.
struct Settings {
  int level = 1;
  std::string title = "t";
  engine::Ref<engine::GameObject> marker;
  // The base is void because this is a plain record, not a component. Listing marker lets
  // references inside it be loaded and remapped.
  FLAGFALL_REFLECT(Settings, void, level, title, marker)
};

class Holder : public engine::Behaviour {
  FLAGFALL_REFLECT(Holder, engine::Behaviour, target, counter, others, settings, speed, offset,
                   tint)

 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<Counter> counter;
  std::vector<engine::Ref<engine::GameObject>> others;
  Settings settings;
  float speed = 1.5f;
  engine::Vector3 offset;
  engine::Color tint = engine::Color{1, 1, 1, 1};
};

// Call this before loading a scene that names these types, as an unknown component name makes the
// load fail.
inline void RegisterTestTypes(engine::World& world) {
  auto& types = world.types();
  types.Register<Recorder>();
  types.Register<EarlyRecorder>();
  types.Register<LateRecorder>();
  types.Register<Activator>();
  types.Register<Idle>();
  types.Register<Counter>();
  types.Register<Holder>();
  types.Register<PrivateUpdater>();
}
