#pragma once

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

// The attachment models of a gun with four scope slots: each scope's model, lens and reticle,
// the iron sights and the silencer. Any of them may be missing.
struct ScopeRenderers {
  FLAGFALL_REFLECT(ScopeRenderers, void, scope1Renderer, scope2Renderer, scope3Renderer,
                   scope4Renderer, ironSightsRenderer, silencerRenderer, scope1RenderMesh,
                   scope2RenderMesh, scope3RenderMesh, scope4RenderMesh, scope1SpriteRenderer,
                   scope2SpriteRenderer, scope3SpriteRenderer, scope4SpriteRenderer)

  engine::Ref<engine::MeshRenderer> scope1Renderer;
  engine::Ref<engine::MeshRenderer> scope2Renderer;
  engine::Ref<engine::MeshRenderer> scope3Renderer;
  engine::Ref<engine::MeshRenderer> scope4Renderer;
  engine::Ref<engine::MeshRenderer> ironSightsRenderer;
  engine::Ref<engine::MeshRenderer> silencerRenderer;
  engine::Ref<engine::GameObject> scope1RenderMesh;
  engine::Ref<engine::GameObject> scope2RenderMesh;
  engine::Ref<engine::GameObject> scope3RenderMesh;
  engine::Ref<engine::GameObject> scope4RenderMesh;
  engine::Ref<engine::SpriteRenderer> scope1SpriteRenderer;
  engine::Ref<engine::SpriteRenderer> scope2SpriteRenderer;
  engine::Ref<engine::SpriteRenderer> scope3SpriteRenderer;
  engine::Ref<engine::SpriteRenderer> scope4SpriteRenderer;
};
