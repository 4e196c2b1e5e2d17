// What a frame costs headless, drawn and undrawn, for every scene of the game at 1280 x 720,
// and what the engine itself costs a frame of an empty scene. A drawn frame is timed one by
// one; undrawn frames, far shorter, in batches. Drawn frames come twice: as they are drawn
// frame after frame (again only where the picture changed), and drawn whole (the first frame, or
// any frame after the camera or the window moved).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench.hpp"
#include "platform/render/renderer.hpp"
#include "platform/app/assets.hpp"

namespace bench {

namespace {

constexpr int kSettleFrames = 120;   // scenes start with fades and falls; let them settle
constexpr int kDrawnFrames = 120;
constexpr int kUndrawnBatches = 21;
constexpr int kBatchFrames = 60;

struct FrameCost {
  double undrawnUs = 0, drawnUs = 0, wholeUs = 0;
};

// Median of `frames` drawn frames timed one by one; `whole`: each drawn whole.
double drawnFrame(rw::Engine& engine, int frames, bool whole) {
  std::vector<double> drawn;
  for (int i = 0; i < frames; ++i) {
    if (whole) engine.renderer().drawnOver();
    auto t0 = Clock::now();
    engine.frame(rw::Engine::kHeadlessFrame);
    drawn.push_back(microsSince(t0));
  }
  return median(drawn);
}

// Median of `batches` batches of `frames` frames, in microseconds a frame.
double perFrameInBatches(rw::Engine& engine, int batches, int frames) {
  std::vector<double> perFrame;
  for (int b = 0; b < batches; ++b) {
    auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(rw::Engine::kHeadlessFrame);
    perFrame.push_back(microsSince(t0) / frames);
  }
  return median(perFrame);
}

FrameCost sceneCost(const std::string& scene) {
  rw::Engine engine(rw::EngineOptions{});
  loadOrExit(engine, scene);
  for (int i = 0; i < kSettleFrames; ++i) engine.frame(rw::Engine::kHeadlessFrame);
  FrameCost cost;
  cost.undrawnUs = perFrameInBatches(engine, kUndrawnBatches, kBatchFrames);
  engine.setDrawing(true);
  cost.drawnUs = drawnFrame(engine, kDrawnFrames, false);
  cost.wholeUs = drawnFrame(engine, kDrawnFrames, true);
  return cost;
}

// The scenes of the game, in the build order, then any others in the folder.
std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  rw::Engine engine(rw::EngineOptions{});
  names = engine.scenes().buildOrder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(rw::Assets::defaultRoot() / "scenes", ec)) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem == "order") continue;
    if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
  }
  return names;
}

}  // namespace

void frameCosts(int runs, const std::string& only) {
  std::printf("\nframes at 1280x720, headless: median of %d drawn frames, undrawn in %d batches of %d\n", kDrawnFrames,
              kUndrawnBatches, kBatchFrames);
  std::printf("%-14s %12s %12s %12s\n", "scene", "undrawn_us", "drawn_ms", "whole_ms");
  for (const std::string& scene : sceneNames()) {
    if (!only.empty() && scene != only) continue;
    std::vector<double> undrawn, drawn, whole;
    for (int r = 0; r < runs; ++r) {
      FrameCost c = sceneCost(scene);
      undrawn.push_back(c.undrawnUs);
      drawn.push_back(c.drawnUs);
      whole.push_back(c.wholeUs);
    }
    double u = median(undrawn), d = median(drawn) / 1000, w = median(whole) / 1000;
    std::printf("%-14s %12.1f %12.3f %12.3f\n", scene.c_str(), u, d, w);
    std::printf("bench: frame scene=%s undrawn_us=%.1f drawn_ms=%.3f whole_ms=%.3f\n", scene.c_str(), u, d, w);
  }
  if (!only.empty()) return;
  // An empty scene: only the engine's own work (input, the loop's phases, the GUI pass).
  std::vector<double> empty;
  for (int r = 0; r < runs; ++r) {
    rw::Engine engine(rw::EngineOptions{});
    loadOrExit(engine, "empty", R"({"scene": "empty", "objects": []})");
    for (int i = 0; i < kSettleFrames; ++i) engine.frame(rw::Engine::kHeadlessFrame);
    empty.push_back(perFrameInBatches(engine, kUndrawnBatches, 1000));
  }
  std::printf("bench: frame scene=(empty) undrawn_us=%.2f\n", median(empty));
}

}  // namespace bench
