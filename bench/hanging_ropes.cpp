// "Hanging ropes": N circles, each on a rope from its own fixed anchor, with ropes cut and laid
// again on a schedule. The same workload as raw Box2D and through the engine (its scene, its
// components and its frame, the ropes cut and laid through SpringJoint2D by a behaviour), in
// this process, and the time per physics step compared.
//
// The workload, exactly: gravity (0, -9.81), steps of 0.02 s with 8 velocity and 3 position
// iterations; N circles (radius 0.3, density 1) on a ceil(sqrt N) grid of spacing 1, each hung
// 2 units below its anchor (a static body with no shape); every 4th rope rigid, the others
// springs of 1 Hz and damping ratio 0.5; the i-th circle starts with x velocity 0.5 sin(i). At
// global step s (warm-up included) with s % 50 == 0 the ropes with i % 20 == (s / 50) % 20 are
// cut, at s % 50 == 25 laid again (length 2). 100 warm-up steps, 1000 timed steps, 5 fresh
// worlds per N, the median reported.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace bench {

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUp = 100, kTimed = 1000;
constexpr int kCutEvery = 50, kLayAt = 25, kGroups = 20;
constexpr float kRadius = 0.3f, kDrop = 2.0f;
// Box2D's default friction, set on the engine's colliders too (its own default is higher).
constexpr float kFriction = 0.2f;

struct Rope {
  float x, y;  // the anchor; the circle hangs kDrop below it
  bool rigid;
  float vx;
};

std::vector<Rope> ropes(int n) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<Rope> out;
  for (int i = 0; i < n; ++i)
    out.push_back({static_cast<float>(i % columns), static_cast<float>(-(i / columns)), i % 4 == 0,
                   0.5f * std::sin(static_cast<float>(i))});
  return out;
}

// Which ropes step s cuts (+1), lays again (-1) or leaves (0), by group.
int scheduleAt(int s, int& group) {
  group = (s / kCutEvery) % kGroups;
  if (s % kCutEvery == 0) return 1;
  if (s % kCutEvery == kLayAt) return -1;
  return 0;
}

// ---- raw Box2D ----

void setSpring(b2DistanceJointDef& def, const Rope& r) {
  def.length = kDrop;
  if (r.rigid) {
    def.minLength = def.maxLength = kDrop;
    def.stiffness = def.damping = 0;
  } else {
    def.minLength = 0;
    def.maxLength = rw::SpringJoint2DDefaults::maxSpringLength;
    b2LinearStiffness(def.stiffness, def.damping, 1.0f, 0.5f, def.bodyA, def.bodyB);
  }
}

double rawBox2d(int n) {
  b2World world(b2Vec2(0, -9.81f));
  const std::vector<Rope> specs = ropes(n);
  std::vector<b2Body*> circles, anchors;
  std::vector<b2Joint*> joints(specs.size(), nullptr);
  auto lay = [&](size_t i) {
    b2DistanceJointDef def;
    def.bodyA = circles[i];
    def.bodyB = anchors[i];
    setSpring(def, specs[i]);
    joints[i] = world.CreateJoint(&def);
  };
  for (const Rope& r : specs) {
    b2BodyDef a;
    a.position.Set(r.x, r.y);
    anchors.push_back(world.CreateBody(&a));
    b2BodyDef c;
    c.type = b2_dynamicBody;
    c.position.Set(r.x, r.y - kDrop);
    c.linearVelocity.Set(r.vx, 0);
    b2Body* body = world.CreateBody(&c);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef f;
    f.shape = &circle;
    f.density = 1;
    f.friction = kFriction;
    body->CreateFixture(&f);
    circles.push_back(body);
  }
  for (size_t i = 0; i < specs.size(); ++i) lay(i);
  auto step = [&](int s) {
    int group = 0;
    if (int what = scheduleAt(s, group))
      for (size_t i = static_cast<size_t>(group); i < specs.size(); i += kGroups) {
        if (what > 0 && joints[i]) {
          world.DestroyJoint(joints[i]);
          joints[i] = nullptr;
        } else if (what < 0 && !joints[i]) {
          lay(i);
        }
      }
    world.Step(kStep, 8, 3);
  };
  for (int s = 0; s < kWarmUp; ++s) step(s);
  auto t0 = Clock::now();
  for (int s = kWarmUp; s < kWarmUp + kTimed; ++s) step(s);
  return microsSince(t0) / kTimed;
}

