#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include <vector>

namespace engine {

// A walk down a broadphase tree along a ray, nearer boxes first, that goes no further than the
// ray can still reach. Bullet's own walk goes the ray's whole length whatever it hits: a sight
// ray stopped by the first soldier or wall still visited every box behind it, to the far end
// of the field.
class RayWalk {
 public:
  // Calls `visit(leaf)` for every leaf of `tree` whose box the ray from `from` along the unit
  // `direction` enters within `reach`, nearer boxes first. `visit` returns the reach left, which
  // a hit shortens; the reach left at the end is returned.
  template <class Visit>
  btScalar Walk(const btDbvt& tree, const btVector3& from, const btVector3& direction,
                btScalar reach, Visit&& visit) {
    if (!tree.m_root) return reach;
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      signs[i] = inverse[i] < 0;
    }
    const auto enters = [&](const btDbvtNode* node, btScalar& entry) {
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      return btRayAabb2(from, inverse, signs, bounds, entry, 0, reach);
    };
    _stack.clear();
    btScalar entry = 0;
    if (enters(tree.m_root, entry)) _stack.push_back({tree.m_root, entry});
    while (!_stack.empty()) {
      const Entry next = _stack.back();
      _stack.pop_back();
      if (next.entry > reach) continue;  // a hit since it was pushed lies nearer
      if (next.node->isleaf()) {
        reach = visit(next.node);
        continue;
      }
      Entry children[2] = {{next.node->childs[0], 0}, {next.node->childs[1], 0}};
      const bool meets0 = enters(children[0].node, children[0].entry);
      const bool meets1 = enters(children[1].node, children[1].entry);
      if (meets0 && meets1) {
        // The nearer goes on top, to be walked first.
        const bool firstNearer = children[0].entry <= children[1].entry;
        _stack.push_back(children[firstNearer ? 1 : 0]);
        _stack.push_back(children[firstNearer ? 0 : 1]);
      } else if (meets0) {
        _stack.push_back(children[0]);
      } else if (meets1) {
        _stack.push_back(children[1]);
      }
    }
    return reach;
  }

 private:
  struct Entry {
    const btDbvtNode* node;
    btScalar entry;
  };
  std::vector<Entry> _stack;  // kept between walks, so that a walk allocates nothing
};

}  // namespace engine
