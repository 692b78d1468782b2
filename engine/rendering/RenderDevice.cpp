/*
 * Turns the frame's lists of cameras, lights, meshes, terrain, trails, particles, sprites and
 * interface data into OpenGL draw calls. DrawFrame fills the shared light state, makes the
 * impostor pictures that are wanted, draws each camera into its texture, the scene target or the
 * window, and puts the interface on top. DrawCamera fills the camera state and then runs the
 * passes, which read both states through SetFrameUniforms, so both must be set before anything is
 * drawn. The scratch vectors and GL buffers are members reused from pass to pass, and each pass
 * leaves depth writes on and blending off for the next.
 */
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

// SetFrameUniforms uploads this many entries even when fewer lights are set, so the arrays in the
// light state need room for four positions with range and four colours.
constexpr int kMaxPointLights = 4;
// How far a far mesh's simplified surface may stray, per metre of distance from the eye where
// its level begins: about a pixel of a 720-line screen drawn at the default 0.6 render scale,
// with a 60 degree field of view, and less for the fog over it.
constexpr float kLodErrorPerMetre = 1.0f / 300;
// From this level of detail on (four times the detail distance: 120 m by default, where a tree
// is some twenty pixels tall on a 720-line screen at the default render scale), round,
// upright meshes are drawn as pictures of themselves.
constexpr int kImpostorLevel = 2;
constexpr int kImpostorWidth = 64;  // texels across a picture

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

// Four vec4 instance attributes from `offset` in the bound array buffer.
void SetInstanceLayout(std::size_t offset) {
  // Attributes 4 to 7 take the four vectors, 16 bytes apart in a record of 64. An offset of 128
  // makes the draw's first instance read the third record, which is how one buffer serves many
  // draws.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, 64,
                          reinterpret_cast<void*>(offset + 16 * i));
    // A divisor of 1 steps the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + i, 1);
  }
}

// Grows a GL buffer to at least `bytes` (doubling), then replaces its contents.
void Upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data,
            std::size_t bytes) {
  // The buffer stays bound on return, and callers set their attribute pointers right after. An
  // element buffer's binding is kept in the bound vertex array, so the right one must be bound
  // before the call.
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    // With a capacity of 1000, a need of 1200 bytes allocates 2000 and a need of 5000 allocates
    // 5000. Growing by doubling keeps a slowly rising size from reallocating each frame.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Reads whichever framebuffer is bound at the time, so callers bind theirs first.
Image ReadFramebuffer(int width, int height) {
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows go bottom-up; images go top-down.
  std::vector<std::uint8_t> flipped(pixels.size());
  const std::size_t row = std::size_t(width) * 4;
  // Of three rows, output row 0 comes from GL's row 2, row 1 from 1 and row 2 from 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[std::size_t(y) * row], &pixels[std::size_t(height - 1 - y) * row], row);
  return Image::FromRgba(width, height, std::move(flipped));
}

}  // namespace

