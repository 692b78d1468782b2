#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent, and the parent's
// ownership of its children. World values are derived lazily and cached; a change marks the
// subtree stale.
class Transform : public Component {
  FLAGFALL_REFLECT(Transform, void)

 public:
  Transform() = default;
  ~Transform() override;

  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulers, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }

  Transform* parent() const { return _parent; }
  Transform& root();
  // Moves the object under `parent` (null: to its scene's roots). With worldPositionStays the
  // object keeps its place in the world; otherwise its local values stay.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return _children.size(); }
  Transform& GetChild(std::size_t index) const;
  // A descendant by name or by path "A/B"; null if there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Goes up by one each time the world placement of this transform changes, including a
  // move of an ancestor; physics and rendering compare it with what they saw last.
  std::uint32_t version() const { return _version; }
  // Goes up by one each time this transform's own local values are set (a parent's move leaves
  // it alone): summed along a chain, it tells whether a part moved relative to an ancestor.
  std::uint32_t localVersion() const { return _localVersion; }
  // Goes up each time the local values of a transform below this one are set, or one is moved
  // in or out from under it: unchanged, nothing under it has moved relative to it.
  std::uint32_t innerVersion() const { return _innerVersion; }
  // Counts transforms going from clean to changed, in any world: a reader that saw the same
  // count before knows nothing has moved since.
  static std::uint64_t changeCount();

 private:
  friend class GameObject;
  friend class World;
  friend class SceneLoader;

  void MarkDirty();
  // Counts a change of this transform's own local values, here and in every ancestor.
  void NoteLocalChange();
  // Counts a change below `from` in it and in every ancestor of it.
  static void NoteInnerChange(Transform* from);
  void UpdateWorld() const;
  // The one scale of every axis when each scale from here to the root is the same on all three
  // axes (the world matrix is then a turn, a shift and that scale, and cheap to undo); else 0.
  float UniformWorldScale() const;
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  Vector3 _localPosition = Vector3::zero();
  Quaternion _localRotation = Quaternion::identity();
  Vector3 _localScale = Vector3::one();
  Transform* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;

  mutable Matrix4x4 _world = Matrix4x4::identity();
  mutable Quaternion _worldRotation = Quaternion::identity();
  mutable bool _dirty = true;
  std::uint32_t _version = 0;
  std::uint32_t _localVersion = 0;
  std::uint32_t _innerVersion = 0;
};

}  // namespace engine
