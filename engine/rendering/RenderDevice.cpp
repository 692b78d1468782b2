#include "engine/rendering/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/rendering/Camera.h"
#include "engine/rendering/GraphicsContext.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderEnvironment.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TerrainRenderer.h"
#include "engine/rendering/Texture.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/UiDrawData.h"

namespace engine {

namespace {

constexpr int kMaxPointLights = 4;
// How far a far mesh's simplified surface may stray, per metre of distance from the eye: about
// two and a half pixels of a 720-line screen drawn at the default 0.6 render scale, with a 60
// degree field of view, and less for the fog over it.
constexpr float kLodErrorPerMetre = 1.0f / 150;
constexpr std::int64_t kUnusedFrames = 300;  // interface pictures not drawn this long are freed

void Copy3(float* out, const Vector3& v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void Copy3(float* out, const Color& c, float scale = 1) {
  out[0] = c.r * scale;
  out[1] = c.g * scale;
  out[2] = c.b * scale;
}
void Copy4(float* out, const Vector3& v, float w) {
  Copy3(out, v);
  out[3] = w;
}
void Copy4(float* out, const Color& c) {
  Copy3(out, c);
  out[3] = c.a;
}

void SetVertexLayout() {
  constexpr GLsizei stride = sizeof(RenderDevice::StreamVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));
}

// Four vec4 instance attributes from `offset` in the bound array buffer.
void SetInstanceLayout(std::size_t offset) {
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64,
                          reinterpret_cast<void*>(offset + 16 * i));
    glVertexAttribDivisor(4 + i, 1);
  }
}

// Grows a GL buffer to at least `bytes` (doubling), then replaces its contents.
void Upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data,
            std::size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

Image ReadFramebuffer(int width, int height) {
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows go bottom-up; images go top-down.
  std::vector<std::uint8_t> flipped(pixels.size());
  const std::size_t row = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[std::size_t(y) * row], &pixels[std::size_t(height - 1 - y) * row], row);
  return Image::FromRgba(width, height, std::move(flipped));
}

}  // namespace

RenderDevice::RenderDevice(GraphicsContext& context, std::filesystem::path shaderDir)
    : _context(context), _shaderDir(std::move(shaderDir)) {
  GLuint id;
  glGenTextures(1, &id);
  _white = GlTexture(id);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  auto vao = [] {
    GLuint v;
    glGenVertexArrays(1, &v);
    return GlVertexArray(v);
  };
  auto buffer = [] {
    GLuint b;
    glGenBuffers(1, &b);
    return GlBuffer(b);
  };
  _emptyVao = vao();
  _instanceBuffer = buffer();

  // Billboards: a unit quad as a strip, then per-instance centre, right, up and colour.
  _billboardVao = vao();
  _billboardQuad = buffer();
  _billboardBuffer = buffer();
  glBindVertexArray(_billboardVao.id());
  const float quad[16] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0,
                          -0.5f, 0.5f,  0, 1, 0.5f, 0.5f,  1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, _billboardQuad.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));

  // Streams: trails (mesh layout, no instances) and the interface.
  _streamVao = vao();
  _streamVertices = buffer();
  _streamIndices = buffer();
  glBindVertexArray(0);

  // The engine's own shaders compile now, so a broken one is reported before the first frame.
  for (const char* name : {"sky", "post", "ui", "billboard", "unlit"})
    BuiltIn(name);
  BuiltIn("tonemap", "post");
  _particleMaterial = std::make_shared<Material>(_builtInShaders["billboard"]);
  _particleMaterial->SetFloat("_Soft", 1);
  _spriteMaterial = std::make_shared<Material>(_builtInShaders["billboard"]);
  _trailMaterial = std::make_shared<Material>(_builtInShaders["unlit"]);
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
  glCullFace(GL_BACK);
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::Prepare(const std::shared_ptr<const Shader>& shader) {
  ProgramFor(shader);
}