// Makes GL objects and compiles shaders, so the context has to be current on this thread already.
RenderDevice::RenderDevice(GraphicsContext& context, std::filesystem::path shaderDir)
    : _gpu(context.isGles(), std::move(shaderDir)) {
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
  // The sky and post passes draw three vertices without attributes, but a core profile still
  // refuses to draw with no vertex array bound.
  _emptyVao = vao();
  _instanceBuffer = buffer();
  _impostorBuffer = buffer();

  // Billboards: a unit quad as a strip, then per-instance centre, right, up and colour.
  _billboardVao = vao();
  _billboardQuad = buffer();
  _billboardBuffer = buffer();
  glBindVertexArray(_billboardVao.id());
  // Each corner is x, y, u, v, 16 bytes in all. The quad is one unit wide about its centre, so the
  // instance's right and up vectors carry the full width and height.
  const float quad[16] = {-0.5f, -0.5f, 0, 0, 0.5f, -0.5f, 1, 0,
                          -0.5f, 0.5f,  0, 1, 0.5f, 0.5f,  1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, _billboardQuad.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  // Attributes 0 and 2 are recorded in this vertex array once; the instance attributes 4 to 7 are
  // pointed anew before each draw, as the start of the batch moves.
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
    _gpu.BuiltIn(name);
  _gpu.BuiltIn("tonemap", "post");
  _gpu.BuiltIn("impostor", "billboard");
  _particleMaterial = std::make_shared<Material>(_gpu.BuiltInShader("billboard"));
  _particleMaterial->SetFloat("_Soft", 1);
  _spriteMaterial = std::make_shared<Material>(_gpu.BuiltInShader("billboard"));
  _trailMaterial = std::make_shared<Material>(_gpu.BuiltInShader("unlit"));
  // Depth testing is on at rest: the post and interface passes turn it off and must turn it on
  // again.
  glEnable(GL_DEPTH_TEST);
  glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
  glCullFace(GL_BACK);
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::Prepare(const std::shared_ptr<const Shader>& shader) {
  _gpu.ProgramFor(shader);
}

// Sets a value that reaches each program with a uniform of that name. A later call with the same
// name overwrites, so a name is held once. A material that sets the property itself still wins,
// because ApplyMaterial writes the material's values last.
void RenderDevice::SetGlobal(std::string_view name, const Color& value) {
  for (auto& [n, v] : _globals)
    if (n == name) {
      v = value;
      return;
    }
  _globals.emplace_back(std::string(name), value);
}

// The three caches get the same frame counter that they are given while drawing, so all of them
// measure age on one clock.
void RenderDevice::Sweep() {
  _gpu.Sweep(_frame);
  _lods.Sweep(_frame);
  _impostors.Sweep(_frame);
}

RenderDevice::Stats RenderDevice::DrawFrame(const RenderLists& lists,
                                            const QualitySettings& quality, int width, int height) {
  // The counter moves on and reaches the GPU cache before anything is swept or drawn, so what this
  // frame uses is counted as this frame's.
  ++_frame;
  _stats = {};
  _gpu.SetFrame(_frame);
  // Every 240th frame, about four seconds at 60 frames a second.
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
  // Keeps the fog's span from being empty: a start and an end of 50 become 50 and 50.001.
  _lights.fog[1] = std::max(env.fogEnd, env.fogStart + 1e-3f);
  // The on switch for the fog. DrawCamera also reads it to decide whether the fog's end limits the
  // view, and MakeImpostors clears it for its pictures.
  _lights.fog[2] = env.fog ? 1.0f : 0.0f;
  // Black until a directional light is found, so a scene without one gets no sunlight. The first
  // directional light in the list is the sun and the rest are passed over.
  Copy3(_lights.sunColor, Color::black());
  for (const Light* l : lists.lights)
    if (l->lightType == LightType::Directional) {
      Copy3(_lights.sunDir, l->transform().forward());
      Copy3(_lights.sunColor, l->color, l->intensity);
      break;
    }

  // Has to stand between the lights and the cameras: the pictures are lit by the values just
  // filled in, and making them overwrites the camera state and the framebuffer binding.
  MakeImpostors();

  // At full scale without HDR the cameras draw straight into the window, which saves the extra
  // target and the post pass. The small tolerance takes in a scale that is not exactly 1.
  const bool direct =
      quality.renderScale >= 0.999f && quality.renderScale <= 1.001f && !quality.hdr;
  // A window of 1280 by 720 at a scale of 0.6 gives a target of 768 by 432. The floor of 1 keeps
  // the target from being empty when the window has no area.
  const int sceneW = std::max(1, static_cast<int>(std::lround(width * quality.renderScale)));
  const int sceneH = std::max(1, static_cast<int>(std::lround(height * quality.renderScale)));
  if (!direct) GpuResources::EnsureTarget(_sceneTarget, sceneW, sceneH, quality.hdr);

  // Cameras draw in list order, so one that keeps the colour already there lies over those before
  // it on the same target.
  for (const Camera* camera : lists.cameras) {
    if (camera->targetTexture()) {
      GpuResources::Target& t = _gpu.TargetFor(camera->targetTexture());
      DrawCamera(*camera, lists, &t, t.width, t.height);
    } else if (direct) {
      DrawCamera(*camera, lists, nullptr, width, height);
    } else {
      DrawCamera(*camera, lists, &_sceneTarget, sceneW, sceneH);
    }
  }

  // The last camera may have left another target bound and its own viewport set; the post and
  // interface passes draw to whatever is bound, over the whole window.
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
  // Drawn after the scene has been scaled, so the interface keeps the window's full resolution at
  // any render scale.
  DrawUi(lists, width, height);
  return _stats;
}

// Draws one camera into `target`, or into the window if it is null. The sizes are those of the
// whole target, of which the camera's rectangle may take a part.
void RenderDevice::DrawCamera(const Camera& camera, const RenderLists& lists,
                              const GpuResources::Target* target, int targetWidth,
                              int targetHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer.id() : 0);
  // The rectangle is in fractions of the target, with z as width and w as height: (0.5, 0, 0.5, 1)
  // on 1280 by 720 is the right half, x 640 and width 640.
  const auto& r = camera.rect;
  const int x = static_cast<int>(std::lround(r.x * targetWidth));
  const int y = static_cast<int>(std::lround(r.y * targetHeight));
  const int w = std::max(1, static_cast<int>(std::lround(r.z * targetWidth)));
  const int h = std::max(1, static_cast<int>(std::lround(r.w * targetHeight)));
  glViewport(x, y, w, h);
  // A viewport does not limit glClear. Without the scissor, a camera with half the screen would
  // wipe the other half too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear obeys the write masks, so both are opened before the clears below.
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
  // Squared distances order the lights just as well and spare a square root for each.
  for (const Light* l : lists.lights)
    if (l->lightType == LightType::Point)
      _pointScratch.emplace_back((l->transform().position() - t.position()).sqrMagnitude(), l);
  const auto n = std::min<std::size_t>(kMaxPointLights, _pointScratch.size());
  // Puts just the first n in order: of 30 lights, the nearest 4 come to the front and the others
  // stay in no particular order.
  std::partial_sort(_pointScratch.begin(), _pointScratch.begin() + static_cast<std::ptrdiff_t>(n),
                    _pointScratch.end(),
                    [](const auto& a, const auto& b) { return a.first < b.first; });
  _lights.pointCount = static_cast<int>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Light& l = *_pointScratch[i].second;
    // The range travels in the fourth component and is kept above 0.
    Copy4(&_lights.pointPos[i * 4], l.transform().position(), std::max(l.range, 1e-3f));
    Copy3(&_lights.pointColor[i * 3], l.color, l.intensity);
  }

  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Colour is left alone here because DrawSky later paints the pixels that no mesh covers.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      // Keeps the colour of earlier cameras but forgets their depth, so this camera's objects
      // appear on top, however far away they are.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  // The meshes fill the depth buffer first. The sky is then shaded just where it shows, and trails
  // and billboards, which blend with what is behind them, need both in place.
  DrawMeshes(camera, lists);
  if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(lists);
  DrawTrails(camera, lists);
  DrawBillboards(camera, lists);
  glDisable(GL_SCISSOR_TEST);
}

