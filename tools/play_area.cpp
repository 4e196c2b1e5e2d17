// Measures what a level needs to show: plays it headless at 1280x720 (left alone, with its
// recorded solution, and with its fall script when it has one) and gathers, relative to the
// camera at each frame,
//   - the player's path: every "Player"-tagged object's drawn bounds, every frame;
//   - the pointer: where the scripts press and drag;
//   - the gadgets: every drawn object with a behaviour or a collider that is smaller than the
//     view (handles, pegs, targets, fuel, bombs, hazards, moving props), over the idle run
//     (invisible triggers, such as the kill zones under a level, are not for the player to see);
// and prints their union with a margin, cut to the 16:9 view the level was authored in, as a
// "playArea" for the level's camera. What comes near the top of the view is kept clear of the
// HUD in the corners (the fuel and score bar on the left, the pause and restart buttons on the
// right): the play area reaches far enough past it that no window puts it under them. A
// suggestion to look at, not to paste blindly.
//
//   build/play_area            every level
//   build/play_area 9 20       some of them
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "game/register_game.hpp"
#include "game/actors/full_screen.hpp"
#include "game/screens/level_option.hpp"
#include "game/screens/level_selection.hpp"
#include "platform/app/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_script.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/world_renderer.hpp"
#include "platform/scene/scene_manager.hpp"

namespace {

using rw::Vec2;
using rw::WorldRect;

constexpr float kMargin = 0.75f;    // around everything measured
constexpr float kFingerHalf = 0.4f;  // a pointer press covers a fingertip
constexpr float kLargest = 8.0f;     // wider or taller than this is ground or scenery
constexpr float kPart = 2.0f;        // the most a part of the player character measures
// The HUD's corners in a 4:3 window, in halfHeights: the band along the top they cover, and
// how far they reach in from the left and right edges.
constexpr float kHudBand = 0.3f, kHudLeft = 0.8f, kHudRight = 0.5f;
constexpr int kIdleFrames = 600;
constexpr int kSettle = 420;  // frames after a script's last event, as the solution test plays them

struct Extent {
  bool any = false;
  WorldRect r;
  void add(Vec2 lo, Vec2 hi) {
    if (!any) r = {lo.x, lo.y, hi.x, hi.y};
    r = {std::min(r.left, lo.x), std::min(r.bottom, lo.y), std::max(r.right, hi.x), std::max(r.top, hi.y)};
    any = true;
  }
  void add(const Extent& o) {
    if (o.any) add({o.r.left, o.r.bottom}, {o.r.right, o.r.top});
  }
};

// What a run showed, relative to the camera: all of it, and the part near the top of the view.
struct Reach {
  Extent seen, underHud;
  void add(Vec2 lo, Vec2 hi, float halfHeight) {
    seen.add(lo, hi);
    if (hi.y > halfHeight * (1 - kHudBand)) underHud.add(lo, hi);
  }
  void add(const Reach& o) {
    seen.add(o.seen);
    underHud.add(o.underHud);
  }
};

enum class Gather { Gadgets, PlayerAndPointer };

bool isScenery(const rw::GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<const rw::game::FullScreen*>(c.get())) return true;
  return false;
}

bool isGadget(const rw::GameObject& object) {
  for (const auto& c : object.components())
    if (dynamic_cast<const rw::Behaviour*>(c.get()) || dynamic_cast<const rw::Collider2D*>(c.get()) ||
        dynamic_cast<const rw::Collider3D*>(c.get()))
      return true;
  return false;
}

// The sprites of a character's parts (a reach ring drawn around it while a rope is dragged is
// larger than the character and not part of it).
Extent spritesOf(const rw::GameObject& object) {
  Extent e;
  for (rw::Sprite* s : object.getComponents<rw::Sprite>()) {
    rw::Bounds b = s->bounds();
    if (s->isActiveAndEnabled() && s->visible() && b.size.x < kPart && b.size.y < kPart) e.add(b.min().xy(), b.max().xy());
  }
  for (const rw::Transform* child : object.transform().children())
    if (child->gameObject().activeInHierarchy()) e.add(spritesOf(child->gameObject()));
  return e;
}

// What the object draws, and with `children` what its children draw too (their sprites: a
// rope or a trail a child draws is not part of it).
Extent boundsOf(const rw::GameObject& object, bool children) {
  Extent e;
  for (rw::WorldRenderer* r : object.getComponents<rw::WorldRenderer>())
    if (r->isActiveAndEnabled() && r->visible()) e.add(r->bounds().min().xy(), r->bounds().max().xy());
  if (children)
    for (const rw::Transform* child : object.transform().children())
      if (child->gameObject().activeInHierarchy()) e.add(spritesOf(child->gameObject()));
  return e;
}