void RenderDevice::SetGlobal(std::string_view name, const Color& value) {
  for (auto& [n, v] : _globals)
    if (n == name) {
      v = value;
      return;
    }
  _globals.emplace_back(std::string(name), value);
}

GpuProgram& RenderDevice::ProgramFor(const std::shared_ptr<const Shader>& owner) {
  // Keyed by address, checked by owner: a new shader at a dead one's address gets its own.
  if (auto it = _programs.find(owner.get()); it != _programs.end()) {
    if (it->second.owner.lock() == owner) return it->second;
    _programs.erase(it);
  }
  return _programs.emplace(owner.get(), GpuProgram(owner, _context.isGles())).first->second;
}

GpuProgram& RenderDevice::BuiltIn(const char* name, const char* vertexName) {
  auto& shader = _builtInShaders[name];
  if (!shader) {
    // The engine's own shaders live with the renderer, not in any one game's assets.
    shader = Shader::FromFiles(name,
                               _shaderDir / (std::string(vertexName ? vertexName : name) + ".vert"),
                               _shaderDir / (std::string(name) + ".frag"));
  }
  return ProgramFor(shader);
}

RenderDevice::GpuMesh& RenderDevice::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& gpu = _meshes[mesh.get()];
  if (gpu.vao && gpu.version == mesh->version() && gpu.owner.lock() == mesh) return gpu;
  gpu.owner = mesh;
  gpu.version = mesh->version();
  if (!gpu.vao) {
    GLuint ids[2];
    glGenVertexArrays(1, ids);
    gpu.vao = GlVertexArray(ids[0]);
    glGenBuffers(2, ids);
    gpu.vertices = GlBuffer(ids[0]);
    gpu.indices = GlBuffer(ids[1]);
  }
  // Meshes that change every frame (built in code) reuse one scratch array.
  auto& vertices = _meshUpload;
  vertices.resize(mesh->vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    auto& v = vertices[i];
    Copy3(v.position, mesh->vertices[i]);
    Copy3(v.normal, i < mesh->normals.size() ? mesh->normals[i] : Vector3::up());
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    const Color32 c = i < mesh->colors.size() ? mesh->colors[i] : Color32{255, 255, 255, 255};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
               vertices.data(), GL_STATIC_DRAW);
  SetVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
               mesh->triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return gpu;
}

namespace {

void UploadImage(GLuint id, const Image& image, bool point, bool clamp, bool trilinear = true) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.rgba().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point       ? GL_NEAREST
                  : trilinear ? GL_LINEAR_MIPMAP_LINEAR
                              : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GLuint RenderDevice::TextureFor(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->width() == 0) return _white.id();
  GpuTexture& gpu = _textures[texture.get()];
  gpu.lastUsed = _frame;
  if (gpu.texture && gpu.version == texture->version() && gpu.owner.lock() == texture)
    return gpu.texture.id();
  gpu.owner = texture;
  gpu.version = texture->version();
  if (!gpu.texture) {
    GLuint id;
    glGenTextures(1, &id);
    gpu.texture = GlTexture(id);
  }
  UploadImage(gpu.texture.id(), texture->image(), texture->filterPoint, texture->clamp,
              texture->trilinear);
  return gpu.texture.id();
}

GLuint RenderDevice::UiTexture(const Image* image, std::uint64_t version) {
  if (!image || image->width() == 0) return _white.id();
  GpuTexture& gpu = _uiTextures[image];
  gpu.lastUsed = _frame;
  if (gpu.texture && gpu.version == version) return gpu.texture.id();
  gpu.version = version;
  if (!gpu.texture) {
    GLuint id;
    glGenTextures(1, &id);
    gpu.texture = GlTexture(id);
  }
  UploadImage(gpu.texture.id(), *image, false, true);
  return gpu.texture.id();
}

