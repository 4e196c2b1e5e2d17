/*
 * Simulates a pool's surface as a row of columns, each a damped spring pulled towards rest and
 * towards its neighbours. Splash() adds speed to a few columns and throws drops; advance() turns
 * the clock into fixed steps that move columns and drops, then pushes floating bodies up for the
 * same simulated time. Drawing and the surface queries read the resulting heights, which are
 * offsets from the object's y position. Changing the width or resolution rebuilds the columns at
 * the next splash or advance.
 */
#include "platform/water/water_surface.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/shape_outline.hpp"

namespace rw {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDropSpeed = 1.5f;   // surface speed below which a splash throws no drops
constexpr int kMaxDrops = 48;
constexpr double kMaxBacklog = 0.25;    // seconds; a long stall is not replayed step by step

}  // namespace

void WaterSurface2D::onAttach() { build(); }

int WaterSurface2D::wantedColumns() const {
  // Resolution is columns per unit of width, and the extra one closes the last gap: width 4 at
  // resolution 8 gives 32 gaps and 33 columns. The lower bounds keep at least two gaps.
  return std::max(2, static_cast<int>(std::lround(std::max(size.x, 0.01f) * std::max(resolution, 0.1f)))) + 1;
}

// Puts the whole surface back to rest; drops in flight and the time still pending are kept.
void WaterSurface2D::build() {
  int n = wantedColumns();
  heights_.assign(static_cast<size_t>(n), 0.0f);
  speeds_.assign(static_cast<size_t>(n), 0.0f);
  accel_.assign(static_cast<size_t>(n), 0.0f);
}

float WaterSurface2D::left() const { return transform().position().x - size.x * 0.5f; }

float WaterSurface2D::spacing() const { return size.x / static_cast<float>(std::max(columnCount() - 1, 1)); }

float WaterSurface2D::columnX(int i) const { return left() + spacing() * static_cast<float>(i); }

float WaterSurface2D::surfaceAt(float x) const {
  float rest = transform().position().y;
  if (heights_.empty()) return rest;
  float u = (x - left()) / spacing();
  if (u < 0 || u > static_cast<float>(columnCount() - 1)) return rest;
  // The right edge belongs to the last gap: with 5 columns, u = 4 gives i = 3 and t = 1, so i + 1
  // stays inside the array.
  int i = std::min(static_cast<int>(u), columnCount() - 2);
  float t = u - static_cast<float>(i);
  return rest + lerp(heights_[static_cast<size_t>(i)], heights_[static_cast<size_t>(i + 1)], t);
}

float WaterSurface2D::disturbance() const {
  float most = 0;
  for (float h : heights_) most = std::max(most, std::fabs(h));
  return most;
}

void WaterSurface2D::Splash(float x, float force) {
  // The size or resolution may have changed since the last step, and the index below must fit the
  // new columns.
  if (columnCount() != wantedColumns()) build();
  float u = (x - left()) / spacing();
  // Half a gap beyond either end still counts and is clamped to the end column; further out the
  // splash is ignored.
  if (u < -0.5f || u > static_cast<float>(columnCount()) - 0.5f) return;
  int centre = std::clamp(static_cast<int>(std::lround(u)), 0, columnCount() - 1);
  float push = force * splashSpeed;
  // A body is wider than one column: the push falls off over its neighbours so the dent is round.
  for (int d = -2; d <= 2; ++d) {
    int i = centre + d;
    if (i < 0 || i >= columnCount()) continue;
    // The shares are 1, 0.7 and 0.4 at distances 0, 1 and 2.
    speeds_[static_cast<size_t>(i)] += push * (1.0f - 0.3f * static_cast<float>(std::abs(d)));
  }
  // Counted before the drops are thrown, because the count varies their directions and radii.
  ++splashes_;
  throwDrops(columnX(centre), push);
}

void WaterSurface2D::throwDrops(float x, float surfaceSpeed) {
  float strength = std::fabs(surfaceSpeed);
  if (strength < kMinDropSpeed) return;
  // A strength of 4 throws 6 drops; weak splashes throw 2 and strong ones stop at 9.
  int count = std::clamp(static_cast<int>(strength * 1.5f), 2, 9);
  float y = surfaceAt(x);
  for (int k = 0; k < count && static_cast<int>(drops_.size()) < kMaxDrops; ++k) {
    // An even fan of directions, turned a little from one splash to the next.
    float side = (static_cast<float>(k) + 0.5f) / static_cast<float>(count) * 2 - 1;
    // Worked out from the counters and not from a random source, so the same splashes throw the
    // same drops. It runs from -0.5 to 0.4.
    float wobble = static_cast<float>((splashes_ * 7 + static_cast<unsigned>(k) * 13) % 10) / 10.0f - 0.5f;
    Vec2 velocity{(side + wobble * 0.3f) * (0.5f + strength * 0.15f),
                  (1.0f - std::fabs(side) * 0.5f) * (1.0f + strength * 0.45f)};
    float radius = 0.05f + 0.03f * static_cast<float>((k + splashes_) % 3);
    drops_.push_back({{x + side * 0.2f, y}, velocity, radius});
  }
}