void gatherFrame(rw::Engine& engine, Gather what, Reach& out) {
  const Vec2 cam = engine.camera().position.xy();
  auto add = [&](Vec2 lo, Vec2 hi) { out.add(lo - cam, hi - cam, engine.camera().halfHeight); };
  if (what == Gather::PlayerAndPointer && engine.input().buttonHeld()) {
    rw::Vec3 p = engine.camera().screenToWorld(engine.input().mousePosition());
    add({p.x - kFingerHalf, p.y - kFingerHalf}, {p.x + kFingerHalf, p.y + kFingerHalf});
  }
  for (const auto& object : engine.scene().objects()) {
    if (!object->activeInHierarchy() || object->destroyPending()) continue;
    const bool player = object->tag() == "Player";
    if (what == Gather::PlayerAndPointer ? !player : (player || !isGadget(*object) || isScenery(*object))) continue;
    Extent e = boundsOf(*object, player);
    if (!e.any || (!player && (e.r.width() > kLargest || e.r.height() > kLargest))) continue;
    add({e.r.left, e.r.bottom}, {e.r.right, e.r.top});
  }
}

// Plays level `n` with `script` ("" for none) and gathers what it shows.
bool run(int n, const std::string& script, Gather what, Reach& out, WorldRect& authored) {
  rw::EngineOptions options;
  options.headless = true;
  options.audio = false;
  rw::Engine engine(options);
  std::string scene = rw::game::levelOption().apply(engine, std::to_string(n));
  if (!engine.scenes().exists(scene) || !engine.scenes().loadNow(scene).empty()) return false;
  engine.setDrawing(false);
  const rw::Camera& camera = engine.camera();
  const float halfWidth = camera.halfHeight * rw::Camera::kLayoutAspect;
  authored = {camera.position.x - halfWidth, camera.position.y - camera.halfHeight, camera.position.x + halfWidth,
              camera.position.y + camera.halfHeight};
  long long frames = kIdleFrames;
  if (!script.empty()) {
    auto file = engine.assets().resolve(script);
    if (!file) return false;
    auto parsed = rw::loadInputScript(*file);
    if (!std::holds_alternative<std::vector<rw::InputEvent>>(parsed)) return false;
    const auto& events = std::get<std::vector<rw::InputEvent>>(parsed);
    engine.input().setScript(events);
    frames = (events.empty() ? 0 : events.back().frame) + kSettle;
  }
  rw::Ref<rw::GameObject> attempt = engine.scene().findByPath("Hud");  // empty once a fall reloads the level
  for (long long f = 0; f < frames; ++f) {
    engine.frame(rw::Engine::kHeadlessFrame);
    if (!attempt) break;
    gatherFrame(engine, what, out);
  }
  return true;
}

std::string rect(const WorldRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.2f, %.2f, %.2f, %.2f]", r.left, r.bottom, r.right, r.top);
  return text;
}

void measure(int n) {
  const std::string name = "level" + std::to_string(n);
  Reach gadgets, solution, fall;
  WorldRect authored;
  if (!run(n, "", Gather::Gadgets, gadgets, authored)) {
    std::printf("%s: no such level\n", name.c_str());
    return;
  }
  run(n, "solutions/" + name + ".txt", Gather::PlayerAndPointer, solution, authored);
  run(n, "scripts/" + name + "_fall.txt", Gather::PlayerAndPointer, fall, authored);
  Reach all;
  for (const Reach* r : {&gadgets, &solution, &fall}) all.add(*r);
  // Back where the camera starts, clear of the HUD's corners, with the margin, rounded outwards
  // to a tenth and cut to the 16:9 view (whose edges are rounded inwards, so that the view at
  // 16:9 needs no growing).
  const Vec2 start{(authored.left + authored.right) / 2, (authored.bottom + authored.top) / 2};
  const float halfHeight = authored.height() / 2;
  Extent needed = all.seen;
  if (all.underHud.any)
    needed.add({all.underHud.r.left - kHudLeft * halfHeight, all.underHud.r.bottom},
               {all.underHud.r.right + kHudRight * halfHeight, all.underHud.r.top});
  const WorldRect reach = needed.r.moved(start);
  auto down = [](float v, float step) { return std::floor(v / step) * step; };
  auto up = [](float v, float step) { return std::ceil(v / step) * step; };
  const WorldRect area{std::max(up(authored.left, 0.01f), down(reach.left - kMargin, 0.1f)),
                       std::max(up(authored.bottom, 0.01f), down(reach.bottom - kMargin, 0.1f)),
                       std::min(down(authored.right, 0.01f), up(reach.right + kMargin, 0.1f)),
                       std::min(down(authored.top, 0.01f), up(reach.top + kMargin, 0.1f))};
  std::printf("%s: gadgets %s, solution %s, fall %s -> \"playArea\": %s of the view %s\n", name.c_str(),
              gadgets.seen.any ? rect(gadgets.seen.r.moved(start)).c_str() : "-",
              solution.seen.any ? rect(solution.seen.r.moved(start)).c_str() : "-",
              fall.seen.any ? rect(fall.seen.r.moved(start)).c_str() : "-",
              rect(area).c_str(), rect(authored).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  rw::game::registerGameTypes();
  if (argc == 1)
    for (int n = 0; n < rw::game::LevelConrtoller::kLevels; ++n) measure(n);
  for (int i = 1; i < argc; ++i) measure(std::atoi(argv[i]));
  return 0;
}