void RenderDevice::EnsureTarget(Target& t, int width, int height, bool hdr) {
  if (t.framebuffer && t.width == width && t.height == height && t.hdr == hdr) return;
  GLuint id;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &id);
    t.framebuffer = GlFramebuffer(id);
    glGenTextures(1, &id);
    t.color = GlTexture(id);
    glGenRenderbuffers(1, &id);
    t.depth = GlRenderbuffer(id);
  }
  t.width = width;
  t.height = height;
  t.hdr = hdr;
  glBindTexture(GL_TEXTURE_2D, t.color.id());
  glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
               hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            t.depth.id());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                             std::to_string(height) + (hdr ? " float" : "") + " render target");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderDevice::Target& RenderDevice::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
  Target& t = _targets[texture.get()];
  if (t.owner.lock() != texture) {
    t = Target{};
    t.owner = texture;
  }
  EnsureTarget(t, std::max(1, texture->width()), std::max(1, texture->height()), texture->hdr());
  return t;
}

void RenderDevice::Sweep() {
  // Every few seconds: free the GPU copies of dead assets (a mesh merely out of view keeps its
  // copy, so coming back into view costs no upload), and interface pictures nobody drew for a
  // while (they are known only by address).
  std::erase_if(_meshes, [](const auto& e) { return e.second.owner.expired(); });
  std::erase_if(_textures, [](const auto& e) { return e.second.owner.expired(); });
  std::erase_if(_uiTextures,
                [&](const auto& e) { return _frame - e.second.lastUsed > kUnusedFrames; });
  std::erase_if(_targets, [](const auto& e) { return e.second.owner.expired(); });
  std::erase_if(_programs, [](const auto& e) { return e.second.owner.expired(); });
  _lods.Sweep(_frame);
}

