#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/rendering/GlObject.h"
#include "engine/rendering/GpuProgram.h"

namespace engine {

class Mesh;
class RenderTexture;
class Shader;
class Texture;

// The GPU copies of shaders, meshes, textures and render targets: made on first use, made again
// when their asset changes, dropped when it dies (interface pictures, known only by address,
// when nobody drew them for a while). The engine's own shaders come from its shader folder.
class GpuResources {
 public:
  // The vertex layout of meshes and trails.
  struct StreamVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
  };
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GlVertexArray vao;
    GlBuffer vertices, indices;
    std::uint32_t version = 0;
  };
  struct Target {
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0, height = 0;
    bool hdr = false;
    std::weak_ptr<const RenderTexture> owner;
  };

  GpuResources(bool gles, std::filesystem::path shaderDir);

  // Points the bound array buffer's StreamVertex fields at attributes 0 to 3.
  static void SetVertexLayout();
  // Throws LoadError naming the file and the compiler's log.
  GpuProgram& ProgramFor(const std::shared_ptr<const Shader>& shader);
  // `name`.vert and `name`.frag, or the vertex stage of another.
  GpuProgram& BuiltIn(const char* name, const char* vertexName = nullptr);
  std::shared_ptr<const Shader> BuiltInShader(const char* name);
  GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // The white texture for none.
  GLuint TextureFor(const std::shared_ptr<const Texture>& texture);
  GLuint UiTexture(const Image* image, std::uint64_t version);
  GLuint white() const { return _white.id(); }
  Target& TargetFor(const std::shared_ptr<RenderTexture>& texture);
  // What a camera last drew into; null before that.
  const Target* FindTarget(const RenderTexture& texture) const;
  // Throws std::runtime_error when GL cannot make one of that size.
  static void EnsureTarget(Target& target, int width, int height, bool hdr);

  // Textures and pictures used now are marked with this frame.
  void SetFrame(std::int64_t frame) { _frame = frame; }
  void Sweep(std::int64_t frame);

 private:
  struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    GlTexture texture;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
  };

  bool _gles;
  std::filesystem::path _shaderDir;
  std::int64_t _frame = 0;
  GlTexture _white;
  std::unordered_map<const Shader*, GpuProgram> _programs;
  std::unordered_map<std::string, std::shared_ptr<const Shader>> _builtInShaders;
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  std::unordered_map<const Texture*, GpuTexture> _textures;
  std::unordered_map<const Image*, GpuTexture> _uiTextures;
  std::unordered_map<const RenderTexture*, Target> _targets;
  std::vector<StreamVertex> _meshUpload;  // reused: meshes built in code may change every frame
};

}  // namespace engine
