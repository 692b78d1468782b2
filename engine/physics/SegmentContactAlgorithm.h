#pragma once

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btTransform.h>

#include <array>
#include <new>
#include <utility>

class btCapsuleShape;
class btPersistentManifold;

namespace engine {

// What the capsule's pair algorithms share: contacts placed along the capsule's core segment,
// where the other shape's distance is least and at the segment's ends, in a manifold that holds
// the capsule first. The manifold is the caller's when it brings one (a terrain's or a mesh's,
// shared by all of its triangles), otherwise the algorithm's own.
class SegmentContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // The pair comes capsule first; the algorithms inherit this constructor.
  SegmentContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                          const btCollisionObjectWrapper* capsule,
                          const btCollisionObjectWrapper* other);
  ~SegmentContactAlgorithm() override;

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  // One contact between the capsule's surface and the other shape's, in world space.
  struct Contact {
    btVector3 onSurface;  // on the other shape
    btVector3 normal;     // out of the other shape, toward the capsule
    btScalar distance;    // between the surfaces; negative where they overlap
  };
  // The deepest point of the capsule's segment, then its two ends where they lie apart from it.
  struct Contacts {
    std::array<Contact, 3> points;
    int count = 0;
  };

  // The other shape's signed distance at a point of its own space: the nearest point of its
  // surface and the way out of it there.
  struct Probe {
    btScalar distance;
    btVector3 onSurface;
    btVector3 normal;
  };

  // Makes an `Algorithm` with the capsule first, whichever way the pair comes.
  template <class Algorithm>
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(bool swapped) { m_swapped = swapped; }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
      return m_swapped ? new (memory) Algorithm(info, body1, body0)
                       : new (memory) Algorithm(info, body0, body1);
    }
  };

 protected:
  // The capsule's core segment in the other shape's space (placed by `pose`): from `start`,
  // `along` to its other end.
  struct Segment {
    btVector3 start, along;
    btVector3 At(btScalar t) const { return start + along * t; }
  };
  static Segment CoreIn(const btCapsuleShape& capsule, const btTransform& capsulePose,
                        const btTransform& pose);
  // The contacts of a capsule of `radius` round `core`, where `measure(point)` gives the
  // other shape's Probe, convex along the segment.
  template <class Measure>
  static Contacts ContactsAlong(const Segment& core, btScalar radius, const btTransform& pose,
                                Measure&& measure);

  // Fills the result's manifold with the contacts `collide(capsule, other)` finds, the capsule's
  // wrapper first whichever way Bullet passes the pair.
  template <class Collide>
  void Process(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
               btManifoldResult& result, Collide&& collide) {
    if (!Begin(result)) return;
    const auto [capsule, other] = Sides(body0, body1);
    Report(result, collide(*capsule, *other));
  }

 private:
  // The capsule's wrapper and the other's, whichever way Bullet passes them.
  static std::pair<const btCollisionObjectWrapper*, const btCollisionObjectWrapper*> Sides(
      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  // Points the result at the manifold; false when there is none to fill.
  bool Begin(btManifoldResult& result);
  // Adds the contacts, then lets the manifold drop points that no longer touch when it is the
  // algorithm's own.
  void Report(btManifoldResult& result, const Contacts& contacts);

  // Where along the segment (0 to 1) contacts go: the deepest point first, then each end that
  // lies apart from it. `distance(t)` is the other shape's distance from the segment's point at
  // t, convex along it.
  struct Points {
    std::array<btScalar, 3> at{};
    int count = 0;
  };
  template <class Distance>
  static Points PointsAlong(bool hasLength, Distance&& distance);

  btPersistentManifold* _manifold = nullptr;
  bool _ownManifold = false;
};

template <class Distance>
SegmentContactAlgorithm::Points SegmentContactAlgorithm::PointsAlong(bool hasLength,
                                                                     Distance&& distance) {
  // A step small beside any limb (a thousandth of its length): if the distance grows over it,
  // the distance, convex along the segment, grows all the way.
  constexpr btScalar kNudge = 1e-3f;
  // Golden-section steps that narrow the rest of the segment to below one nudge.
  constexpr int kNarrowings = 15;
  // An end closer than this (a fraction of the segment) to the deepest point adds nothing.
  constexpr btScalar kApart = 0.1f;

  // An end is deepest when the distance grows on leaving it; otherwise a golden-section search
  // finds the bottom.
  btScalar deepest = 0;
  if (hasLength && distance(kNudge) < distance(0)) {
    if (distance(1 - kNudge) >= distance(1)) {
      deepest = 1;
    } else {
      constexpr btScalar kGolden = 0.618034f;
      btScalar low = kNudge, high = 1 - kNudge;
      btScalar left = high - kGolden * (high - low), right = low + kGolden * (high - low);
      btScalar atLeft = distance(left), atRight = distance(right);
      for (int i = 0; i < kNarrowings; ++i) {
        if (atLeft < atRight) {
          high = right;
          right = left;
          atRight = atLeft;
          left = high - kGolden * (high - low);
          atLeft = distance(left);
        } else {
          low = left;
          left = right;
          atLeft = atRight;
          right = low + kGolden * (high - low);
          atRight = distance(right);
        }
      }
      deepest = (low + high) / 2;
    }
  }
  Points points;
  points.at[points.count++] = deepest;
  if (hasLength) {
    if (deepest > kApart) points.at[points.count++] = 0;
    if (deepest < 1 - kApart) points.at[points.count++] = 1;
  }
  return points;
}

template <class Measure>
SegmentContactAlgorithm::Contacts SegmentContactAlgorithm::ContactsAlong(const Segment& core,
                                                                         btScalar radius,
                                                                         const btTransform& pose,
                                                                         Measure&& measure) {
  const Points points = PointsAlong(core.along.length2() > SIMD_EPSILON,
                                    [&](btScalar t) { return measure(core.At(t)).distance; });
  Contacts contacts;
  for (int i = 0; i < points.count; ++i) {
    const Probe probe = measure(core.At(points.at[i]));
    contacts.points[contacts.count++] = {pose(probe.onSurface), pose.getBasis() * probe.normal,
                                         probe.distance - radius};
  }
  return contacts;
}

}  // namespace engine
