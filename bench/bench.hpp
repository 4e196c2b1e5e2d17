#pragma once
// What the bench programs share: timing, medians and engines that load a scene or stop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/scene/scene_manager.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double microsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) * 0.5;
}

// Loads a scene (a content name, or JSON text when `json` is set) or ends the program.
inline void loadOrExit(rw::Engine& engine, const std::string& name, const std::string& json = "") {
  std::string error = json.empty() ? engine.scenes().loadNow(name) : engine.scenes().loadFromText(name, json);
  if (error.empty()) return;
  std::fprintf(stderr, "bench: scene '%s' failed to load: %s\n", name.c_str(), error.c_str());
  std::exit(1);
}

// The bodies of the objects `prefix`0 .. `prefix`(n - 1) weigh what their shapes give (area x
// density), as Box2D's own do: a mass of 0 set on the component, which a scene file may not ask
// for (its masses are above 0).
inline void useShapeMasses(rw::Engine& engine, const std::string& prefix, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (rw::GameObject* o = engine.scene().findByPath(prefix + std::to_string(i)))
      if (auto* body = o->getComponent<rw::Body2D>()) body->setMass(0);
}

// The workloads; each prints its table and its "bench: ..." lines.
void fallingBodies(int runs);
void hangingRopes(int runs);
void frameCosts(int runs, const std::string& onlyScene = "");

}  // namespace bench