RenderDevice::Stats RenderDevice::DrawFrame(const RenderLists& lists,
                                            const QualitySettings& quality, int width, int height) {
  ++_frame;
  _stats = {};
  if (_frame % 240 == 0) Sweep();

  // Environment and lights, shared by every camera of the frame.
  if (!_defaultEnvironment) _defaultEnvironment = std::make_unique<RenderEnvironment>();
  const RenderEnvironment& env = lists.environment ? *lists.environment : *_defaultEnvironment;
  Copy3(_lights.ambient, env.ambientColor);
  Copy3(_lights.skyTop, env.skyTopColor);
  Copy3(_lights.skyHorizon, env.skyHorizonColor);
  Copy3(_lights.ground, env.groundColor);
  Copy3(_lights.fogColor, env.fogColor);
  _lights.fog[0] = env.fogStart;
  _lights.fog[1] = std::max(env.fogEnd, env.fogStart + 1e-3f);
  _lights.fog[2] = env.fog ? 1.0f : 0.0f;
  Copy3(_lights.sunColor, Color::black());
  for (const Light* l : lists.lights)
    if (l->lightType == LightType::Directional) {
      Copy3(_lights.sunDir, l->transform().forward());
      Copy3(_lights.sunColor, l->color, l->intensity);
      break;
    }

  const bool direct =
      quality.renderScale >= 0.999f && quality.renderScale <= 1.001f && !quality.hdr;
  const int sceneW = std::max(1, static_cast<int>(std::lround(width * quality.renderScale)));
  const int sceneH = std::max(1, static_cast<int>(std::lround(height * quality.renderScale)));
  if (!direct) EnsureTarget(_sceneTarget, sceneW, sceneH, quality.hdr);

  for (const Camera* camera : lists.cameras) {
    if (camera->targetTexture()) {
      Target& t = TargetFor(camera->targetTexture());
      DrawCamera(*camera, lists, &t, t.width, t.height);
    } else if (direct) {
      DrawCamera(*camera, lists, nullptr, width, height);
    } else {
      DrawCamera(*camera, lists, &_sceneTarget, sceneW, sceneH);
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (lists.cameras.empty() || std::none_of(lists.cameras.begin(), lists.cameras.end(),
                                            [](const Camera* c) { return !c->targetTexture(); })) {
    // No camera draws to the screen: say so with black rather than last frame's leftovers.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (!direct) {
    DrawPost(_sceneTarget, quality.hdr, width, height);
  }
  DrawUi(lists, width, height);
  return _stats;
}

void RenderDevice::DrawCamera(const Camera& camera, const RenderLists& lists, const Target* target,
                              int targetWidth, int targetHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer.id() : 0);
  const auto& r = camera.rect;
  const int x = static_cast<int>(std::lround(r.x * targetWidth));
  const int y = static_cast<int>(std::lround(r.y * targetHeight));
  const int w = std::max(1, static_cast<int>(std::lround(r.z * targetWidth)));
  const int h = std::max(1, static_cast<int>(std::lround(r.w * targetHeight)));
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  _cam.view = camera.worldToCameraMatrix();
  _cam.proj = camera.projectionMatrix();
  _cam.viewProj = _cam.proj * _cam.view;
  _cam.invViewProj = _cam.viewProj.inverse();
  const Transform& t = camera.transform();
  Copy3(_cam.position, t.position());
  Copy3(_cam.right, t.right());
  Copy3(_cam.up, t.up());
  // Beyond the fog's end everything is drawn in the fog's colour: nothing there need be drawn.
  _cam.frustum = Frustum(_cam.viewProj, t.position(), _lights.fog[2] > 0 ? _lights.fog[1] : 0);

  // Point lights: the nearest few to this camera.
  _pointScratch.clear();
  for (const Light* l : lists.lights)
    if (l->lightType == LightType::Point)
      _pointScratch.emplace_back((l->transform().position() - t.position()).sqrMagnitude(), l);
  const auto n = std::min<std::size_t>(kMaxPointLights, _pointScratch.size());
  std::partial_sort(_pointScratch.begin(), _pointScratch.begin() + static_cast<std::ptrdiff_t>(n),
                    _pointScratch.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  _lights.pointCount = static_cast<int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Light& l = *_pointScratch[i].second;
    Copy4(&_lights.pointPos[i * 4], l.transform().position(), std::max(l.range, 1e-3f));
    Copy3(&_lights.pointColor[i * 3], l.color, l.intensity);
  }

  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  DrawMeshes(camera, lists);
  if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(lists);
  DrawTrails(camera, lists);
  DrawBillboards(camera, lists);
  glDisable(GL_SCISSOR_TEST);
}

void RenderDevice::SetFrameUniforms(const GpuProgram& p) {
  glUseProgram(p.program.id());
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, _cam.viewProj.m);
  if (p.invViewProj >= 0) glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, _cam.invViewProj.m);
  if (p.cameraPos >= 0) glUniform3fv(p.cameraPos, 1, _cam.position);
  if (p.cameraRight >= 0) glUniform3fv(p.cameraRight, 1, _cam.right);
  if (p.cameraUp >= 0) glUniform3fv(p.cameraUp, 1, _cam.up);
  if (p.sunDir >= 0) glUniform3fv(p.sunDir, 1, _lights.sunDir);
  if (p.sunColor >= 0) glUniform3fv(p.sunColor, 1, _lights.sunColor);
  if (p.ambient >= 0) glUniform3fv(p.ambient, 1, _lights.ambient);
  if (p.pointPos >= 0) glUniform4fv(p.pointPos, kMaxPointLights, _lights.pointPos);
  if (p.pointColor >= 0) glUniform3fv(p.pointColor, kMaxPointLights, _lights.pointColor);
  if (p.pointCount >= 0) glUniform1i(p.pointCount, _lights.pointCount);
  if (p.fog >= 0) glUniform4fv(p.fog, 1, _lights.fog);
  if (p.fogColor >= 0) glUniform3fv(p.fogColor, 1, _lights.fogColor);
  if (p.skyTop >= 0) glUniform3fv(p.skyTop, 1, _lights.skyTop);
  if (p.skyHorizon >= 0) glUniform3fv(p.skyHorizon, 1, _lights.skyHorizon);
  if (p.ground >= 0) glUniform3fv(p.ground, 1, _lights.ground);
  for (const auto& [name, value] : _globals)
    if (const GpuProgram::Uniform* u = p.FindUniform(name)) GpuProgram::Set(*u, value);
}

