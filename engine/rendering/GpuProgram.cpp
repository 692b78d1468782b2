/*
 * Turns a pair of shader stages into a linked GL program and a table of its active uniforms. Each
 * stage is compiled behind a version header, the two are linked, and GL is asked which uniforms
 * survived; the fixed locations are then looked up in that table. A failed compile or link throws
 * before the table is built. Construction leaves the new program current, and Set writes to
 * whichever program is current.
 */
#include "engine/rendering/GpuProgram.h"

#include <algorithm>

#include "engine/core/LoadError.h"
#include "engine/rendering/Shader.h"

namespace engine {

namespace {

GLuint Compile(GLenum stage, const Shader::Stage& source, bool gles) {
  // One source for both: the version header (and ES precision) come first, then #line so the
  // compiler's line numbers match the file.
  const std::string header = gles
                                 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                 : "#version 330 core\n";
  const std::string text = header + "#line 1\n" + source.source;
  const char* ptr = text.c_str();
  GLuint id = glCreateShader(stage);
  glShaderSource(id, 1, &ptr, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log, so the buffer gets at
    // least one byte; the loop below trims the zero and trailing newlines from the message.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(id, length, nullptr, log.data());
    glDeleteShader(id);
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
      log.pop_back();
    throw LoadError(source.file + ": the shader does not compile:\n" + log);
  }
  return id;
}

}  // namespace

GpuProgram::GpuProgram(const std::shared_ptr<const Shader>& source, bool gles) : owner(source) {
  const Shader& shader = *source;
  GlShader vs(Compile(GL_VERTEX_SHADER, shader.vertex(), gles));
  GlShader fs(Compile(GL_FRAGMENT_SHADER, shader.fragment(), gles));
  program = GlProgram(glCreateProgram());
  glAttachShader(program.id(), vs.id());
  glAttachShader(program.id(), fs.id());
  glLinkProgram(program.id());
  GLint ok = 0;
  glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program.id(), length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
      log.pop_back();
    throw LoadError(shader.vertex().file + " and " + shader.fragment().file +
                    ": the shaders do not link:\n" + log);
  }
  GLint count = 0;
  glGetProgramiv(program.id(), GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program.id(), static_cast<GLuint>(i), sizeof(name), &length, &size, &type,
                       name);
    std::string n(name, static_cast<std::size_t>(length));
    // GL reports an array by its first element, such as "u_PointPos[0]"; without the suffix
    // Find("u_PointPos") matches it. The location is still asked for under GL's own spelling.
    if (n.ends_with("[0]")) n.resize(n.size() - 3);
    const bool material = n.starts_with("_") && type != GL_SAMPLER_2D;
    uniforms.push_back({n, glGetUniformLocation(program.id(), name), type, material});
  }
  // A uniform the shader lacks, or that was dropped as unused, gets -1 here, and GL silently
  // ignores a glUniform call on location -1.
  viewProj = Find("u_ViewProj");
  invViewProj = Find("u_InvViewProj");
  cameraPos = Find("u_CameraPos");
  sunDir = Find("u_SunDir");
  sunColor = Find("u_SunColor");
  ambient = Find("u_Ambient");
  pointPos = Find("u_PointPos");
  pointColor = Find("u_PointColor");
  pointCount = Find("u_PointCount");
  fog = Find("u_Fog");
  fogColor = Find("u_FogColor");
  skyTop = Find("u_SkyTop");
  skyHorizon = Find("u_SkyHorizon");
  ground = Find("u_Ground");
  mainColor = Find("_MainColor");
  mainTex = Find("_MainTex");
  screenSize = Find("u_ScreenSize");
  cameraRight = Find("u_CameraRight");
  cameraUp = Find("u_CameraUp");
  terrainLight = Find("u_TerrainLight");
  // glUniform1i writes to the current program, so this one must be bound first. The program stores
  // the units, so setting them once is enough.
  glUseProgram(program.id());
  if (mainTex >= 0) glUniform1i(mainTex, 0);
  if (terrainLight >= 0) glUniform1i(terrainLight, 1);
}

// The uniform's program must be current, since only a location is passed to GL. Narrower types
// take the leading channels, and an int drops the fraction: r = 2.9 arrives as 2. Types not
// listed, such as matrices and samplers, are left alone.
void GpuProgram::Set(const Uniform& u, const Color& v) {
  switch (u.type) {
    case GL_FLOAT:
      glUniform1f(u.location, v.r);
      break;
    case GL_FLOAT_VEC2:
      glUniform2f(u.location, v.r, v.g);
      break;
    case GL_FLOAT_VEC3:
      glUniform3f(u.location, v.r, v.g, v.b);
      break;
    case GL_FLOAT_VEC4:
      glUniform4f(u.location, v.r, v.g, v.b, v.a);
      break;
    case GL_INT:
      glUniform1i(u.location, static_cast<GLint>(v.r));
      break;
    default:
      break;
  }
}

// The pointer leads into `uniforms`, so it holds only while that list lives unchanged.
const GpuProgram::Uniform* GpuProgram::FindUniform(std::string_view name) const {
  for (const auto& u : uniforms)
    if (u.name == name) return &u;
  return nullptr;
}

GLint GpuProgram::Find(std::string_view name) const {
  for (const auto& u : uniforms)
    if (u.name == name) return u.location;
  return -1;
}

}  // namespace engine
