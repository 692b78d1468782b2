/*
 * Uploads assets to GL on demand and hands back the cached copy while it still matches. Most
 * caches pair the asset's address with a weak owner, which tells a new asset at a reused address
 * from the old one; for meshes and textures a version number also reveals changed content, and a
 * stale entry keeps its GL names and gets new data. SetFrame has to run before a frame's pictures
 * are asked for, since that stamp decides which of them Sweep frees. Uploads need a current GL
 * context and change its bindings.
 */
#include "engine/rendering/GpuResources.h"

#include <algorithm>
#include <stdexcept>

#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/Texture.h"

namespace engine {

namespace {

constexpr std::int64_t kUnusedFrames = 300;  // interface pictures not drawn this long are freed

void UploadImage(GLuint id, const Image& image, bool point, bool clamp, bool mipmaps = true) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.rgba().data());
  // Point filtering never reads smaller levels, so none are built. The minifying filter must
  // agree: one that expects mipmaps makes a texture without them incomplete, and it would not
  // sample properly.
  mipmaps = mipmaps && !point;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  point     ? GL_NEAREST
                  : mipmaps ? GL_LINEAR_MIPMAP_LINEAR
                            : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuResources::GpuResources(bool gles, std::filesystem::path shaderDir)
    : _gles(gles), _shaderDir(std::move(shaderDir)) {
  GLuint id;
  glGenTextures(1, &id);
  _white = GlTexture(id);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, which this single texel lacks, so the filter
  // has to be set for the texture to be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuResources::SetVertexLayout() {
  // The offsets follow StreamVertex and must change with it: position takes bytes 0 to 11, normal
  // 12 to 23, uv 24 to 31 and colour 32 to 35, a stride of 36. GL_TRUE scales the colour bytes to
  // 0..1, so 255 becomes 1.
  constexpr GLsizei stride = sizeof(StreamVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));
}

GpuProgram& GpuResources::ProgramFor(const std::shared_ptr<const Shader>& owner) {
  // Keyed by address, checked by owner: a new shader at a dead one's address gets its own.
  if (auto it = _programs.find(owner.get()); it != _programs.end()) {
    if (it->second.owner.lock() == owner) return it->second;
    _programs.erase(it);
  }
  // The program is built before the map is touched, so a shader that fails to compile leaves no
  // entry and the next call tries again.
  return _programs.emplace(owner.get(), GpuProgram(owner, _gles)).first->second;
}

GpuProgram& GpuResources::BuiltIn(const char* name, const char* vertexName) {
  // Only `name` is the key, so the first call settles the vertex stage and a name must come with
  // the same `vertexName` each time; "a" with "b" loads b.vert and a.frag. If loading throws, the
  // entry stays null and the next call retries. The shared pointer held here keeps the program
  // through Sweep.
  auto& shader = _builtInShaders[name];
  if (!shader) {
    // The engine's own shaders live with the renderer, not in any one game's assets.
    shader = Shader::FromFiles(name,
                               _shaderDir / (std::string(vertexName ? vertexName : name) + ".vert"),
                               _shaderDir / (std::string(name) + ".frag"));
  }
  return ProgramFor(shader);
}

std::shared_ptr<const Shader> GpuResources::BuiltInShader(const char* name) {
  BuiltIn(name);
  return _builtInShaders[name];
}

GpuResources::GpuMesh& GpuResources::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& gpu = _meshes[mesh.get()];
  // The version alone is not enough: a new mesh at a dead one's address may carry the same number.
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
    const Vector3 p = mesh->vertices[i];
    // The positions set the vertex count and shorter arrays are filled up. With 4 positions and 2
    // normals, vertices 2 and 3 get an upward normal; missing uvs become zero and missing colours
    // white.
    const Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    v.position[0] = p.x;
    v.position[1] = p.y;
    v.position[2] = p.z;
    v.normal[0] = n.x;
    v.normal[1] = n.y;
    v.normal[2] = n.z;
    const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    const Color32 c = i < mesh->colors.size() ? mesh->colors[i] : Color32{255, 255, 255, 255};
    v.color[0] = c.r;
    v.color[1] = c.g;
    v.color[2] = c.b;
    v.color[3] = c.a;
  }
  // The vertex array is bound first because it records the attribute pointers and the index buffer
  // set after it. The pointers take the array buffer bound at that moment, so SetVertexLayout must
  // follow that binding.
  glBindVertexArray(gpu.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
               vertices.data(), GL_STATIC_DRAW);
  SetVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
               mesh->triangles.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding can't replace the one recorded here.
  glBindVertexArray(0);
  return gpu;
}

GLuint GpuResources::TextureFor(const std::shared_ptr<const Texture>& texture) {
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
              texture->mipmaps);
  return gpu.texture.id();
}

// There is no owner to check, so the caller must pass a different `version` whenever the pixels at
// this address change.
GLuint GpuResources::UiTexture(const Image* image, std::uint64_t version) {
  if (!image || image->width() == 0) return _white.id();
  GpuTexture& gpu = _uiTextures[image];
  // Marked even when the cached copy is returned; otherwise a picture drawn every frame but never
  // changed would be swept.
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

void GpuResources::EnsureTarget(Target& t, int width, int height, bool hdr) {
  // A match leaves GL's bindings alone, while a rebuild ends with the default framebuffer bound,
  // so the caller has to bind the target itself.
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
  // No pixels are passed, so the contents are undefined until something is cleared or drawn. GL ES
  // takes RGBA16F only with a float type, hence the half-float pairing.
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

GpuResources::Target& GpuResources::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
  Target& t = _targets[texture.get()];
  // A fresh entry has no owner and also lands here. Resetting drops the framebuffer, so
  // EnsureTarget builds a new one even if the size happens to match.
  if (t.owner.lock() != texture) {
    t = Target{};
    t.owner = texture;
  }
  EnsureTarget(t, std::max(1, texture->width()), std::max(1, texture->height()), texture->hdr());
  return t;
}

const GpuResources::Target* GpuResources::FindTarget(const RenderTexture& texture) const {
  const auto it = _targets.find(&texture);
  return it == _targets.end() || !it->second.framebuffer ? nullptr : &it->second;
}

void GpuResources::Sweep(std::int64_t frame) {
  // Every few seconds: free the GPU copies of dead assets (a mesh merely out of view keeps its
  // copy, so coming back into view costs no upload), and interface pictures nobody drew for a
  // while (they are known only by address).
  std::erase_if(_meshes, [](const auto& e) { return e.second.owner.expired(); });
  std::erase_if(_textures, [](const auto& e) { return e.second.owner.expired(); });
  // A picture last used in frame 100 survives a sweep at 400, as 300 is not more than 300, and
  // goes at 401. `frame` must come from the same count as SetFrame's.
  std::erase_if(_uiTextures,
                [&](const auto& e) { return frame - e.second.lastUsed > kUnusedFrames; });
  std::erase_if(_targets, [](const auto& e) { return e.second.owner.expired(); });
  std::erase_if(_programs, [](const auto& e) { return e.second.owner.expired(); });
}

}  // namespace engine
