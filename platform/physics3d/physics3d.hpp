#pragma once
// The few 3D queries the game needs: capsule, sphere and box colliders (collider3d.hpp), a ray
// cast that returns the first collider hit, and trigger entries between triggers and other
// colliders, tested along their swept paths between steps.
//
// Ray casts are true 3D: the collider nearest along the ray wins, triggers included, so of two
// colliders under the same screen point the one nearer the camera is hit.
//
// Trigger entries are tested on the screen plane. The game is flat: its 3D colliders (the
// cutter, rope images, tap targets) sit at different depths only to order them for rays, and
// the cutter must meet a rope wherever it crosses the drawn line. So for trigger entries every
// collider reaches without end along the view axis z: two colliders touch when their outlines
// as the camera sees them overlap, whatever their depths.
//
// Each step, every live collider's shape is compared with its shape at the previous step, and a
// pair in which at least one side is a trigger touches when the two shapes meet at any moment
// in between (both sides may move; a shape that turns or stretches is followed in sub-steps, see
// swept_contact.hpp). A collider that has just gone live is taken where it is at the next step,
// with no path behind it; one whose sweep was restarted sweeps from where it was restarted.
// An entry is reported once, at the step the pair starts touching; a pair that stops touching
// and touches again is reported again, and so is a pair whose collider was switched off and on.
// Two colliders of the same object never touch.
//
// Entries are reported after every pair has been tested: onTriggerEnter3D(other) on every live
// behaviour of each side's object, the trigger's side first. A behaviour may switch off, add or
// remove colliders from that call; the rest of the step's reports are still delivered.
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics3d/swept_contact.hpp"

namespace rw {

class Collider3D;

struct RaycastHit3D {
  Collider3D* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

class Physics3D {
 public:
  Physics3D();
  ~Physics3D();
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  // Reports the trigger entries that happened since the last step.
  void step(float dt);
  // The live collider nearest along the ray within maxDistance, triggers included; a ray that
  // starts inside a collider hits it at distance 0. A zero direction hits nothing.
  std::optional<RaycastHit3D> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity()) const;
  // The same, passing through every collider for which `passThrough` is true.
  std::optional<RaycastHit3D> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      const std::function<bool(const Collider3D&)>& passThrough) const;

  // Called by the colliders when they go live and when they stop (both safe to repeat).
  void add(Collider3D& collider);
  void remove(Collider3D& collider);
  void restartSweep(const Collider3D& collider);
  size_t colliderCount() const { return colliders_.size(); }

 private:
  struct Tracked {
    Collider3D* collider;
    CoreShape previous;
    bool hasPrevious = false;
  };
  using Pair = std::pair<const Collider3D*, const Collider3D*>;
  struct Entry {
    Ref<Collider3D> trigger;
    Ref<Collider3D> other;
  };

  static Pair keyOf(const Collider3D* a, const Collider3D* b);
  std::vector<Entry> testPairs();
  static void report(const Entry& entry);

  std::vector<Tracked> colliders_;
  std::set<Pair> touching_;  // pairs touching at the last step, the lower address first
};

}  // namespace rw