void RenderDevice::ApplyMaterial(const GpuProgram& p, const Material* material) {
  // Uniforms keep their values per program: what the last material set must not leak into
  // this one, so every property starts from its global value if it has one, else from its
  // default (white for the main colour, else 0).
  for (const auto& u : p.uniforms) {
    if (!u.material) continue;
    const auto global = std::find_if(_globals.begin(), _globals.end(),
                                     [&](const auto& g) { return g.first == u.name; });
    if (global != _globals.end())
      GpuProgram::Set(u, global->second);
    else
      GpuProgram::Set(u, u.location == p.mainColor ? Color::white() : Color::clear());
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, material ? TextureFor(material->mainTexture()) : _white.id());
  if (!material) return;
  for (const auto& c : material->colors())
    if (const GpuProgram::Uniform* u = p.FindUniform(c.name)) GpuProgram::Set(*u, c.value);
  for (const auto& f : material->floats())
    if (const GpuProgram::Uniform* u = p.FindUniform(f.name))
      GpuProgram::Set(*u, {f.value, f.value, f.value, f.value});
}

void RenderDevice::DrawSky(const RenderLists& lists) {
  const GpuProgram& p = BuiltIn("sky");
  SetFrameUniforms(p);
  // At the far plane, after the opaque scene: depth testing leaves only the open sky to shade.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void RenderDevice::DrawMeshes(const Camera& camera, const RenderLists& lists) {
  _items.clear();
  _matrices.clear();
  // A narrow field of view (a scope) brings things nearer: what it shows keeps its detail
  // farther out.
  constexpr float kTan30 = 0.57735f;
  const float detailScale =
      camera.orthographic ? 1.0f
                          : kTan30 / std::max(std::tan(camera.fieldOfView * 0.00872665f), 1e-3f);
  // Scenery is the terrain's detail: full meshes within its detail distance, and beyond it one
  // level simpler for each doubling of the distance.
  float detailDistance = 0;
  for (const TerrainRenderer* terrain : lists.terrains)
    if (const auto* t = terrain->GetComponent<Terrain>()) {
      detailDistance = t->detailObjectDistance() * detailScale;
      break;
    }
  const Vector3 eye = _cam.frustum.eye();
  for (const MeshRenderer* r : lists.meshRenderers) {
    GameObject& object = r->gameObject();
    if (!camera.SeesLayer(object.layer())) continue;
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles.empty()) continue;
    const auto& mesh = filter->sharedMesh();
    const Matrix4x4& model = object.transform().localToWorldMatrix();
    const Bounds world = Frustum::WorldBounds(model, mesh->bounds());
    if (!_cam.frustum.Sees(world)) continue;
    object.MarkSeen(lists.frame);
    int level = 0;
    if (detailDistance > 0) {
      const float distance = std::sqrt(world.SqrDistance(eye));
      if (distance >= detailDistance)
        level = 1 + static_cast<int>(std::floor(std::log2(distance / detailDistance)));
    }
    const auto& drawn = _lods.Level(mesh, level, detailDistance * kLodErrorPerMetre, _frame);
    if (drawn->triangles.empty()) continue;
    GpuMesh& gpu = MeshFor(drawn);
    const auto matrix = static_cast<std::uint32_t>(_matrices.size());
    _matrices.push_back(model);
    for (std::size_t i = 0; i < drawn->subMeshCount(); ++i) {
      const Material* material = r->DrawnMaterial(i);
      if (!material || !material->shader()) continue;
      const Mesh::SubMesh sub = drawn->GetSubMesh(i);
      _items.push_back({&ProgramFor(material->shader()), material, &gpu, sub.first, sub.count,
                        matrix, material->transparent, 0, -1});
    }
  }
  for (TerrainRenderer* terrain : lists.terrains) {
    const GameObject& object = terrain->gameObject();
    const Material* material = terrain->material.get();
    if (!material || !material->shader() || !camera.SeesLayer(object.layer())) continue;
    const Matrix4x4& model = object.transform().localToWorldMatrix();
    const auto matrix = static_cast<std::uint32_t>(_matrices.size());
    _matrices.push_back(model);
    const Vector3 local = model.inverse().MultiplyPoint3x4(eye);
    const auto& patches = terrain->Patches(local, detailScale);
    const auto& lightTexture =
        terrain->LightTexture(Vector3{_lights.sunDir[0], _lights.sunDir[1], _lights.sunDir[2]},
                              {_lights.sunColor[0], _lights.sunColor[1], _lights.sunColor[2], 1},
                              {_lights.ambient[0], _lights.ambient[1], _lights.ambient[2], 1},
                              {_lights.ground[0], _lights.ground[1], _lights.ground[2], 1});
    const GLuint light = lightTexture ? TextureFor(lightTexture) : 0;
    for (const auto& patch : patches) {
      if (!_cam.frustum.Sees(model, patch.bounds)) continue;
      const auto& mesh = terrain->PatchMesh(patch, lists.frame);
      if (mesh->triangles.empty()) continue;
      _items.push_back({&ProgramFor(material->shader()), material, &MeshFor(mesh), 0,
                        static_cast<std::uint32_t>(mesh->triangles.size()), matrix,
                        material->transparent, light, patch.bounds.SqrDistance(local)});
    }
  }
  // Opaque first, then by program, material and mesh: each run is one instanced draw. The
  // terrain comes after the meshes standing on it, nearest patch first, so that the depth test
  // spares it the pixels they and its own hills hide.
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if ((a.order >= 0) != (b.order >= 0)) return a.order < 0;
    if (a.program != b.program) return a.program < b.program;
    if (a.material != b.material) return a.material < b.material;
    if (a.order != b.order) return a.order < b.order;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.first < b.first;
  });
  _instanceData.resize(_items.size() * 16);
  for (std::size_t i = 0; i < _items.size(); ++i)
    std::memcpy(&_instanceData[i * 16], _matrices[_items[i].matrix].m, 64);
  if (_items.empty()) return;
  Upload(GL_ARRAY_BUFFER, _instanceBuffer.id(), _instanceCapacity, _instanceData.data(),
         _instanceData.size() * sizeof(float));

  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const GpuProgram* program = nullptr;
  const Material* material = nullptr;
  bool blending = false;
  for (std::size_t i = 0; i < _items.size();) {
    const DrawItem& item = _items[i];
    std::size_t end = i + 1;
    while (_instancing && end < _items.size() && _items[end].program == item.program &&
           _items[end].material == item.material && _items[end].mesh == item.mesh &&
           _items[end].first == item.first && _items[end].count == item.count)
      ++end;
    if (item.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (item.program != program) {
      program = item.program;
      SetFrameUniforms(*program);
      material = nullptr;
    }
    if (item.material != material) {
      material = item.material;
      ApplyMaterial(*program, material);
    }
    if (program->terrainLight >= 0) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, item.terrainLight ? item.terrainLight : _white.id());
      glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(item.mesh->vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.id());
    SetInstanceLayout(i * 64);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::size_t(item.first) * 4),
                            static_cast<GLsizei>(end - i));
    ++_stats.drawCalls;
    _stats.triangles += std::int64_t(item.count / 3) * std::int64_t(end - i);
    i = end;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderDevice::DrawBillboards(const Camera& camera, const RenderLists& lists) {
  _billboards.clear();
  _batches.clear();
  const Vector3 camRight{_cam.right[0], _cam.right[1], _cam.right[2]};
  const Vector3 camUp{_cam.up[0], _cam.up[1], _cam.up[2]};

  for (const ParticleSystem* ps : lists.particleSystems) {
    if (!camera.SeesLayer(ps->gameObject().layer()) || ps->particles().empty()) continue;
    const Material* material = ps->material ? ps->material.get() : _particleMaterial.get();
    const auto first = static_cast<std::uint32_t>(_billboards.size());
    for (const auto& p : ps->particles()) {
      const float size = ps->SizeAt(p);
      Billboard b;
      Copy4(b.centre, p.position, 1);
      Copy4(b.right, camRight * size, 0);
      Copy4(b.up, camUp * size, 0);
      Copy4(b.color, ps->ColorAt(p));
      _billboards.push_back(b);
    }
    _batches.push_back(
        {material, 0, first, static_cast<std::uint32_t>(_billboards.size()) - first});
  }

  _spriteOrder.clear();
  for (const SpriteRenderer* s : lists.sprites)
    if (camera.SeesLayer(s->gameObject().layer())) _spriteOrder.push_back(s);
  std::sort(_spriteOrder.begin(), _spriteOrder.end(),
            [](const SpriteRenderer* a, const SpriteRenderer* b) {
              return a->sprite.get() < b->sprite.get();
            });
  for (const SpriteRenderer* s : _spriteOrder) {
    const Transform& t = s->transform();
    const Vector3 scale = t.lossyScale();
    Billboard b;
    Copy4(b.centre, t.position(), 1);
    if (s->billboard) {
      Copy4(b.right, camRight * (s->size.x * scale.x), 0);
      Copy4(b.up, camUp * (s->size.y * scale.y), 0);
    } else {
      Copy4(b.right, t.right() * (s->size.x * scale.x), 0);
      Copy4(b.up, t.up() * (s->size.y * scale.y), 0);
    }
    Copy4(b.color, s->color);
    const GLuint texture = TextureFor(s->sprite.shared());
    if (_batches.empty() || _batches.back().material || _batches.back().texture != texture)
      _batches.push_back({nullptr, texture, static_cast<std::uint32_t>(_billboards.size()), 0});
    _billboards.push_back(b);
    ++_batches.back().count;
  }
  if (_billboards.empty()) return;

  Upload(GL_ARRAY_BUFFER, _billboardBuffer.id(), _billboardCapacity, _billboards.data(),
         _billboards.size() * sizeof(Billboard));
  glBindVertexArray(_billboardVao.id());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  const GpuProgram* program = nullptr;
  for (const auto& batch : _batches) {
    const Material* material = batch.material ? batch.material : _spriteMaterial.get();
    const GpuProgram& p = ProgramFor(material->shader());
    if (&p != program) {
      program = &p;
      SetFrameUniforms(p);
    }
    ApplyMaterial(p, material);
    if (!batch.material) {
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      if (const GLint soft = p.Find("_Soft"); soft >= 0) glUniform1f(soft, 0);
    }
    SetInstanceLayout(std::size_t(batch.first) * sizeof(Billboard));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    ++_stats.drawCalls;
    _stats.triangles += std::int64_t(batch.count) * 2;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderDevice::DrawTrails(const Camera& camera, const RenderLists& lists) {
  if (lists.trails.empty()) return;
  const Vector3 eye{_cam.position[0], _cam.position[1], _cam.position[2]};
  glBindVertexArray(_streamVao.id());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Trails are in world space: the instance matrix is the identity, as constant attributes.
  for (GLuint i = 0; i < 4; ++i) {
    glDisableVertexAttribArray(4 + i);
    glVertexAttrib4f(4 + i, i == 0, i == 1, i == 2, i == 3);
  }
  for (const TrailRenderer* trail : lists.trails) {
    const auto& points = trail->points();
    if (points.size() < 2 || !camera.SeesLayer(trail->gameObject().layer())) continue;
    _streamData.clear();
    _streamIndexData.clear();
    const double newest = points.back().born;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3& p = points[i].position;
      const Vector3 along =
          i + 1 < points.size() ? points[i + 1].position - p : p - points[i - 1].position;
      Vector3 side = Vector3::Cross(along, eye - p).normalized();
      // 0 at the object, 1 at the tail end.
      const float age = trail->time > 0
                            ? std::clamp(float(newest - points[i].born) / trail->time, 0.0f, 1.0f)
                            : 0;
      const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * age;
      const Color32 c = Color::Lerp(trail->startColor, trail->endColor, age).ToColor32();
      for (int s = 0; s < 2; ++s) {
        StreamVertex v{};
        Copy3(v.position, p + side * (width * (s ? 0.5f : -0.5f)));
        Copy3(v.normal, Vector3::up());
        v.uv[0] = age;
        v.uv[1] = float(s);
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        _streamData.push_back(v);
      }
      if (i > 0) {
        const auto base = static_cast<std::uint32_t>(i * 2 - 2);
        _streamIndexData.insert(_streamIndexData.end(),
                                {base, base + 1, base + 2, base + 1, base + 3, base + 2});
      }
    }
    Upload(GL_ARRAY_BUFFER, _streamVertices.id(), _streamVertexCapacity, _streamData.data(),
           _streamData.size() * sizeof(StreamVertex));
    SetVertexLayout();
    Upload(GL_ELEMENT_ARRAY_BUFFER, _streamIndices.id(), _streamIndexCapacity,
           _streamIndexData.data(), _streamIndexData.size() * sizeof(std::uint32_t));
    const Material* material = trail->material ? trail->material.get() : _trailMaterial.get();
    const GpuProgram& p = ProgramFor(material->shader());
    SetFrameUniforms(p);
    ApplyMaterial(p, material);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_streamIndexData.size()), GL_UNSIGNED_INT,
                   nullptr);
    ++_stats.drawCalls;
    _stats.triangles += std::int64_t(_streamIndexData.size() / 3);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderDevice::DrawPost(const Target& scene, bool toneMap, int width, int height) {
  // Two programs, not one with a switch: a software rasteriser runs both sides of a branch.
  const GpuProgram& p = toneMap ? BuiltIn("tonemap", "post") : BuiltIn("post");
  glUseProgram(p.program.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color.id());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the covering triangle winds the other way from the meshes
  glDisable(GL_BLEND);
  glBindVertexArray(_emptyVao.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
  glEnable(GL_DEPTH_TEST);
}

void RenderDevice::DrawUi(const RenderLists& lists, int width, int height) {
  if (lists.ui.empty()) return;
  const GpuProgram& p = BuiltIn("ui");
  glUseProgram(p.program.id());
  if (p.screenSize >= 0) glUniform2f(p.screenSize, float(width), float(height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_streamVao.id());
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawData* data : lists.ui) {
    if (data->commands.empty() || data->vertices.empty()) continue;
    Upload(GL_ARRAY_BUFFER, _streamVertices.id(), _streamVertexCapacity, data->vertices.data(),
           data->vertices.size() * sizeof(UiVertex));
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    Upload(GL_ELEMENT_ARRAY_BUFFER, _streamIndices.id(), _streamIndexCapacity, data->indices.data(),
           data->indices.size() * sizeof(std::uint32_t));
    for (const UiDrawCommand& cmd : data->commands) {
      if (cmd.indexCount == 0) continue;
      if (cmd.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(cmd.clip.x)),
                  static_cast<GLint>(std::floor(cmd.clip.y)),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, cmd.clip.width))),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, cmd.clip.height))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, UiTexture(cmd.texture, cmd.textureVersion));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(std::size_t(cmd.firstIndex) * 4));
      ++_stats.drawCalls;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

Image RenderDevice::ReadScreen(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadFramebuffer(width, height);
}

Image RenderDevice::ReadPixels(const RenderTexture& texture) {
  const auto it = _targets.find(&texture);
  if (it == _targets.end() || !it->second.framebuffer) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer.id());
  Image image = ReadFramebuffer(it->second.width, it->second.height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

}  // namespace engine
