// "Falling bodies": the sandbox's falling bodies and ropes scaled up to N bodies, 20 simulated
// seconds (1000 steps of 0.02 s), headless, in the engine and as raw Box2D in this process; each
// case runs a few times and the median is reported: "bench: N=... engine_ms=... box2d_ms=...
// ratio=...".
//
// Both sides do the same work: the engine is asked for Box2D's own defaults where the engine's
// differ (a body's mass from its shapes' density instead of 1 kg, no angular damping), the
// bodies start at the very same floats, the ropes are the same joints with the same limits, and
// both are timed over the same 1000 steps. The engine's time is its whole frame (1200 frames of 1/60 s hold those steps).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.hpp"
#include "platform/physics2d/spring_joint2d.hpp"

namespace bench {

namespace {

constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr int kJointEvery = 50;  // one body in fifty hangs from an anchor, alternately rigid and springy
constexpr float kFriction = 0.4f;  // the engine's default for a collider, set on Box2D's side too

struct BodySpec {
  float x, y;
  bool circle;
  bool jointed;
  bool rigid;
};

// The scene both sides build: bodies in a grid above a floor between two walls.
std::vector<BodySpec> layout(int n) {
  std::vector<BodySpec> out;
  int columns = std::max(10, static_cast<int>(std::sqrt(static_cast<float>(n)) * 1.6f));
  for (int i = 0; i < n; ++i) {
    int col = i % columns, row = i / columns;
    float x = -columns * 0.35f + col * 0.7f + (row % 2) * 0.2f;
    float y = 1.0f + row * 0.75f;
    bool jointed = i % kJointEvery == 0;
    out.push_back({x, y, i % 2 == 0, jointed, (i / kJointEvery) % 2 == 0});
  }
  return out;
}

float floorHalfWidth(int n) { return std::max(10, static_cast<int>(std::sqrt(static_cast<float>(n)) * 1.6f)) * 0.35f + 2; }

// Numbers are written with every digit a float holds, so that the engine's bodies start exactly
// where Box2D's do: a pile of bodies is chaotic, and a last digit lost settles it differently.
std::string sceneJson(int n) {
  std::string s = R"({"scene": "bench", "camera": {"position": [0, 8, -10], "halfHeight": 14}, "objects": [)";
  float hw = floorHalfWidth(n);
  char buf[512];
  std::snprintf(buf, sizeof buf,
                R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider2D", "size": [%.9g, 1]},
                   {"type": "Sprite", "shape": "box", "size": [%.9g, 1], "color": "#6b4f3a"}]},
                   {"name": "WallL", "position": [%.9g, 20, 0], "components": [{"type": "BoxCollider2D", "size": [1, 42]}]},
                   {"name": "WallR", "position": [%.9g, 20, 0], "components": [{"type": "BoxCollider2D", "size": [1, 42]}]})",
                hw * 2, hw * 2, -hw, hw);
  s += buf;
  auto specs = layout(n);
  for (size_t i = 0; i < specs.size(); ++i) {
    const BodySpec& b = specs[i];
    std::string shape = b.circle ? R"({"type": "CircleCollider2D", "radius": 0.25, "density": 1})"
                                 : R"({"type": "BoxCollider2D", "size": [0.5, 0.5], "density": 1})";
    std::string sprite = b.circle ? R"({"type": "Sprite", "shape": "circle", "size": [0.5, 0.5], "color": "#f2b632"})"
                                  : R"({"type": "Sprite", "shape": "box", "size": [0.5, 0.5], "color": "#4fa3e0"})";
    if (b.jointed) {
      std::snprintf(buf, sizeof buf,
                    R"(, {"name": "Anchor%zu", "position": [%.9g, %.9g, 0], "components": [{"type": "Body2D", "kinematic": true}]})",
                    i, b.x, b.y + 1.5f);
      s += buf;
    }
    std::snprintf(buf, sizeof buf, R"(, {"name": "B%zu", "position": [%.9g, %.9g, 0], "components": [{"type": "Body2D", "angularDamping": 0}, %s, %s)",
                  i, b.x, b.y, shape.c_str(), sprite.c_str());
    s += buf;
    if (b.jointed) {
      std::snprintf(buf, sizeof buf,
                    R"(, {"type": "SpringJoint2D", "connectedBody": "Anchor%zu", "distance": 1.5, "autoDistance": false, "frequency": %.9g, "dampingRatio": 0.2})",
                    i, b.rigid ? 0.0 : 1.5);
      s += buf;
    }
    s += "]}";
  }
  s += "]}";
  return s;
}

