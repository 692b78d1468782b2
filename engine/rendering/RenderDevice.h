#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/rendering/Frustum.h"
#include "engine/rendering/GlObject.h"
#include "engine/rendering/GpuProgram.h"
#include "engine/rendering/GpuResources.h"
#include "engine/rendering/Impostors.h"
#include "engine/rendering/MeshLods.h"
#include "engine/rendering/QualitySettings.h"

namespace engine {

class Camera;
class GraphicsContext;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class RenderEnvironment;
class RenderTexture;
class Shader;
class SpriteRenderer;
class Texture;
class TerrainRenderer;
class TrailRenderer;
struct UiDrawData;

// What one frame draws, as the Renderer keeps it.
struct RenderLists {
  const std::vector<Camera*>& cameras;  // already in drawing order
  const std::vector<Light*>& lights;
  const std::vector<MeshRenderer*>& meshRenderers;
  const std::vector<TerrainRenderer*>& terrains;
  const std::vector<ParticleSystem*>& particleSystems;
  const std::vector<TrailRenderer*>& trails;
  const std::vector<SpriteRenderer*>& sprites;
  const RenderEnvironment* environment;
  const std::vector<const UiDrawData*>& ui;  // in drawing order
  std::int64_t frame;                        // what the objects drawn are marked seen in
  std::size_t uiHidden = 0;  // the first canvas's commands that an opaque panel of it covers
};

// The GL side of the renderer: the drawing of one frame, with as few state changes, draw calls
// and triangles as it can: one instanced draw per mesh, sub-mesh and material; nothing outside
// the view or beyond the fog; the terrain in patches that grow coarser with distance; far
// scenery simplified, and far trees drawn as pictures of themselves. The GPU copies of what it
// draws are kept by GpuResources.
class RenderDevice {
 public:
  RenderDevice(GraphicsContext& context, std::filesystem::path shaderDir);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Throws LoadError naming the file and the compiler's log.
  void Prepare(const std::shared_ptr<const Shader>& shader);
  void SetGlobal(std::string_view name, const Color& value);
  void SetInstancing(bool on) { _instancing = on; }

  struct Stats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    // The interface pass alone (also counted in the two above).
    int uiDrawCalls = 0;
    std::int64_t uiTriangles = 0;
  };
  // Draws into the window's framebuffer of width x height pixels.
  Stats DrawFrame(const RenderLists& lists, const QualitySettings& quality, int width, int height);
  // The window's framebuffer, top row first.
  Image ReadScreen(int width, int height);
  Image ReadPixels(const RenderTexture& texture);

 private:
  struct DrawItem {
    const GpuProgram* program;
    const Material* material;
    GpuResources::GpuMesh* mesh;
    std::uint32_t first, count;
    std::uint32_t matrix;
    bool transparent;
    GLuint terrainLight;  // a terrain's light texture, for programs that read one
    float order;          // terrain patches: distance from the eye, nearest drawn first
  };
  struct Billboard {
    float centre[4];
    float right[4];
    float up[4];
    float color[4];
  };
  struct BillboardBatch {
    const Material* material;
    GLuint texture;
    std::uint32_t first, count;
  };
  struct FrameLights;

  void Sweep();

  void DrawCamera(const Camera& camera, const RenderLists& lists,
                  const GpuResources::Target* target, int targetWidth, int targetHeight);
  void SetFrameUniforms(const GpuProgram& p);
  void ApplyMaterial(const GpuProgram& p, const Material* material);
  void DrawSky(const RenderLists& lists);
  void DrawMeshes(const Camera& camera, const RenderLists& lists);
  void DrawBillboards(const Camera& camera, const RenderLists& lists);
  void DrawTrails(const Camera& camera, const RenderLists& lists);
  // Far copies of round, upright meshes are drawn as pictures of them (see Impostors): the
  // pictures asked for are made at the start of a frame, and until then the meshes stand in.
  bool AddImpostor(const MeshRenderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                   const Matrix4x4& model);
  void MakeImpostors();
  Impostors::Light ImpostorLight() const;
  void DrawImpostors();
  void DrawUi(const RenderLists& lists, int width, int height);
  void DrawPost(const GpuResources::Target& scene, bool toneMap, int width, int height);

  GpuResources _gpu;
  std::int64_t _frame = 0;
  Stats _stats;
  bool _instancing = true;

  MeshLods _lods;
  Impostors _impostors;
  GpuResources::Target _impostorTarget;
  struct ImpostorQuad {
    GLuint texture;
    Billboard quad;
  };
  std::vector<ImpostorQuad> _impostorQuads;
  std::vector<Billboard> _impostorData;
  GlBuffer _impostorBuffer;
  std::size_t _impostorCapacity = 0;
  std::vector<std::pair<std::string, Color>> _globals;

  GpuResources::Target _sceneTarget;
  GlVertexArray _emptyVao;
  GlBuffer _instanceBuffer;
  std::size_t _instanceCapacity = 0;
  GlVertexArray _billboardVao;
  GlBuffer _billboardQuad, _billboardBuffer;
  std::size_t _billboardCapacity = 0;
  GlVertexArray _streamVao;
  GlBuffer _streamVertices, _streamIndices;
  std::size_t _streamVertexCapacity = 0, _streamIndexCapacity = 0;

  // Per-camera values and scratch lists, kept between frames so steady frames allocate nothing.
  struct CameraState {
    Matrix4x4 view, proj, viewProj, invViewProj;
    float position[3];
    float right[3], up[3];
    Frustum frustum;
  } _cam;
  struct LightState {
    float sunDir[3] = {0, -1, 0}, sunColor[3] = {0, 0, 0}, ambient[3] = {0.3f, 0.3f, 0.3f};
    float pointPos[16] = {}, pointColor[12] = {};
    int pointCount = 0;
    float fog[4] = {0, 1, 0, 0}, fogColor[3] = {};
    float skyTop[3], skyHorizon[3], ground[3];
  } _lights;
  std::vector<DrawItem> _items;
  std::vector<Matrix4x4> _matrices;
  std::vector<float> _instanceData;
  std::vector<Billboard> _billboards;
  std::vector<BillboardBatch> _batches;
  std::vector<const SpriteRenderer*> _spriteOrder;
  std::vector<GpuResources::StreamVertex> _streamData;
  std::vector<std::uint32_t> _streamIndexData;
  std::vector<std::pair<float, const Light*>> _pointScratch;

  // The sky and light of a scene without a RenderEnvironment.
  std::unique_ptr<RenderEnvironment> _defaultEnvironment;
  std::shared_ptr<Material> _particleMaterial, _spriteMaterial, _trailMaterial;
};

}  // namespace engine
