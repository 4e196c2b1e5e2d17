/*
 * Keeps the list of live colliders, answers ray casts by scanning it, and finds new trigger
 * contacts once per step. A step snapshots every shape, tests the pairs against the shapes saved
 * last time, saves the new shapes and touching pairs, and only then calls behaviours. The saved
 * pairs are what separates a new entry from a contact that continues, so add, remove and
 * restartSweep must keep that memory in line with the list.
 */
#include "platform/physics3d/physics3d.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics3d/collider3d.hpp"

namespace rw {

Physics3D::Physics3D() = default;
Physics3D::~Physics3D() = default;

void Physics3D::add(Collider3D& collider) {
  for (const Tracked& t : colliders_)
    if (t.collider == &collider) return;
  // With no previous shape, the next step uses the current shape for both ends of the path.
  colliders_.push_back({&collider, {}, false});
}

void Physics3D::remove(Collider3D& collider) {
  std::erase_if(colliders_, [&](const Tracked& t) { return t.collider == &collider; });
  // Dropping its pairs makes an overlap after it comes back a new entry.
  std::erase_if(touching_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void Physics3D::restartSweep(const Collider3D& collider) {
  for (Tracked& t : colliders_)
    if (t.collider == &collider) {
      // The touching pairs are left alone, so a pair that still touches at the next step is not
      // reported a second time.
      t.previous = collider.worldShape();
      t.hasPrevious = true;
    }
}

std::optional<RaycastHit3D> Physics3D::raycast(Vec3 origin, Vec3 direction, float maxDistance) const {
  return raycast(origin, direction, maxDistance, [](const Collider3D&) { return false; });
}

std::optional<RaycastHit3D> Physics3D::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                               const std::function<bool(const Collider3D&)>& passThrough) const {
  Vec3 unit = direction.normalized();
  if (unit.sqrLength() == 0) return std::nullopt;
  std::optional<RaycastHit3D> best;
  for (const Tracked& t : colliders_) {
    if (passThrough(*t.collider)) continue;
    std::optional<float> d = t.collider->rayDistance(origin, unit);
    // The strict comparison keeps the collider added earlier when two lie at the same distance.
    if (d && *d <= maxDistance && (!best || *d < best->distance)) best = RaycastHit3D{t.collider, origin + unit * *d, *d};
  }
  return best;
}

namespace {

// Screen-plane box around a shape's whole path in a step: a cheap first test for each pair.
struct Reach {
  Vec2 min, max;
  bool overlaps(const Reach& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

Reach reachOf(const CoreShape& before, const CoreShape& now) {
  // The box starts from a real point of the shape, not from zero, which would stretch it to the
  // world origin. The shape must therefore have at least one point.
  Reach r{now.points[0].xy(), now.points[0].xy()};
  for (const CoreShape* s : {&before, &now})
    for (size_t i = 0; i < static_cast<size_t>(s->count); ++i) {
      Vec2 p = s->points[i].xy();
      r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
      r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
  // The larger radius covers both ends of the path, so the quick test does not cut off a shape
  // that shrinks or grows.
  float grow = std::max(before.radius, now.radius);
  r.min -= Vec2{grow, grow};
  r.max += Vec2{grow, grow};
  return r;
}

}  // namespace

Physics3D::Pair Physics3D::keyOf(const Collider3D* a, const Collider3D* b) {
  // std::less orders unrelated pointers reliably, which a plain < does not promise. One order per
  // pair lets the set find it whichever collider comes first in the list.
  return std::less<const Collider3D*>{}(a, b) ? Pair{a, b} : Pair{b, a};
}

std::vector<Physics3D::Entry> Physics3D::testPairs() {
  std::vector<CoreShape> now;
  std::vector<Reach> reach;
  now.reserve(colliders_.size());
  reach.reserve(colliders_.size());
  for (const Tracked& t : colliders_) {
    now.push_back(t.collider->worldShape());
    reach.push_back(reachOf(t.hasPrevious ? t.previous : now.back(), now.back()));
  }

  std::set<Pair> touching;
  std::vector<Entry> entries;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    for (size_t j = i + 1; j < colliders_.size(); ++j) {
      const Tracked& a = colliders_[i];
      const Tracked& b = colliders_[j];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (&a.collider->gameObject() == &b.collider->gameObject() || !reach[i].overlaps(reach[j])) continue;
      const CoreShape& beforeA = a.hasPrevious ? a.previous : now[i];
      const CoreShape& beforeB = b.hasPrevious ? b.previous : now[j];
      if (!sweptTouch(beforeA, now[i], beforeB, now[j])) continue;
      Pair key = keyOf(a.collider, b.collider);
      // Recorded before the check for an old contact, so a lasting contact stays in the set and
      // remains silent next step.
      touching.insert(key);
      if (touching_.count(key)) continue;
      // When both are triggers, the one earlier in the list takes the trigger's place, and the
      // pair still yields a single entry.
      if (a.collider->isTrigger)
        entries.push_back({a.collider, b.collider});
      else
        entries.push_back({b.collider, a.collider});
    }
  }
  // The set is replaced, not merged: pairs that have parted drop out and can be reported again
  // later.
  touching_ = std::move(touching);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    // Index i still matches because nothing changes the list during the pass.
    colliders_[i].previous = now[i];
    colliders_[i].hasPrevious = true;
  }
  return entries;
}

namespace {

void tellObject(GameObject& object, Collider3D& other) {
  // Both conditions are checked anew for each behaviour, since an earlier one's call may have
  // disabled the next or asked for the object's destruction.
  for (Behaviour* b : object.getComponents<Behaviour>())
    if (b->isActiveAndEnabled() && !object.destroyPending())
      Scene::guard(*b, "onTriggerEnter3D", [&] { b->onTriggerEnter3D(other); });
}

}  // namespace

void Physics3D::report(const Entry& entry) {
  // Removal waits for the end of the frame, so both sides still exist here.
  Collider3D* trigger = entry.trigger.get();
  Collider3D* other = entry.other.get();
  if (!trigger || !other) return;
  tellObject(trigger->gameObject(), *other);
  tellObject(other->gameObject(), *trigger);
}

// The time step is not needed: motion is read from the saved shapes, not from speeds.
void Physics3D::step(float) {
  // Reports come after the whole pass: their calls may change the list of colliders.
  for (const Entry& e : testPairs()) report(e);
}

}  // namespace rw
