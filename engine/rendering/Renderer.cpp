#include "engine/rendering/Renderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GraphicsContext.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderDevice.h"
#include "engine/rendering/RenderEnvironment.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawData.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// A camera that clears colour over the whole screen hides everything drawn there before it.
bool CoversScreen(const Camera& c) {
  const bool clearsColour =
      c.clearFlags == CameraClearFlags::Skybox || c.clearFlags == CameraClearFlags::SolidColor;
  return clearsColour && !c.targetTexture() && c.rect.x <= 0 && c.rect.y <= 0 &&
         c.rect.x + c.rect.z >= 1 && c.rect.y + c.rect.w >= 1;
}

// Whether the two triangles from `index` of a canvas's indices are an opaque, untextured
// rectangle over the whole width x height screen. An untextured command is plain white
// tinted by its vertices' colours, so its alpha is theirs.
bool PaintsScreen(const UiDrawData& ui, std::size_t index, int width, int height) {
  float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
  for (std::size_t i = index; i < index + 6; ++i) {
    if (ui.indices[i] >= ui.vertices.size()) return false;
    const UiVertex& v = ui.vertices[ui.indices[i]];
    if (v.color.a != 255) return false;
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  if (left > 0 || bottom > 0 || right < float(width) || top < float(height)) return false;
  // Every corner a corner of the rectangle, and each triangle leaving out the corner opposite
  // the one the other leaves out: then the two fill it, whichever diagonal they share.
  int missing[2];
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (std::size_t i = index + 3 * t; i < index + 3 * t + 3; ++i) {
      const UiVertex& v = ui.vertices[ui.indices[i]];
      const bool atLeft = v.x == left, atBottom = v.y == bottom;
      if ((!atLeft && v.x != right) || (!atBottom && v.y != top)) return false;
      seen |= 1 << ((atLeft ? 0 : 1) + (atBottom ? 0 : 2));
    }
    if (std::popcount(unsigned(seen)) != 3) return false;
    missing[t] = std::countr_zero(unsigned(~seen & 15));
  }
  return (missing[0] ^ missing[1]) == 3;
}

// The last command of a canvas that paints the whole screen opaquely (a full-screen
// advertisement, an opaque menu), if any.
std::optional<std::size_t> ScreenCover(const UiDrawData& ui, int width, int height) {
  for (std::size_t c = ui.commands.size(); c-- > 0;) {
    const UiDrawCommand& cmd = ui.commands[c];
    if (cmd.texture || cmd.clipped || cmd.firstIndex + cmd.indexCount > ui.indices.size()) continue;
    for (std::size_t i = cmd.firstIndex; i + 6 <= cmd.firstIndex + cmd.indexCount; i += 6)
      if (PaintsScreen(ui, i, width, height)) return c;
  }
  return std::nullopt;
}

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RemoveFrom(std::vector<T*>& list, T& item) {
  // Order matters for cameras (creation order breaks depth ties), so erase, not swap.
  std::erase(list, &item);
}

}  // namespace

Renderer::Renderer(World& world, const RenderingOptions& options)
    : _world(world), _backend(options.backend), _quality(options.quality) {
  // A battle's tracers come and go by the hundred; the list is not grown while they fly.
  _trails.reserve(256);
  if (_backend == RenderBackend::None) return;
  _context = std::make_unique<GraphicsContext>(
      _backend == RenderBackend::Offscreen, options.width, options.height,
      options.vsync && _quality.vSyncCount > 0, options.title, options.gles);
  _device = std::make_unique<RenderDevice>(*_context, options.shaderDir);
  if (const auto dpi = _context->DisplayDpi()) world.screen().dpi = *dpi;
  world.log().Info("Rendering with {}{}", _context->description(),
                   _context->vsync() ? ", frames paced by the display" : "");
}

Renderer::~Renderer() {
  // GL objects go while the context is still current.
  _device.reset();
  _context.reset();
}

std::string Renderer::description() const {
  return _context ? _context->description() : std::string("none");
}

void Renderer::SetQuality(const QualitySettings& quality) {
  _quality = quality;
  _quality.renderScale = std::clamp(_quality.renderScale, 0.1f, 2.0f);
  if (_context) _context->SetVSync(_quality.vSyncCount > 0);
}

void Renderer::SetInstancing(bool on) {
  if (_device) _device->SetInstancing(on);
}

bool Renderer::vsync() const {
  return _context && _context->vsync();
}

void Renderer::SetGlobal(std::string_view name, const Color& value) {
  if (_device) _device->SetGlobal(name, value);
}

std::optional<Image> Renderer::TakeScreenshot() {
  std::optional<Image> shot = std::move(_screenshot);
  _screenshot.reset();
  return shot;
}

Image Renderer::ReadPixels(const RenderTexture& texture) {
  return _device ? _device->ReadPixels(texture) : Image{};
}

void Renderer::Prepare(const std::shared_ptr<const Shader>& shader) {
  if (_device) _device->Prepare(shader);
}