// Makes the program current and gives it the camera, light and global values; a location below 0
// means the program has no such uniform. glUniform calls act on the current program, so this comes
// before ApplyMaterial. Programs keep their values, so it must run again for each camera and after
// each change to the light state.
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
    // Uniforms that are not material properties, such as the camera's, were set by
    // SetFrameUniforms and must survive.
    if (!u.material) continue;
    const auto global = std::find_if(_globals.begin(), _globals.end(),
                                     [&](const auto& g) { return g.first == u.name; });
    if (global != _globals.end())
      GpuProgram::Set(u, global->second);
    else
      GpuProgram::Set(u, u.location == p.mainColor ? Color::white() : Color::clear());
  }
  // A null material ends up with the white texture and the default or global values alone.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, material ? _gpu.TextureFor(material->mainTexture()) : _gpu.white());
  if (!material) return;
  for (const auto& c : material->colors())
    if (const GpuProgram::Uniform* u = p.FindUniform(c.name)) GpuProgram::Set(*u, c.value);
  // Set takes four components, so a float is repeated in each: 0.5 goes in as (0.5, 0.5, 0.5,
  // 0.5).
  for (const auto& f : material->floats())
    if (const GpuProgram::Uniform* u = p.FindUniform(f.name))
      GpuProgram::Set(*u, {f.value, f.value, f.value, f.value});
}

