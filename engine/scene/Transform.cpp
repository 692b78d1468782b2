/*
 * Local position, rotation and scale are the source of truth here, and the world matrix and
 * rotation are derived from them on demand. A change of placement stores the local values, counts
 * the change in this transform and its ancestors, and marks the subtree dirty; nothing is
 * recomputed until a world value is read, which first brings the parent up to date. World-space
 * setters convert into the parent's space before storing. All of it rests on one rule: the
 * descendants of a dirty transform are dirty too.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/scene/World.h"

namespace engine {

Transform::~Transform() = default;

namespace {
// Shared by all transforms of the process, hence atomic. Relaxed order is enough because the
// number orders no other data.
std::atomic<std::uint64_t> changes{0};
}

std::uint64_t Transform::changeCount() {
  return changes.load(std::memory_order_relaxed);
}

void Transform::MarkDirty() {
  // A dirty transform's descendants are all dirty already, so the walk stops there.
  if (_dirty) return;
  _dirty = true;
  // Counted only on the way from clean to dirty. Two moves of a parent with no world read in
  // between raise a child's version once, since the child is still dirty at the second.
  ++_version;
  changes.fetch_add(1, std::memory_order_relaxed);
  for (const auto& child : _children)
    child->transform().MarkDirty();
}

void Transform::NoteLocalChange() {
  ++_localVersion;
  NoteInnerChange(_parent);
}

// Starts at `from` itself and climbs to the root; null is fine and counts nothing, as when a root
// changes.
void Transform::NoteInnerChange(Transform* from) {
  for (Transform* p = from; p; p = p->_parent)
    ++p->_innerVersion;
}

void Transform::UpdateWorld() const {
  if (!_dirty) return;
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  // Reading the parent's world values cleans it first, recursively up to the root, so a transform
  // never becomes clean under a dirty parent. MarkDirty's early stop depends on that.
  if (_parent) {
    _world = _parent->localToWorldMatrix() * local;
    _worldRotation = _parent->rotation() * _localRotation;
  } else {
    _world = local;
    _worldRotation = _localRotation;
  }
  _dirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  NoteLocalChange();
  _localPosition = p;
  _dirty = false;  // force the walk: the cached state may be clean
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  NoteLocalChange();
  _localRotation = q.normalized();
  // An already dirty transform would make MarkDirty return at once, and this change would be
  // missing from _version and the global count.
  _dirty = false;
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  NoteLocalChange();
  _localScale = s;
  _dirty = false;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _world;
}

Vector3 Transform::position() const {
  return localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}

// Multiplies the scales axis by axis up to the root and ignores rotation: a parent of (2,1,1) over
// a local (3,1,1) gives (6,1,1). With turned children under uneven scales this only approximates
// the real shape. Not cached, so each call walks the whole chain.
Vector3 Transform::lossyScale() const {
  const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3::one();
  return Vector3::Scale(parentScale, _localScale);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Both at once: the children are marked out of date once, not twice.
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
  // One call for both values, so _localVersion and the ancestors' counters go up by one, not two.
  NoteLocalChange();
  _dirty = false;
  MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return localToWorldMatrix().MultiplyPoint3x4(p);
}

float Transform::UniformWorldScale() const {
  float scale = 1;
  for (const Transform* t = this; t; t = t->_parent) {
    const Vector3& s = t->_localScale;
    // Compared exactly, so a tiny difference between axes also gives 0. Scales of 2 and 0.5 along
    // the chain give 1, while one (2,2,3) anywhere in it gives 0. A true scale of zero gives 0 as
    // well and takes the general path in the caller.
    if (s.x != s.y || s.y != s.z) return 0;
    scale *= s.x;
  }
  return scale;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Bodies write their places back under other moving transforms every step: undoing a turn
  // and one scale costs far less than a general inverse of the parent's matrix.
  if (const float scale = UniformWorldScale(); scale != 0)
    return Quaternion::Inverse(rotation()) * (p - position()) / scale;
  return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

// Undoes rotation only, so the length is kept; the Vector variants below go through the matrix and
// include scale, but no position.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection leaves scale out, so moving by (0,0,1) in Self space covers one world unit
  // even under a parent scaled by 2.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  const Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(_localRotation * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  if (space == Space::Self)
    SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Half a turn about the y axis through the origin takes (1,0,0) to (-1,0,0). Moving first does
  // not disturb the rotation read on the next line.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, and the rotation is left as it is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->_parent)
    t = t->_parent;
  return *t;
}

Transform& Transform::GetChild(std::size_t index) const {
  assert(index < _children.size());
  return _children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // Each part of the path is matched against direct children only, so "Hand" does not find
  // "Arm/Hand". If two children share a name, the second is tried when the rest of the path is not
  // under the first.
  for (const auto& child : _children) {
    if (child->name() != head) continue;
    if (slash == std::string_view::npos) return &child->transform();
    if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself, which is how the assert in SetParent also refuses
// making an object its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

// Returns the very list that owns this object, so erasing from it without first moving the pointer
// out destroys the object.
std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() {
  if (_parent) return _parent->_children;
  Scene* scene = gameObject().scene();
  assert(scene && "a root object outside any scene has no siblings");
  return scene->_roots;
}

std::size_t Transform::GetSiblingIndex() const {
  if (!_parent && !gameObject().scene()) return 0;
  auto& siblings = const_cast<Transform*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &gameObject()) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!_parent && !gameObject().scene()) return;
  auto& siblings = Siblings();
  const std::size_t from = GetSiblingIndex();
  // The index is the final place, counted after removal: in A, B, C moving A to 2 leaves B, C and
  // inserts at the end, giving B, C, A. The list holds at least this object, so size() - 1 cannot
  // wrap.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Transform::SetAsLastSibling() {
  if (!_parent && !gameObject().scene()) return;
  SetSiblingIndex(Siblings().size() - 1);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  assert(!(parent && parent->IsChildOf(*this)) && "a transform cannot become its own descendant");
  GameObject& object = gameObject();
  // World values are taken before anything is unlinked, while they still follow from the old
  // parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  // The old ancestors lose a descendant: what it carried within them has moved.
  NoteInnerChange(_parent);

  // Take ownership out of the old container.
  std::unique_ptr<GameObject> owned;
  if (_parent || object.scene()) {
    auto& siblings = Siblings();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& o) { return o.get() == &object; });
    assert(it != siblings.end());
    owned = std::move(*it);
    siblings.erase(it);
  }
  assert(owned && "only objects owned by a scene or parent can be moved");

  Scene* scene = parent ? parent->gameObject().scene() : object.scene();
  // Set only after the object has left its old list, because Siblings() picks the list by _parent.
  _parent = parent;
  if (parent)
    parent->_children.push_back(std::move(owned));
  else
    scene->_roots.push_back(std::move(owned));
  object.world().AssignScene(object, scene);

  if (worldPositionStays) {
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    _localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation =
        parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
    // A parent scale of 0 on an axis cannot be divided out, so the local scale becomes 0 there.
    // Otherwise a world scale of 6 under a parent of 2 gives 3.
    _localScale = Vector3{parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
  }
  // _parent is the new one by now, so this counts the arrival in the new ancestors, as the earlier
  // call counted the departure in the old.
  NoteLocalChange();
  _dirty = false;
  MarkDirty();
  // Comes last, when the hierarchy and the placement are both final.
  object.world().RefreshActivation(object);
}

}  // namespace engine