double millisSince(Clock::time_point t0) { return microsSince(t0) / 1000; }

// Where the bodies ended, in the order of layout(): both sides must end alike.
using EndState = std::vector<b2Vec2>;

double rawBox2d(int n, EndState& end) {
  b2World world(b2Vec2(0, -9.81f));
  float hw = floorHalfWidth(n);
  auto staticBox = [&](float x, float y, float w, float h) {
    b2BodyDef def;
    def.position.Set(x, y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(w / 2, h / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = kFriction;
    body->CreateFixture(&fixture);
  };
  staticBox(0, -0.5f, hw * 2, 1);
  staticBox(-hw, 20, 1, 42);
  staticBox(hw, 20, 1, 42);
  std::vector<b2Body*> bodies;
  for (const BodySpec& b : layout(n)) {
    b2Body* anchor = nullptr;
    if (b.jointed) {
      b2BodyDef a;
      a.type = b2_kinematicBody;
      a.position.Set(b.x, b.y + 1.5f);
      anchor = world.CreateBody(&a);
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(b.x, b.y);
    b2Body* body = world.CreateBody(&def);
    bodies.push_back(body);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    b2FixtureDef fixture;
    fixture.shape = b.circle ? static_cast<b2Shape*>(&circle) : &box;
    fixture.density = 1;
    fixture.friction = kFriction;
    body->CreateFixture(&fixture);
    if (anchor) {
      b2DistanceJointDef j;
      j.Initialize(body, anchor, body->GetPosition(), anchor->GetPosition());
      j.length = 1.5f;
      if (b.rigid) {
        j.minLength = j.maxLength = j.length;
        j.stiffness = j.damping = 0;
      } else {
        j.minLength = 0;
        j.maxLength = rw::SpringJoint2DDefaults::maxSpringLength;
        b2LinearStiffness(j.stiffness, j.damping, 1.5f, 0.2f, body, anchor);
      }
      world.CreateJoint(&j);
    }
  }
  auto t0 = Clock::now();
  for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
  const double ms = millisSince(t0);
  end.clear();
  for (b2Body* body : bodies) end.push_back(body->GetPosition());
  return ms;
}

// Runs the engine until it has taken kSteps physics steps (1200 frames of 1/60 s).
double engineRun(int n, EndState& end) {
  rw::Engine engine(rw::EngineOptions{});
  loadOrExit(engine, "bench", sceneJson(n));
  useShapeMasses(engine, "B", static_cast<size_t>(n));
  int frames = kSteps * 60 / 50;
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) engine.frame(rw::Engine::kHeadlessFrame);
  const double ms = millisSince(t0);
  end.clear();
  for (int i = 0; i < n; ++i)
    if (rw::GameObject* o = engine.scene().findByPath("B" + std::to_string(i)))
      if (auto* body = o->getComponent<rw::Body2D>()) end.push_back({body->position().x, body->position().y});
  return ms;
}

// The largest distance between where a body ended on the two sides (infinite when they differ
// in number): 0 when both simulated the very same world.
float endDifference(const EndState& a, const EndState& b) {
  if (a.size() != b.size()) return INFINITY;
  float worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, (a[i] - b[i]).Length());
  return worst;
}

}  // namespace

void fallingBodies(int runs) {
  std::printf("falling bodies: 20 simulated seconds (%d steps of %.2f s), median of %d runs, the two sides interleaved\n",
              kSteps, kStep, runs);
  std::printf("%6s %12s %12s %8s %12s\n", "N", "box2d_ms", "engine_ms", "ratio", "end_diff_m");
  for (int n : {100, 2000}) {
    // Run by run, one side then the other, so that a machine whose load drifts weighs on both.
    std::vector<double> box2d, engine;
    EndState rawEnd, engineEnd;
    float diff = 0;
    for (int r = 0; r < runs; ++r) {
      box2d.push_back(rawBox2d(n, rawEnd));
      engine.push_back(engineRun(n, engineEnd));
      diff = std::max(diff, endDifference(rawEnd, engineEnd));
    }
    const double b = median(box2d), e = median(engine);
    std::printf("%6d %12.1f %12.1f %8.3f %12.3g\n", n, b, e, e / b, diff);
    std::printf("bench: N=%d engine_ms=%.0f box2d_ms=%.0f ratio=%.3f end_diff_m=%.3g\n", n, e, b, e / b, diff);
  }
}

}  // namespace bench
