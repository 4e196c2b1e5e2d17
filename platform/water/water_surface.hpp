#pragma once
// A 2D water surface: a pool drawn as a filled strip whose top edge is a row of damped spring
// columns. `Splash(x, force)` gives the column nearest x a push (down for a negative force, up
// for a positive one); every column springs back to rest and pulls on its neighbours, so a
// splash runs out sideways as ripples and dies down. A hard push also throws a few drops.
//
// Placement: the surface at rest lies at the object's y, spans `size.x` centred on its x, and
// the water reaches `size.y` below it. The object's rotation and scale are not used. A change
// of size or resolution lays the columns out afresh, calm.
//
// The surface moves in fixed steps of scaled time (it stands still while the time scale is 0),
// the same from run to run for the same frames. With `buoyancy` above 0 the pool also holds up
// the dynamic bodies whose origin is under its surface: each frame their vertical speed gains
// buoyancy x 9.81 x (the part of them under water), and `drag` slows them in the water.
//
// Scene fields: "size", "resolution", "stiffness", "damping", "spread", "splashSpeed",
// "color", "deepColor", "crestColor", "crestWidth", "buoyancy", "drag", plus the renderer's
// "sortingLayer", "sortingOrder", "visible".
#include <vector>

#include "platform/render/world_renderer.hpp"

namespace rw {

class WaterSurface2D : public WorldRenderer {
 public:
  static constexpr float kStep = 1.0f / 120.0f;  // seconds per simulation step

  // Scene fields.
  Vec2 size{6, 2};            // width and depth, world units
  float resolution = 6;       // columns per world unit of width
  float stiffness = 30;       // pull of a column back to rest, per second squared
  float damping = 1.5f;       // per second
  float spread = 20;          // pull between neighbours: the square of the ripples' speed (units/s)
  float splashSpeed = 40;     // surface speed (units per second) a splash of force 1 gives
  Color color{0.35f, 0.70f, 0.95f, 0.78f};      // at the surface
  Color deepColor{0.10f, 0.30f, 0.62f, 0.88f};  // at the bottom
  Color crestColor{0.93f, 0.98f, 1.0f, 0.95f};  // the line along the surface
  float crestWidth = 0.07f;   // world units; 0 draws no crest
  float buoyancy = 0;         // 0: bodies sink as if there were no water
  float drag = 1.5f;          // per second, on bodies fully under water

  // Disturbs the surface at world x with a signed force; nothing happens outside the pool.
  void Splash(float x, float force);

  int columnCount() const { return static_cast<int>(heights_.size()); }
  // World x of column i, and its height above (or below, negative) the rest surface.
  float columnX(int i) const;
  float height(int i) const { return heights_.at(static_cast<size_t>(i)); }
  float speed(int i) const { return speeds_.at(static_cast<size_t>(i)); }
  // World y of the surface at world x (the rest level outside the pool).
  float surfaceAt(float x) const;
  // The largest |height| of any column: 0 for a calm surface.
  float disturbance() const;
  int dropCount() const { return static_cast<int>(drops_.size()); }

  // One simulation step of `dt` seconds (advance takes as many as the time needs).
  void step(float dt);

  Bounds bounds() const override;
  void draw(RenderContext& context) override;
  void advance(double now) override;
  void onAttach() override;
  bool& visibleField() { return visible_; }  // the scene's "visible"
  // "size", "columnCount", "disturbance", "drops".
  void dumpState(nlohmann::json& out) const override;

 private:
  struct Drop {
    Vec2 position;  // world
    Vec2 velocity;
    float radius;
  };
  int wantedColumns() const;
  // Lays out a calm row of columns for the current size and resolution.
  void build();
  float left() const;
  float spacing() const;
  void throwDrops(float x, float surfaceSpeed);
  void holdUpBodies(float dt);

  std::vector<float> heights_;
  std::vector<float> speeds_;
  std::vector<float> accel_;
  std::vector<Drop> drops_;
  unsigned splashes_ = 0;  // varies the pattern of drops from one splash to the next
  double lastTime_ = -1;
  double pending_ = 0;     // scaled seconds not yet simulated
};

}  // namespace rw
