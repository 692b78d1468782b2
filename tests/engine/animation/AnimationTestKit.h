#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IAnimatableColor.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

// What the state behaviours of one animator saw, kept on the animator's object.
class Journal : public engine::Component {
  FLAGFALL_REFLECT(Journal, engine::Component)

 public:
  std::vector<std::string> lines;
};

// Writes "<label> <callback> <state> #<calls of this instance>" to the animator's journal.
class JournalBehaviour : public engine::StateMachineBehaviour {
  FLAGFALL_REFLECT(JournalBehaviour, engine::StateMachineBehaviour, label)

 public:
  std::string label;
  int calls = 0;

  void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int) override {
    Write(a, "enter", s);
  }
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s, int) override {
    Write(a, "exit", s);
  }

 private:
  void Write(engine::Animator& a, const char* what, const engine::AnimatorStateInfo& s) {
    ++calls;
    if (auto* journal = a.GetComponent<Journal>())
      journal->lines.push_back(label + " " + what + " " + std::string(s.name()) + " #" +
                               std::to_string(calls));
  }
};

// A stand-in for a renderer or UI image whose colour clips drive.
class ColorProbe : public engine::Component, public engine::IAnimatableColor {
  FLAGFALL_REFLECT(ColorProbe, engine::Component, color)

 public:
  engine::Color color = engine::Color::white();
  engine::Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const engine::Color& c) override { color = c; }
};

// A headless world with the animation module and the test classes installed.
class AnimationWorld : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.125f;  // exact in binary, so frame sums hit key times

  AnimationWorld() {
    engine::InstallAnimation(*w);
    w->types().Register<Journal>();
    w->types().Register<ColorProbe>();
    w->GetSubsystem<engine::AnimationSystem>()->behaviours().Register<JournalBehaviour>();
  }

  engine::AnimationSystem& system() { return *w->GetSubsystem<engine::AnimationSystem>(); }

  engine::AssetRef<engine::AnimatorController> Controller(const std::string& path) {
    return {path, w->assets().Load<engine::AnimatorController>(path)};
  }

  // An object with a journal and an animator playing the controller at `path`.
  engine::Animator& Rig(const std::string& path, const char* name = "Rig") {
    engine::GameObject& object = w->CreateGameObject(name);
    object.AddComponent<Journal>();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(Controller(path));
    return animator;
  }

  void Frames(int n) { w.Frames(n, kStep); }

  TestWorld w;
};
