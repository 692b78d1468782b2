#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Color.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class Camera;
class GraphicsContext;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderDevice;
class RenderEnvironment;
class RenderTexture;
class Shader;
class SpriteRenderer;
class TerrainRenderer;
class TrailRenderer;
class World;
struct UiDrawData;

// Draws every enabled camera after LateUpdate, in depth order, then the interface on top.
// Components register themselves while enabled. With the None backend it keeps the lists
// (cameras still answer WorldToScreenPoint) and draws nothing.
class Renderer : public Subsystem {
 public:
  Renderer(World& world, const RenderingOptions& options);
  ~Renderer() override;

  RenderBackend backend() const { return _backend; }
  bool drawing() const { return _device != nullptr; }
  // The GL version and renderer, or "none".
  std::string description() const;

  const QualitySettings& quality() const { return _quality; }
  void SetQuality(const QualitySettings& quality);

  void SetGlobal(std::string_view name, const Color& value);

  struct FrameStats {
    int drawCalls = 0;
    int cameras = 0;  // those drawn: one wholly painted over by a later one or by an opaque
                      // interface panel is skipped
    std::int64_t triangles = 0;
    // The interface pass alone (also counted in the two above).
    int uiDrawCalls = 0;
    std::int64_t uiTriangles = 0;
    double submitSeconds = 0;  // building and sending the frame's commands
    double gpuSeconds = 0;     // waiting for the GPU and the display at the end of the frame
  };
  const FrameStats& stats() const { return _stats; }
  // Waits for the GPU at the end of every frame, so that gpuSeconds holds all its work; for
  // measurements only, since it keeps the CPU and the GPU from working side by side.
  void SetFinishFrames(bool on) { _finishFrames = on; }
  // Off, every object is a draw of its own (to compare with, or for a driver whose instancing
  // is broken); on by default: each run of one mesh and material is one instanced draw.
  void SetInstancing(bool on);
  // Whether swaps wait for the display (a window whose driver honours the swap interval).
  bool vsync() const;

  // The next Render keeps a copy of the finished frame; TakeScreenshot hands it over.
  void RequestScreenshot() { _screenshotRequested = true; }
  std::optional<Image> TakeScreenshot();
  // What a camera last drew into a render texture (empty before that or without GL).
  Image ReadPixels(const RenderTexture& texture);

  // Compiles at once with GL (for clear errors at load time); throws LoadError naming the file
  // and the compiler's log. Does nothing headless.
  void Prepare(const std::shared_ptr<const Shader>& shader);

  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return _cameras; }

  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(TrailRenderer& t);
  void Remove(TrailRenderer& t);
  void Add(SpriteRenderer& s);
  void Remove(SpriteRenderer& s);
  void Add(TerrainRenderer& t);
  void Remove(TerrainRenderer& t);
  void Add(RenderEnvironment& e);
  void Remove(RenderEnvironment& e);

  // Fills the list with the interface's draw data each frame; it is drawn last, over every
  // camera, in increasing sort order. Without one, the world's UiSystem's canvases are drawn.
  using UiSource = std::function<void(std::vector<const UiDrawData*>&)>;
  void SetUiSource(UiSource source) { _uiSource = std::move(source); }

  // Also publishes the main camera's view to the world, with or without a GPU.
  void Render() override;

 private:
  void PublishViewpoint();

  World& _world;
  RenderBackend _backend;
  QualitySettings _quality;
  std::unique_ptr<GraphicsContext> _context;
  std::unique_ptr<RenderDevice> _device;
  FrameStats _stats;
  bool _finishFrames = false;
  bool _screenshotRequested = false;
  std::optional<Image> _screenshot;

  std::vector<Camera*> _cameras;  // in the order they were enabled
  std::vector<Camera*> _sortedCameras;
  std::vector<Camera*> _drawnCameras;
  std::vector<Light*> _lights;
  std::vector<MeshRenderer*> _meshRenderers;
  std::vector<ParticleSystem*> _particleSystems;
  std::vector<TrailRenderer*> _trails;
  std::vector<SpriteRenderer*> _sprites;
  std::vector<TerrainRenderer*> _terrains;
  std::vector<RenderEnvironment*> _environments;
  UiSource _uiSource;
  std::vector<const UiDrawData*> _uiLayers;
};

}  // namespace engine
