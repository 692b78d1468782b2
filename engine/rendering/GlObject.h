/*
 * Gives each kind of GL name an owner that deletes it when destroyed, reset or overwritten by a
 * move. The deleter is part of the type, so a buffer cannot be assigned to a texture by mistake.
 * Zero stands for owning nothing, which is also the state of a moved-from object.
 */
#pragma once

#include <utility>

#include "engine/rendering/Gl.h"

namespace engine {

// Owns one GL name and deletes it with `Delete`; move-only. Only the renderer makes them,
// and it destroys them all while its context is still current.
template <void (*Delete)(GLuint)>
class GlObject {
 public:
  GlObject() = default;
  // Takes over the name: nobody else may delete it or wrap it again.
  explicit GlObject(GLuint id) : _id(id) {}
  ~GlObject() { Reset(); }
  GlObject(GlObject&& other) noexcept : _id(std::exchange(other._id, 0)) {}
  GlObject& operator=(GlObject&& other) noexcept {
    // Without this test a self-move would delete the name it is meant to keep.
    if (this != &other) {
      Reset();
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  GLuint id() const { return _id; }
  explicit operator bool() const { return _id != 0; }
  // Clearing the name makes a second Reset, or the destructor after it, do nothing.
  void Reset() {
    if (_id) Delete(_id);
    _id = 0;
  }

 private:
  GLuint _id = 0;
};

namespace gl {
// These wrappers exist because epoxy's entry points are function pointer variables, which cannot
// be template arguments.
inline void DeleteBuffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
inline void DeleteVertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
inline void DeleteTexture(GLuint id) {
  glDeleteTextures(1, &id);
}
inline void DeleteFramebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
inline void DeleteRenderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
inline void DeleteProgram(GLuint id) {
  glDeleteProgram(id);
}
inline void DeleteShader(GLuint id) {
  glDeleteShader(id);
}
}  // namespace gl

using GlBuffer = GlObject<gl::DeleteBuffer>;
using GlVertexArray = GlObject<gl::DeleteVertexArray>;
using GlTexture = GlObject<gl::DeleteTexture>;
using GlFramebuffer = GlObject<gl::DeleteFramebuffer>;
using GlRenderbuffer = GlObject<gl::DeleteRenderbuffer>;
using GlProgram = GlObject<gl::DeleteProgram>;
using GlShader = GlObject<gl::DeleteShader>;

}  // namespace engine
