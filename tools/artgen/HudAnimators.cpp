// The heads-up display's animated widgets: the flags bar and the ammunition pick-up note fold
// in and out on one bool each.
#include <string>

#include "ClipBuilder.h"
#include "ContentParts.h"
#include "ContentWriter.h"
#include "ControllerBuilder.h"

namespace engine {

namespace {

// Writes the four clips first, because the controller's states take the values those writes
// return. `parameter` is the name both the declaration and the transitions use, so one string
// keeps them in step.
void Widget(ContentWriter& out, const std::string& file, const std::string& parameter,
            float showTime) {
  // Only y differs, so the widget folds vertically and keeps its width.
  const Vector3 folded{1, 0, 1}, open{1, 1, 1};
  auto clip = [&](const std::string& name, const Vector3& from, const Vector3& to, float t) {
    return out.Json("animation/clips/" + file + "_" + name + ".clip.json",
                    ClipBuilder(t, false).Resize("", {{0, from}, {t, to}}).ToJson());
  };
  // The resting clips hold one scale at both keys, which gives Hidden and Shown a steady pose of
  // their own.
  const std::string hidden = clip("hidden", folded, folded, 0.1f);
  const std::string show = clip("show", folded, open, showTime);
  const std::string hide = clip("hide", open, folded, showTime);
  const std::string shown = clip("shown", open, open, 0.1f);
  ControllerBuilder c;
  // Show and Hide each lead to the other as well as to a resting state, so a bool cleared during
  // Show goes to Hide without waiting for Shown.
  c.Parameter(parameter, "bool")
      .Layer("Base Layer", 1)
      .State("Hidden", hidden, false)
      .State("Show", show, false)
      .State("Shown", shown, false)
      .State("Hide", hide, false)
      .When("Hidden", "Show", {{parameter, "true"}}, 0)
      .After("Show", "Shown", 0)
      .When("Shown", "Hide", {{parameter, "false"}}, 0)
      .When("Show", "Hide", {{parameter, "false"}}, 0)
      .After("Hide", "Hidden", 0)
      .When("Hide", "Show", {{parameter, "true"}}, 0);
  out.Json("animation/controllers/" + file + ".controller.json", c.ToJson());
}

}  // namespace

void BuildHudAnimators(ContentWriter& out) {
  Widget(out, "flags_bar", "Is Showing", 0.25f);
  Widget(out, "ammo_pickup_note", "Showing", 0.2f);
}

}  // namespace engine
