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
};

// The GL side of the renderer: GPU copies of meshes, textures, shaders and targets (made on
// first use, dropped when their asset dies), and the drawing of one frame with as few state
// changes and draw calls as it can: one instanced draw per mesh, sub-mesh and material.
class RenderDevice {
 public:
  // The vertex layout of meshes and trails.
  struct StreamVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
  };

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
  };
  // Draws into the window's framebuffer of width x height pixels.
  Stats DrawFrame(const RenderLists& lists, const QualitySettings& quality, int width, int height);
  // The window's framebuffer, top row first.
  Image ReadScreen(int width, int height);
  Image ReadPixels(const RenderTexture& texture);

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GlVertexArray vao;
    GlBuffer vertices, indices;
    std::uint32_t version = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GlTexture texture;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
  };
  struct Target {
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0, height = 0;
    bool hdr = false;
    std::weak_ptr<const RenderTexture> owner;
  };
  struct DrawItem {
    const GpuProgram* program;
    const Material* material;
    GpuMesh* mesh;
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

  GpuProgram& ProgramFor(const std::shared_ptr<const Shader>& shader);
  // `name`.vert and `name`.frag, or the vertex stage of another.
  GpuProgram& BuiltIn(const char* name, const char* vertexName = nullptr);
  GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  GLuint UiTexture(const Image* image, std::uint64_t version);
  Target& TargetFor(const std::shared_ptr<RenderTexture>& texture);
  void EnsureTarget(Target& target, int width, int height, bool hdr);
  void Sweep();

  void DrawCamera(const Camera& camera, const RenderLists& lists, const Target* target,
                  int targetWidth, int targetHeight);
  void SetFrameUniforms(const GpuProgram& p);
  void ApplyMaterial(const GpuProgram& p, const Material* material);
  void DrawSky(const RenderLists& lists);
  void DrawMeshes(const Camera& camera, const RenderLists& lists);
  void DrawBillboards(const Camera& camera, const RenderLists& lists);
  void DrawTrails(const Camera& camera, const RenderLists& lists);
  void DrawUi(const RenderLists& lists, int width, int height);
  void DrawPost(const Target& scene, bool toneMap, int width, int height);

  GraphicsContext& _context;
  std::filesystem::path _shaderDir;
  std::int64_t _frame = 0;
  Stats _stats;
  bool _instancing = true;

  std::unordered_map<const Shader*, GpuProgram> _programs;
  std::unordered_map<std::string, std::shared_ptr<const Shader>> _builtInShaders;
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  MeshLods _lods;
  std::unordered_map<const Texture*, GpuTexture> _textures;
  std::unordered_map<const Image*, GpuTexture> _uiTextures;
  std::unordered_map<const RenderTexture*, Target> _targets;
  std::vector<std::pair<std::string, Color>> _globals;

  Target _sceneTarget;
  GlTexture _white;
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
  std::vector<StreamVertex> _streamData;
  std::vector<StreamVertex> _meshUpload;
  std::vector<std::uint32_t> _streamIndexData;
  std::vector<std::pair<float, const Light*>> _pointScratch;

  // The sky and light of a scene without a RenderEnvironment.
  std::unique_ptr<RenderEnvironment> _defaultEnvironment;
  std::shared_ptr<Material> _particleMaterial, _spriteMaterial, _trailMaterial;
};

}  // namespace engine