void RenderDevice::DrawSky(const RenderLists& lists) {
  const GpuProgram& p = _gpu.BuiltIn("sky");
  SetFrameUniforms(p);
  // At the far plane, after the opaque scene: depth testing leaves only the open sky to shade.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(_emptyVao.id());
  // No vertex buffer is bound, so the shader has to place the three corners by itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++_stats.drawCalls;
  // The other passes count on depth writes and the strict comparison without setting the
  // comparison themselves.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void RenderDevice::DrawMeshes(const Camera& camera, const RenderLists& lists) {
  _items.clear();
  _impostorQuads.clear();
  _matrices.clear();
  // A narrow field of view (a scope) brings things nearer: what it shows keeps its detail
  // farther out.
  constexpr float kTan30 = 0.57735f;
  // The factor is half a degree in radians, so the tangent is that of half the view angle. A 60
  // degree view gives 1 and a 20 degree one 0.577 / 0.176, about 3.3, which moves each detail
  // limit 3.3 times farther out.
  const float detailScale =
      camera.orthographic ? 1.0f
                          : kTan30 / std::max(std::tan(camera.fieldOfView * 0.00872665f), 1e-3f);
  // Scenery is the terrain's detail: full meshes within twice its detail distance (where their
  // walls' windows and frames still show), and beyond it one level simpler for each doubling
  // of the distance.
  float detailDistance = 0;
  // The first terrain with a Terrain component decides. Without one the distance stays 0 and
  // meshes are drawn at level 0 however far they are.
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
    // Culling comes before MarkSeen, so an object counts as seen only if it passed this camera's
    // layer and view tests.
    if (!_cam.frustum.Sees(world)) continue;
    object.MarkSeen(lists.frame);
    int level = 0;
    if (detailDistance > 0) {
      const float distance = std::sqrt(world.SqrDistance(eye));
      // With a detail distance of 30, 59 metres is level 0, 60 is log2(2) = 1, 120 is 2 and 250 is
      // 3. The test also keeps small distances from the logarithm, which would turn negative, or
      // infinite at 0.
      if (distance >= 2 * detailDistance)
        level = static_cast<int>(std::floor(std::log2(distance / detailDistance)));
    }
    // AddImpostor returns false when the mesh does not suit or its picture is not there yet; the
    // simplified mesh is then drawn instead, so nothing goes missing.
    if (level >= kImpostorLevel && AddImpostor(*r, mesh, model)) continue;
    // The error passed is the one allowed where level 1 begins: a detail distance of 30 gives 60 /
    // 300, or 0.2 metres.
    const auto& drawn = _lods.Level(mesh, level, 2 * detailDistance * kLodErrorPerMetre, _frame);
    if (drawn->triangles.empty()) continue;
    GpuResources::GpuMesh& gpu = _gpu.MeshFor(drawn);
    // One matrix serves all sub-meshes of the object; each item holds its index.
    const auto matrix = static_cast<std::uint32_t>(_matrices.size());
    _matrices.push_back(model);
    for (std::size_t i = 0; i < drawn->subMeshCount(); ++i) {
      const Material* material = r->DrawnMaterial(i);
      if (!material || !material->shader()) continue;
      const Mesh::SubMesh sub = drawn->GetSubMesh(i);
      // The last field is the sort order: -1 marks a mesh, while terrain patches carry a squared
      // distance of 0 or more. Items keep pointers to the program and mesh until they are drawn,
      // so the caches must not move their entries as more are added.
      _items.push_back({&_gpu.ProgramFor(material->shader()), material, &gpu, sub.first, sub.count,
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
    // Patch bounds are in the terrain's own space, so the eye is taken there once and distances
    // are measured locally.
    const Vector3 local = model.inverse().MultiplyPoint3x4(eye);
    const auto& patches = terrain->Patches(local, detailScale);
    const auto& lightTexture =
        terrain->LightTexture(Vector3{_lights.sunDir[0], _lights.sunDir[1], _lights.sunDir[2]},
                              {_lights.sunColor[0], _lights.sunColor[1], _lights.sunColor[2], 1},
                              {_lights.ambient[0], _lights.ambient[1], _lights.ambient[2], 1},
                              {_lights.ground[0], _lights.ground[1], _lights.ground[2], 1});
    // 0 stands for no light texture; the draw loop then binds plain white.
    const GLuint light = lightTexture ? _gpu.TextureFor(lightTexture) : 0;
    for (const auto& patch : patches) {
      if (!_cam.frustum.Sees(model, patch.bounds)) continue;
      const auto& mesh = terrain->PatchMesh(patch, lists.frame);
      if (mesh->triangles.empty()) continue;
      // A patch is drawn whole, from index 0 to the end of its mesh.
      _items.push_back({&_gpu.ProgramFor(material->shader()), material, &_gpu.MeshFor(mesh), 0,
                        static_cast<std::uint32_t>(mesh->triangles.size()), matrix,
                        material->transparent, light, patch.bounds.SqrDistance(local)});
    }
  }
  // Opaque first, then by program, material and mesh: each run is one instanced draw. The
  // terrain comes after the meshes standing on it, nearest patch first, so that the depth test
  // spares it the pixels they and its own hills hide.
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    // The sign of the order parts meshes from terrain, before the distance is compared further
    // down.
    if ((a.order >= 0) != (b.order >= 0)) return a.order < 0;
    // Pointers are compared just to bring equal ones together; which program or material comes
    // first has no meaning.
    if (a.program != b.program) return a.program < b.program;
    if (a.material != b.material) return a.material < b.material;
    if (a.order != b.order) return a.order < b.order;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.first < b.first;
  });
  // The matrices are laid out again in sorted order, 16 floats to an item, so that item i begins
  // at byte 64 * i and each run lies in one piece.
  _instanceData.resize(_items.size() * 16);
  for (std::size_t i = 0; i < _items.size(); ++i)
    std::memcpy(&_instanceData[i * 16], _matrices[_items[i].matrix].m, 64);
  if (_items.empty()) {
    DrawImpostors();
    return;
  }
  Upload(GL_ARRAY_BUFFER, _instanceBuffer.id(), _instanceCapacity, _instanceData.data(),
         _instanceData.size() * sizeof(float));

  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const GpuProgram* program = nullptr;
  const Material* material = nullptr;
  bool blending = false;
  // Each turn draws items i to end - 1 as instances. If items 0 to 2 are equal, the first call
  // draws three from byte 0 and the next run begins at byte 192. Without instancing each run has
  // one item.
  for (std::size_t i = 0; i < _items.size();) {
    const DrawItem& item = _items[i];
    std::size_t end = i + 1;
    while (_instancing && end < _items.size() && _items[end].program == item.program &&
           _items[end].material == item.material && _items[end].mesh == item.mesh &&
           _items[end].first == item.first && _items[end].count == item.count)
      ++end;
    // Transparent items are sorted last, so this switch happens at most once and holds to the end
    // of the loop.
    if (item.transparent && !blending) {
      // The opaque stand-ins before what is seen through.
      DrawImpostors();
      // DrawImpostors has changed the program, the bound texture and culling; forgetting the
      // program forces the uniforms and the material to be set again.
      program = nullptr;
      glEnable(GL_CULL_FACE);
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent surfaces are still hidden by nearer opaque ones, but do not hide what is drawn
      // after them.
      glDepthMask(GL_FALSE);
    }
    if (item.program != program) {
      program = item.program;
      SetFrameUniforms(*program);
      // Material uniforms belong to a program, so the same material must be applied again after a
      // switch.
      material = nullptr;
    }
    if (item.material != material) {
      material = item.material;
      ApplyMaterial(*program, material);
    }
    // The terrain's light goes in texture unit 1, as unit 0 holds the material's main texture.
    // White stands in for items that have no light texture.
    if (program->terrainLight >= 0) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, item.terrainLight ? item.terrainLight : _gpu.white());
      glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(item.mesh->vao.id());
    // Binding a vertex array does not bring back the array buffer, and the attribute pointers take
    // whichever one is bound, so it is bound again for each run.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.id());
    SetInstanceLayout(i * 64);
    // The offset is in bytes and an index takes 4: a sub-mesh that begins at index 300 starts at
    // byte 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::size_t(item.first) * 4),
                            static_cast<GLsizei>(end - i));
    ++_stats.drawCalls;
    _stats.triangles += std::int64_t(item.count / 3) * std::int64_t(end - i);
    i = end;
  }
  if (!blending) DrawImpostors();
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Queues a quad with the mesh's picture in its place. True means the object is dealt with for this
// camera; false tells DrawMeshes to draw the mesh itself.
bool RenderDevice::AddImpostor(const MeshRenderer& renderer,
                               const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model) {
  // One shared material: a renderer's own copy may change at any moment.
  const std::shared_ptr<const Material> material = renderer.sharedMaterial();
  // Needs exactly one opaque material that is the shared one: a renderer drawing its own copy
  // would not match a picture made from the shared asset.
  if (renderer.materialCount() != 1 || !material || renderer.DrawnMaterial(0) != material.get() ||
      material->transparent || !Impostors::Suits(*mesh, model))
    return false;
  // Seen from high above (35 degrees and more), a picture from the side no longer does.
  const Bounds& b = mesh->bounds();
  const Vector3 centre = model.MultiplyPoint3x4(b.center);
  const Vector3 eye = _cam.frustum.eye();
  const Vector3 across{centre.x - eye.x, 0, centre.z - eye.z};
  // 0.7 is about the tangent of 35 degrees: at 100 metres across, an eye more than 70 metres above
  // the centre gets the mesh.
  if (eye.y - centre.y > 0.7f * across.magnitude()) return false;
  // The light is part of the request, so a picture is looked up for the light that the scene has
  // now.
  const auto picture = _impostors.Find(mesh, material, ImpostorLight(), _frame);
  if (!picture) return false;
  // Turned about the vertical to face the eye, its right to the eye's right, showing the
  // picture made from the side the eye is on.
  const Vector4 x = model.GetColumn(0);
  // The length of the model's x axis along the ground is its horizontal scale: a radius of 2 at
  // scale 1.5 gives a quad 6 wide. Below, element (1, 1) is the height scale only because the
  // object stands upright.
  const float width = 2 * Impostors::Radius(*mesh) * std::sqrt(x.x * x.x + x.z * x.z);
  const float height = 2 * b.extents.y * model(1, 1);
  // Looking along +z, up crossed with (0, 0, 1) is (1, 0, 0), the eye's right.
  Vector3 right = Vector3::Cross(Vector3::up(), across);
  // An eye straight below or above the centre leaves no direction across, so a fixed right is used
  // instead of normalizing a zero vector.
  right = right.sqrMagnitude() > 1e-8f ? right.normalized() : Vector3::right();
  const int view = Impostors::ViewFrom(across);
  ImpostorQuad q{_gpu.TextureFor(picture), {}};
  Copy4(q.quad.centre, centre, 1);
  Copy4(q.quad.right, right * width, 0);
  Copy4(q.quad.up, Vector3{0, height, 0}, 0);
  // The colour carries where in the strip of views the picture is, and how wide.
  const float share = 1.0f / float(Impostors::kViews);
  // If there were 8 views, view 3 would give red 0.375 as its left edge and green 0.125 as its
  // width.
  Copy4(q.quad.color, Color{float(view) * share, share, 0, 1});
  _impostorQuads.push_back(q);
  return true;
}