// ---- the engine ----

// Cuts and lays the ropes on the schedule, before each physics step, as the game's handles and
// cutters do: laying adds a SpringJoint2D to the circle, cutting removes it.
class RopeSchedule : public rw::Behaviour {
 public:
  std::vector<rw::GameObject*> circles;
  std::vector<Rope> specs;
  int steps = 0;

  void fixedUpdate() override {
    int group = 0;
    if (int what = scheduleAt(steps, group))
      for (size_t i = static_cast<size_t>(group); i < circles.size(); i += kGroups) {
        rw::SpringJoint2D* joint = circles[i]->getComponent<rw::SpringJoint2D>();
        if (what > 0 && joint) {
          // Off first: the physics joint goes now, as Box2D's does, not when the component is
          // removed at the end of the frame.
          joint->setEnabled(false);
          circles[i]->removeComponent(joint);
        } else if (what < 0 && !joint) {
          lay(*circles[i], specs[i]);
        }
      }
    ++steps;
  }

  static void lay(rw::GameObject& circle, const Rope& r) {
    auto* joint = circle.addComponent<rw::SpringJoint2D>();
    joint->setConnectedAnchor({r.x, r.y});
    joint->setAutoDistance(false);
    joint->setDistance(kDrop);
    joint->setFrequency(r.rigid ? 0.0f : 1.0f);
    joint->setDampingRatio(r.rigid ? 0.0f : 0.5f);
  }
};

// The circles as a scene file would have them, every rope in place as on the Box2D side.
std::string sceneJson(const std::vector<Rope>& specs) {
  std::string s = R"({"scene": "ropes", "objects": [{"name": "Schedule", "components": [{"type": "RopeSchedule"}]})";
  char buf[640];
  for (size_t i = 0; i < specs.size(); ++i) {
    const Rope& r = specs[i];
    std::snprintf(buf, sizeof buf,
                  R"(, {"name": "C%zu", "position": [%.9g, %.9g, 0], "components": [)"
                  R"({"type": "Body2D", "angularDamping": 0, "velocity": [%.9g, 0]},)"
                  R"({"type": "CircleCollider2D", "radius": %g, "density": 1, "friction": %g},)"
                  R"({"type": "SpringJoint2D", "connectedAnchor": [%.9g, %.9g], "autoDistance": false, "distance": %g,)"
                  R"( "frequency": %g, "dampingRatio": %g}]})",
                  i, r.x, r.y - kDrop, r.vx, kRadius, kFriction, r.x, r.y, kDrop, r.rigid ? 0.0 : 1.0,
                  r.rigid ? 0.0 : 0.5);
    s += buf;
  }
  return s + "]}";
}

double engineRun(int n) {
  rw::Engine engine(rw::EngineOptions{});
  const std::vector<Rope> specs = ropes(n);
  loadOrExit(engine, "ropes", sceneJson(specs));
  useShapeMasses(engine, "C", specs.size());
  auto* schedule = engine.scene().findByPath("Schedule")->getComponent<RopeSchedule>();
  schedule->specs = specs;
  for (size_t i = 0; i < specs.size(); ++i) schedule->circles.push_back(engine.scene().findByPath("C" + std::to_string(i)));
  auto runUntil = [&](int steps) {
    while (schedule->steps < steps) engine.frame(rw::Engine::kHeadlessFrame);
  };
  runUntil(kWarmUp);
  auto t0 = Clock::now();
  runUntil(kWarmUp + kTimed);
  return microsSince(t0) / kTimed;
}

}  // namespace

void hangingRopes(int runs) {
  rw::TypeRegistry::instance().add<RopeSchedule>("RopeSchedule");
  std::printf("\nhanging ropes: %d warm-up and %d timed steps of %.2f s, median of %d fresh worlds\n", kWarmUp, kTimed,
              kStep, runs);
  for (int n : {100, 1000, 5000}) {
    std::vector<double> raw, eng;
    // Interleaved, so that a change in the machine's load touches both sides alike.
    for (int r = 0; r < runs; ++r) {
      raw.push_back(rawBox2d(n));
      eng.push_back(engineRun(n));
    }
    double b = median(raw), e = median(eng);
    std::printf("bench: ropes N=%d engine_us_per_step=%.1f box2d_us_per_step=%.1f ratio=%.3f\n", n, e, b, e / b);
  }
}

}  // namespace bench