void WaterSurface2D::step(float dt) {
  const size_t n = heights_.size();
  if (n == 0) return;
  float dx = spacing();
  // Dividing by the squared gap keeps the speed of the waves about the same at any resolution:
  // half the gap makes the coupling four times as strong.
  float coupling = spread / std::max(dx * dx, 1e-6f);
  // All accelerations are taken from the old heights before any column moves; doing both in one
  // loop would favour one direction.
  for (size_t i = 0; i < n; ++i) {
    // The pool's ends are walls: a missing neighbour counts as level with the column.
    float h = heights_[i];
    float l = i > 0 ? heights_[i - 1] : h;
    float r = i + 1 < n ? heights_[i + 1] : h;
    accel_[i] = -stiffness * h - damping * speeds_[i] + coupling * (l + r - 2 * h);
  }
  for (size_t i = 0; i < n; ++i) {
    // The height uses the speed just updated, which keeps the springs steadier than using the old
    // one.
    speeds_[i] += accel_[i] * dt;
    // A trough stops at nine tenths of the depth, so the surface never meets the bottom.
    heights_[i] = std::clamp(heights_[i] + speeds_[i] * dt, -size.y * 0.9f, size.y);
  }
  for (Drop& d : drops_) {
    d.velocity.y -= kGravity * dt;
    d.position += d.velocity * dt;
  }
  // Drops start at the surface, so only falling ones are removed; otherwise a new drop could
  // vanish at once.
  std::erase_if(drops_, [this](const Drop& d) { return d.velocity.y < 0 && d.position.y < surfaceAt(d.position.x); });
}

void WaterSurface2D::advance(double now) {
  if (columnCount() != wantedColumns()) build();
  // The first call only sets the clock, so no time has passed yet.
  if (lastTime_ < 0) lastTime_ = now;
  pending_ = std::min(pending_ + (now - lastTime_), kMaxBacklog);
  lastTime_ = now;
  float simulated = 0;
  // The small slack keeps a frame of exactly two steps from taking one now and one later.
  while (pending_ >= kStep - 1e-6) {
    step(kStep);
    pending_ -= kStep;
    simulated += kStep;
  }
  // Bodies get the time actually simulated, which is 0 in a frame too short for a step.
  if (buoyancy > 0) holdUpBodies(simulated);
}

void WaterSurface2D::holdUpBodies(float dt) {
  if (dt <= 0) return;
  const float lo = left(), hi = left() + size.x;
  const float bottom = transform().position().y - size.y;
  for (Body2D* body : gameObject().scene().findObjectsOfType<Body2D>()) {
    if (body->isKinematic()) continue;
    Vec2 p = body->position();
    if (p.x < lo || p.x > hi || p.y < bottom) continue;
    float reach = 0.25f;  // half the body's height, from its collider when it has one
    if (Collider2D* shape = body->gameObject().getComponent<Collider2D>())
      reach = std::max(shape->bounds().size.y * 0.5f, 0.05f);
    // The share of the body's height below the surface: 0 when it just touches, 0.5 when its
    // position is level with it, 1 when covered.
    float under = clamp01((surfaceAt(p.x) - (p.y - reach)) / (2 * reach));
    if (under <= 0) continue;
    Vec2 v = body->velocity();
    v.y += buoyancy * kGravity * under * dt;
    // The factor stops at 0, so a strong drag can halt a body but not turn it round.
    v = v * std::max(0.0f, 1.0f - drag * under * dt);
    body->setVelocity(v);
  }
}

Bounds WaterSurface2D::bounds() const {
  Vec3 p = transform().position();
  // A dent raises the top as much as a wave of the same size would, so the box may be taller than
  // the water but not lower.
  float top = p.y + std::max(disturbance(), 0.0f);
  return Bounds::fromMinMax({left(), p.y - size.y, p.z}, {left() + size.x, top, p.z});
}

void WaterSurface2D::draw(RenderContext& ctx) {
  const int n = columnCount();
  if (n < 2) return;
  const Vec3 origin = transform().position();
  const float bottom = origin.y - size.y;
  Mesh& mesh = ctx.mesh(nullptr);
  // One quad per gap between columns, the colour running from the surface down to the bottom.
  int prevTop = -1, prevBottom = -1;
  for (int i = 0; i < n; ++i) {
    float x = columnX(i);
    float top = origin.y + heights_[static_cast<size_t>(i)];
    // At rest this is 2/3 whatever the depth, so a wave's top comes out nearer to color and a
    // trough nearer to deepColor.
    float depthShare = clamp01((top - bottom) / std::max(size.y * 1.5f, 1e-3f));
    int t = mesh.vertex(ctx.toScreen({x, top, origin.z}), deepColor.lerp(color, depthShare));
    int b = mesh.vertex(ctx.toScreen({x, bottom, origin.z}), deepColor);
    if (prevTop >= 0) mesh.quad(prevTop, t, b, prevBottom);
    prevTop = t;
    prevBottom = b;
  }
  // Stroked after the quads so that the line lies over the water's edge.
  if (crestWidth > 0) {
    std::vector<StrokePoint> crest;
    crest.reserve(static_cast<size_t>(n));
    float half = crestWidth * ctx.pixelsPerUnit() * 0.5f;
    for (int i = 0; i < n; ++i)
      crest.push_back({ctx.toScreen({columnX(i), origin.y + heights_[static_cast<size_t>(i)], origin.z}), half, crestColor, 0});
    mesh.stroke(crest, false);
  }
  std::vector<Vec2> ring;
  for (const Drop& d : drops_) {
    float r = d.radius * ctx.pixelsPerUnit();
    Vec2 centre = ctx.toScreen({d.position.x, d.position.y, origin.z});
    ring.clear();
    // Small drops still get at least 8 segments, so they look round.
    outline::ellipse(ring, {r, r}, std::max(outline::segmentsFor(r), 8));
    for (Vec2& q : ring) q += centre;
    mesh.fill(ring, centre, {&color, 1}, crestColor.lerp(color, 0.5f));
  }
}

void WaterSurface2D::dumpState(nlohmann::json& out) const {
  WorldRenderer::dumpState(out);
  out["size"] = {size.x, size.y};
  out["columnCount"] = columnCount();
  out["disturbance"] = disturbance();
  out["drops"] = dropCount();
}

}  // namespace rw