// Gathers particles and sprites into one array of quads with a list of batches over it, then
// uploads it once and makes one instanced draw per batch. Batches of particles hold a material;
// those of sprites hold null and a texture instead.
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
      // Camera-facing quads are built from the camera's own right and up, scaled by the particle's
      // present size, so they must be built anew for each camera.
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
  // Sorting by sprite brings equal textures together for batching; the order between different
  // sprites has no meaning.
  std::sort(_spriteOrder.begin(), _spriteOrder.end(),
            [](const SpriteRenderer* a, const SpriteRenderer* b) {
              return a->sprite.get() < b->sprite.get();
            });
  for (const SpriteRenderer* s : _spriteOrder) {
    const Transform& t = s->transform();
    const Vector3 scale = t.lossyScale();
    Billboard b;
    Copy4(b.centre, t.position(), 1);
    // A billboard turns with the camera; otherwise the quad lies in the plane of the object's own
    // right and up.
    if (s->billboard) {
      Copy4(b.right, camRight * (s->size.x * scale.x), 0);
      Copy4(b.up, camUp * (s->size.y * scale.y), 0);
    } else {
      Copy4(b.right, t.right() * (s->size.x * scale.x), 0);
      Copy4(b.up, t.up() * (s->size.y * scale.y), 0);
    }
    Copy4(b.color, s->color);
    const GLuint texture = _gpu.TextureFor(s->sprite.shared());
    // Opens a batch when there is none, when the last one belongs to particles, or when the
    // texture changes. Sprites with textures 5, 5 and 7 make two batches, of 2 and 1.
    if (_batches.empty() || _batches.back().material || _batches.back().texture != texture)
      _batches.push_back({nullptr, texture, static_cast<std::uint32_t>(_billboards.size()), 0});
    _billboards.push_back(b);
    ++_batches.back().count;
  }
  if (_billboards.empty()) return;

  Upload(GL_ARRAY_BUFFER, _billboardBuffer.id(), _billboardCapacity, _billboards.data(),
         _billboards.size() * sizeof(Billboard));
  // The upload has left the quads' buffer bound, and binding the vertex array keeps it so;
  // SetInstanceLayout below relies on that.
  glBindVertexArray(_billboardVao.id());
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  const GpuProgram* program = nullptr;
  for (const auto& batch : _batches) {
    const Material* material = batch.material ? batch.material : _spriteMaterial.get();
    const GpuProgram& p = _gpu.ProgramFor(material->shader());
    if (&p != program) {
      program = &p;
      SetFrameUniforms(p);
    }
    ApplyMaterial(p, material);
    // The sprite's texture replaces the one ApplyMaterial bound, so this must come after it.
    // `_Soft` is written too, which overrides any global value of that name.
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

// Builds a ribbon facing the camera for each trail, with two vertices per point and two triangles
// between neighbouring points, and draws each trail by itself from the shared stream buffers.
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
    // With its array disabled, an attribute reads the constant set here for all vertices. The
    // comparisons yield 0 or 1, so the four make the columns of the identity.
    glDisableVertexAttribArray(4 + i);
    glVertexAttrib4f(4 + i, i == 0, i == 1, i == 2, i == 3);
  }
  for (const TrailRenderer* trail : lists.trails) {
    const auto& points = trail->points();
    // A single point has no direction, and the last point looks back at the one before it, so two
    // are needed.
    if (points.size() < 2 || !camera.SeesLayer(trail->gameObject().layer())) continue;
    _streamData.clear();
    _streamIndexData.clear();
    // Ages count from the newest point, not from the clock: with a time of 2, a point born 0.5
    // seconds before the newest has age 0.25.
    const double newest = points.back().born;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector3& p = points[i].position;
      const Vector3 along =
          i + 1 < points.size() ? points[i + 1].position - p : p - points[i - 1].position;
      // Perpendicular both to the trail and to the line to the eye, which turns the ribbon's flat
      // side to the camera.
      Vector3 side = Vector3::Cross(along, eye - p).normalized();
      // 0 at the object, 1 at the tail end.
      const float age = trail->time > 0
                            ? std::clamp(float(newest - points[i].born) / trail->time, 0.0f, 1.0f)
                            : 0;
      const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * age;
      const Color32 c = Color::Lerp(trail->startColor, trail->endColor, age).ToColor32();
      for (int s = 0; s < 2; ++s) {
        GpuResources::StreamVertex v{};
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
        // Point i owns vertices 2i and 2i + 1. For i = 1 the base is 0 and the triangles are 0, 1,
        // 2 and 1, 3, 2, joining points 0 and 1.
        const auto base = static_cast<std::uint32_t>(i * 2 - 2);
        _streamIndexData.insert(_streamIndexData.end(),
                                {base, base + 1, base + 2, base + 1, base + 3, base + 2});
      }
    }
    Upload(GL_ARRAY_BUFFER, _streamVertices.id(), _streamVertexCapacity, _streamData.data(),
           _streamData.size() * sizeof(GpuResources::StreamVertex));
    // The interface uses the same vertex array with another layout, so the pointers are set again
    // after the upload, while the buffer is bound.
    GpuResources::SetVertexLayout();
    Upload(GL_ELEMENT_ARRAY_BUFFER, _streamIndices.id(), _streamIndexCapacity,
           _streamIndexData.data(), _streamIndexData.size() * sizeof(std::uint32_t));
    const Material* material = trail->material ? trail->material.get() : _trailMaterial.get();
    const GpuProgram& p = _gpu.ProgramFor(material->shader());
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