Camera* Renderer::mainCamera() const {
  for (Camera* c : _cameras)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Renderer::Add(Camera& c) {
  AddOnce(_cameras, c);
}
void Renderer::Remove(Camera& c) {
  RemoveFrom(_cameras, c);
}
void Renderer::Add(Light& l) {
  AddOnce(_lights, l);
}
void Renderer::Remove(Light& l) {
  RemoveFrom(_lights, l);
}
// A battle's soldiers and bullets bring and take their meshes by the dozen. The device sorts
// what it draws, so the list's order does not matter: one leaving swaps the last into its place.
void Renderer::Add(MeshRenderer& r) {
  if (r._listed != MeshRenderer::kUnlisted) return;
  r._listed = _meshRenderers.size();
  _meshRenderers.push_back(&r);
}
void Renderer::Remove(MeshRenderer& r) {
  if (r._listed == MeshRenderer::kUnlisted) return;
  MeshRenderer* last = _meshRenderers.back();
  _meshRenderers[r._listed] = last;
  last->_listed = r._listed;
  _meshRenderers.pop_back();
  r._listed = MeshRenderer::kUnlisted;
}
void Renderer::Add(ParticleSystem& p) {
  AddOnce(_particleSystems, p);
}
void Renderer::Remove(ParticleSystem& p) {
  RemoveFrom(_particleSystems, p);
}
void Renderer::Add(TrailRenderer& t) {
  AddOnce(_trails, t);
}
void Renderer::Remove(TrailRenderer& t) {
  RemoveFrom(_trails, t);
}
void Renderer::Add(SpriteRenderer& s) {
  AddOnce(_sprites, s);
}
void Renderer::Remove(SpriteRenderer& s) {
  RemoveFrom(_sprites, s);
}
void Renderer::Add(TerrainRenderer& t) {
  AddOnce(_terrains, t);
}
void Renderer::Remove(TerrainRenderer& t) {
  RemoveFrom(_terrains, t);
}
void Renderer::Add(RenderEnvironment& e) {
  AddOnce(_environments, e);
}
void Renderer::Remove(RenderEnvironment& e) {
  RemoveFrom(_environments, e);
}

void Renderer::PublishViewpoint() {
  Viewpoint& view = _world.viewpoint();
  const Camera* camera = mainCamera();
  view.valid = camera && !camera->orthographic;
  if (!view.valid) return;
  const Transform& t = camera->transform();
  view.position = t.position();
  view.forward = t.forward();
  view.tanHalfFieldOfView = std::tan(Mathf::Deg2Rad * camera->fieldOfView * 0.5f);
}

void Renderer::Render() {
  PublishViewpoint();
  if (!_device) return;
  int width = 0, height = 0;
  _context->DrawableSize(width, height);
  width = std::max(width, 1);
  height = std::max(height, 1);
  _world.screen().width = width;
  _world.screen().height = height;

  // Render-texture cameras first (their pictures may be shown by later ones), then by depth;
  // insertion sort keeps creation order among equals and allocates nothing.
  auto before = [](const Camera* a, const Camera* b) {
    const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  };
  // Sorted in a copy: the list itself keeps creation order, which picks the main camera in
  // every run alike, drawn or not.
  _sortedCameras.assign(_cameras.begin(), _cameras.end());
  for (std::size_t i = 1; i < _sortedCameras.size(); ++i)
    for (std::size_t j = i; j > 0 && before(_sortedCameras[j], _sortedCameras[j - 1]); --j)
      std::swap(_sortedCameras[j], _sortedCameras[j - 1]);
  // What the last screen-covering camera paints over needs no drawing (a benchmark's or a
  // cut-scene's camera over the player's).
  std::size_t firstOnScreen = 0;
  for (std::size_t i = 0; i < _sortedCameras.size(); ++i)
    if (CoversScreen(*_sortedCameras[i])) firstOnScreen = i;
  _drawnCameras.clear();
  for (std::size_t i = 0; i < _sortedCameras.size(); ++i)
    if (i >= firstOnScreen || _sortedCameras[i]->targetTexture())
      _drawnCameras.push_back(_sortedCameras[i]);

  _uiLayers.clear();
  if (_uiSource) {
    _uiSource(_uiLayers);
  } else if (auto* ui = _world.GetSubsystem<UiSystem>()) {
    ui->CollectDrawData(_uiLayers);
  }
  // Stable, so canvases of equal sort order keep the order they came in.
  for (std::size_t i = 1; i < _uiLayers.size(); ++i)
    for (std::size_t j = i; j > 0 && _uiLayers[j]->sortOrder < _uiLayers[j - 1]->sortOrder; --j)
      std::swap(_uiLayers[j], _uiLayers[j - 1]);
  // An opaque panel over the whole screen hides the cameras drawing there and whatever of the
  // interface lies under it: on a phone an advertisement would otherwise cost a whole frame of
  // the world behind it.
  std::size_t uiHidden = 0;
  for (std::size_t i = _uiLayers.size(); i-- > 0;)
    if (const auto cover = ScreenCover(*_uiLayers[i], width, height)) {
      _uiLayers.erase(_uiLayers.begin(), _uiLayers.begin() + static_cast<std::ptrdiff_t>(i));
      uiHidden = *cover;
      std::erase_if(_drawnCameras, [](const Camera* c) { return !c->targetTexture(); });
      break;
    }

  const auto start = Clock::now();
  const RenderLists lists{_drawnCameras,    _lights,
                          _meshRenderers,   _terrains,
                          _particleSystems, _trails,
                          _sprites,         _environments.empty() ? nullptr : _environments.front(),
                          _uiLayers,        _world.time().frameCount,
                          uiHidden};
  const auto stats = _device->DrawFrame(lists, _quality, width, height);
  _stats.drawCalls = stats.drawCalls;
  _stats.triangles = stats.triangles;
  _stats.uiDrawCalls = stats.uiDrawCalls;
  _stats.uiTriangles = stats.uiTriangles;
  _stats.cameras = static_cast<int>(_drawnCameras.size());
  if (_screenshotRequested) {
    _screenshot = _device->ReadScreen(width, height);
    _screenshotRequested = false;
  }
  const auto submitted = Clock::now();
  if (_finishFrames) _context->Finish();
  _context->Swap();
  _stats.submitSeconds = Seconds(start, submitted);
  _stats.gpuSeconds = Seconds(submitted, Clock::now());
}

}  // namespace engine
