#pragma once

#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

// The one attachment model of a sniper: its silencer, which may be missing.
struct SilencerRenderers {
  FLAGFALL_REFLECT(SilencerRenderers, void, silencerRenderer)

  engine::Ref<engine::MeshRenderer> silencerRenderer;
};