// Draws the scene target over the whole window, scaling it on the way, with tone mapping if asked.
// The window must already be bound with its viewport set.
void RenderDevice::DrawPost(const GpuResources::Target& scene, bool toneMap, int width,
                            int height) {
  // Two programs, not one with a switch: a software rasteriser runs both sides of a branch.
  const GpuProgram& p = toneMap ? _gpu.BuiltIn("tonemap", "post") : _gpu.BuiltIn("post");
  glUseProgram(p.program.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color.id());
  // When the scene goes through its own target, the window's depth has not been cleared here, so
  // the triangle must not be tested against it.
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
  const GpuProgram& p = _gpu.BuiltIn("ui");
  glUseProgram(p.program.id());
  // The interface's positions are in window pixels, so the shader is given the size to scale them
  // by.
  if (p.screenSize >= 0) glUniform2f(p.screenSize, float(width), float(height));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 leaves 0.75, where the
  // colour's factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_streamVao.id());
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawData* data : lists.ui) {
    if (data->commands.empty() || data->vertices.empty()) continue;
    // Skips the first `uiHidden` commands, in the first draw data of the list alone. If that is as
    // many as there are, the loop below does nothing for it.
    const std::size_t first = data == lists.ui.front() ? lists.uiHidden : 0;
    Upload(GL_ARRAY_BUFFER, _streamVertices.id(), _streamVertexCapacity, data->vertices.data(),
           data->vertices.size() * sizeof(UiVertex));
    // A vertex is two floats of position, two of texture coordinates from byte 8, and four colour
    // bytes from byte 16, which are scaled to the range 0 to 1.
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    // Interface vertices have nothing for attribute 1, and the shared vertex array may still have
    // it enabled from the trails' layout.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(16));
    Upload(GL_ELEMENT_ARRAY_BUFFER, _streamIndices.id(), _streamIndexCapacity, data->indices.data(),
           data->indices.size() * sizeof(std::uint32_t));
    for (std::size_t c = first; c < data->commands.size(); ++c) {
      const UiDrawCommand& cmd = data->commands[c];
      if (cmd.indexCount == 0) continue;
      if (cmd.clipped) {
        glEnable(GL_SCISSOR_TEST);
        // The clip is passed on as it stands, so it must be in window pixels counted from the
        // bottom left, as GL does. Negative sizes become 0, since glScissor rejects them.
        glScissor(static_cast<GLint>(std::floor(cmd.clip.x)),
                  static_cast<GLint>(std::floor(cmd.clip.y)),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, cmd.clip.width))),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, cmd.clip.height))));
      } else {
        // The command before may have been clipped, and its rectangle would still apply.
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, _gpu.UiTexture(cmd.texture, cmd.textureVersion));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(std::size_t(cmd.firstIndex) * 4));
      ++_stats.uiDrawCalls;
      _stats.uiTriangles += std::int64_t(cmd.indexCount / 3);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Interface counts are kept apart while drawing and added to the frame's totals once, here.
  _stats.drawCalls += _stats.uiDrawCalls;
  _stats.triangles += _stats.uiTriangles;
}

