#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/rendering/GlObject.h"

namespace engine {

class Shader;

// A shader compiled and linked for the GL in use, with its uniforms. Those named "_Name" (but
// samplers) are material properties; the locations of the values the renderer sets itself are
// looked up once. Samplers "_MainTex" and "u_TerrainLight" read texture units 0 and 1.
struct GpuProgram {
  struct Uniform {
    std::string name;
    GLint location;
    GLenum type;
    bool material;  // "_Name": a material property, reset between materials
  };

  // Throws LoadError naming the files and the compiler's or the linker's log.
  GpuProgram(const std::shared_ptr<const Shader>& source, bool gles);

  GLint Find(std::string_view name) const;
  const Uniform* FindUniform(std::string_view name) const;
  // A float, colour or vector property into a uniform of whichever of those types the shader
  // declared, so a float set as a colour (or the other way round) still arrives.
  static void Set(const Uniform& u, const Color& value);

  std::weak_ptr<const Shader> owner;
  GlProgram program;
  std::vector<Uniform> uniforms;
  GLint viewProj, invViewProj, cameraPos, sunDir, sunColor, ambient, pointPos, pointColor,
      pointCount, fog, fogColor, skyTop, skyHorizon, ground, mainColor, mainTex, screenSize,
      cameraRight, cameraUp, terrainLight;
};

}  // namespace engine