// To be called after DrawFrame and before the buffers are swapped: a swap leaves the back buffer's
// contents undefined.
Image RenderDevice::ReadScreen(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadFramebuffer(width, height);
}

Image RenderDevice::ReadPixels(const RenderTexture& texture) {
  const GpuResources::Target* target = _gpu.FindTarget(texture);
  // A texture that has no target yet gives an empty image.
  if (!target) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.id());
  Image image = ReadFramebuffer(target->width, target->height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

// The part of the light state that a picture depends on, without fog or point lights. Both the
// search for a picture and the finishing of one take it from here, so they compare like with like.
Impostors::Light RenderDevice::ImpostorLight() const {
  return {{_lights.sunDir[0], _lights.sunDir[1], _lights.sunDir[2]},
          {_lights.sunColor[0], _lights.sunColor[1], _lights.sunColor[2]},
          {_lights.ambient[0], _lights.ambient[1], _lights.ambient[2]},
          {_lights.ground[0], _lights.ground[1], _lights.ground[2]}};
}

// Renders the wanted meshes from each side into a strip, one view beside the other, and hands the
// pixels over to be finished. It borrows the camera and light state: the light is put back at the
// end, and the camera is filled again by DrawCamera.
void RenderDevice::MakeImpostors() {
  const auto wanted = _impostors.TakeWanted();
  if (wanted.empty()) return;
  // Taken before the loop turns the sun, so the pictures are filed under the scene's true light.
  const Impostors::Light light = ImpostorLight();
  const LightState scene = _lights;
  const Vector3 sunDirection{scene.sunDir[0], scene.sunDir[1], scene.sunDir[2]};
  // No fog: the picture gets the fog of where it stands.
  _lights.fog[2] = 0;
  _lights.pointCount = 0;
  for (Impostors::Picture* picture : wanted) {
    const auto mesh = picture->mesh.lock();
    const auto material = picture->material.lock();
    // The picture does not keep its mesh and material alive, so either may be gone by now.
    if (!mesh || !material || !material->shader()) continue;
    const Vector3 c = mesh->bounds().center, e = mesh->bounds().extents;
    const float radius = Impostors::Radius(*mesh);
    const int width = kImpostorWidth;
    // Keeps the mesh's proportions: a half height of 6 and a radius of 2 give 64 * 6 / 2 = 192
    // texels, held between 16 and 256.
    const int height = std::clamp(
        static_cast<int>(std::lround(float(width) * e.y / std::max(radius, 1e-3f))), 16, 4 * width);
    GpuResources::EnsureTarget(_impostorTarget, width * Impostors::kViews, height, false);
    glBindFramebuffer(GL_FRAMEBUFFER, _impostorTarget.framebuffer.id());
    // The clear must reach the whole strip; an alpha of 0 marks the texels that the mesh leaves
    // empty.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Looking along +z at the mesh from just in front of it.
    const Vector3 eye{c.x, c.y, c.z - radius - 1};
    // The eye stands one unit in front of the mesh: with a radius of 2, the mesh lies between 1
    // and 5 along the view, and the planes at 0.5 and 5.5 leave half a unit on each side.
    _cam.viewProj = Matrix4x4::Ortho(-radius, radius, -e.y, e.y, 0.5f, 2 * radius + 1.5f) *
                    Matrix4x4::Translate(-eye);
    Copy3(_cam.position, eye);
    const GpuResources::GpuMesh& gpu = _gpu.MeshFor(mesh);
    for (int view = 0; view < Impostors::kViews; ++view) {
      // The mesh as seen from this side of the world, lit by the world's sun: both turned so
      // that the eye looks along +z.
      const Quaternion turn = Quaternion::Euler({0, -Impostors::ViewAzimuth(view), 0});
      // Read from right to left: the centre goes to the origin, the mesh turns there and moves
      // back, so it stays in front of the fixed eye.
      const Matrix4x4 model =
          Matrix4x4::Translate(c) * Matrix4x4::Rotate(turn) * Matrix4x4::Translate(-c);
      // Set before SetFrameUniforms, which passes it on. Turned from the saved direction each
      // time, so the turns do not add up from view to view.
      Copy3(_lights.sunDir, turn * sunDirection);
      const GpuProgram& p = _gpu.ProgramFor(material->shader());
      SetFrameUniforms(p);
      ApplyMaterial(p, material.get());
      // Each view fills its own cell of the strip; view 2 begins at texel 128.
      glViewport(view * width, 0, width, height);
      glBindVertexArray(gpu.vao.id());
      for (GLuint i = 0; i < 4; ++i) {
        // There is one instance, so its matrix goes in as constant attributes, a column to each.
        const Vector4 column = model.GetColumn(int(i));
        glDisableVertexAttribArray(4 + i);
        glVertexAttrib4f(4 + i, column.x, column.y, column.z, column.w);
      }
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles.size()), GL_UNSIGNED_INT,
                     nullptr);
    }
    // Read back as GL keeps it, bottom row first: the picture is drawn the same way up.
    const int strip = width * Impostors::kViews;
    std::vector<std::uint8_t> pixels(std::size_t(strip) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, strip, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Impostors::Finish(*picture, Image::FromRgba(strip, height, std::move(pixels)), light);
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Without this, the cameras would draw with no fog and with the sun turned as for the last view.
  _lights = scene;
}

// Draws the queued quads as opaque surfaces that write depth, one instanced call per texture. It
// leaves culling off and its own program current, so DrawMeshes sets both again if it goes on
// drawing.
void RenderDevice::DrawImpostors() {
  if (_impostorQuads.empty()) return;
  std::sort(_impostorQuads.begin(), _impostorQuads.end(),
            [](const ImpostorQuad& a, const ImpostorQuad& b) { return a.texture < b.texture; });
  // Copied after the sort, so that quad i and instance record i are the same and each run of one
  // texture lies in one piece.
  _impostorData.clear();
  for (const ImpostorQuad& q : _impostorQuads)
    _impostorData.push_back(q.quad);
  Upload(GL_ARRAY_BUFFER, _impostorBuffer.id(), _impostorCapacity, _impostorData.data(),
         _impostorData.size() * sizeof(Billboard));
  const GpuProgram& p = _gpu.BuiltIn("impostor", "billboard");
  // Brings in the camera's fog, which was left out when the pictures were made.
  SetFrameUniforms(p);
  glBindVertexArray(_billboardVao.id());
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  for (std::size_t i = 0; i < _impostorQuads.size();) {
    std::size_t end = i + 1;
    while (end < _impostorQuads.size() && _impostorQuads[end].texture == _impostorQuads[i].texture)
      ++end;
    glBindTexture(GL_TEXTURE_2D, _impostorQuads[i].texture);
    SetInstanceLayout(i * sizeof(Billboard));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - i));
    ++_stats.drawCalls;
    _stats.triangles += 2 * std::int64_t(end - i);
    i = end;
  }
  glBindVertexArray(0);
}

}  // namespace engine
