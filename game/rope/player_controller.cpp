/*
 * Drives a draggable handle that ties one body to targets found by tag. A press switches the
 * handle's own spring off and starts the clamp and the rope preview; each unpaused `update` then
 * moves the handle to the clamped pointer. The release arrives through `onPointerUp` or is noticed
 * by `update`, and `drag` lets only the first of the two act. The four target lists share one
 * index, so entry i of each belongs to the same target.
 */
#include "game/rope/player_controller.hpp"

#include <string>

#include "game/rope/handle_codecs.hpp"
#include "game/rope/handle_drag.hpp"
#include "game/rope/handle_fields.hpp"
#include "game/state/pause_flags.hpp"
#include "platform/core/scene.hpp"
#include "platform/loop/engine.hpp"
#include "platform/physics2d/body2d.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/spring_joint2d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

namespace {

// Every rope of this handle hangs `_player` from a joint it carries.
constexpr RopeSettings kRope{.distance = 3, .dampingRatio = 0.4f, .frequency = 1, .fastening = Fastening::anchor,
                             .point = {0, 0.3f}};

// Throws instead of returning null, so a target without the named child stops the setup with a
// message naming both.
Transform& child(GameObject& target, std::string_view name) {
  Transform* c = target.transform().findChild(name);
  if (!c) throw SetupError("target '" + target.name() + "' has no child \"" + std::string(name) + "\"");
  return *c;
}

}  // namespace

PlayerController::PlayerController() : ropemat(Material::rope()) {}

void PlayerController::onAdded() { platform = platformOf(services()); }

void PlayerController::onCreate() {
  handle_drag::findSpring(gameObject(), spring, catapult);
  findTargets();
}

// The targets are numbered from 1 in the order the search returned them: target i's "Line"
// becomes "Line<i+1>" and is hidden, its "Cube" becomes "<i+1>".
void PlayerController::findTargets() {
  std::vector<GameObject*> found = gameObject().scene().findWithTag("target");
  _targetPerfab.assign(found.begin(), found.end());
  // Sized before the loop because it writes by index; the empty joint entries mean that no target
  // counts as roped yet.
  _targeCollider.assign(found.size(), {});
  _springJoints.assign(found.size(), {});
  _lines.assign(found.size(), {});
  for (size_t i = 0; i < found.size(); ++i) {
    // Both children are looked up before either is renamed. The first target's become "1" and
    // "Line1", so a second pass would no longer find them under the names searched here.
    GameObject& cube = child(*found[i], "Cube").gameObject();
    GameObject& line = child(*found[i], "Line").gameObject();
    std::string number = std::to_string(i + 1);
    _lines[i] = &line;
    line.setName("Line" + number);
    line.setActive(false);
    _targeCollider[i] = cube.getComponent<Collider2D>();
    cube.setName(number);
  }
}

// The spring goes off so that it does not pull against the pointer. The clamp values set by
// `LineRenderStart` must be there before the next `DragMe` reads them.
void PlayerController::onPointerDown() {
  drag = true;
  spring->setEnabled(false);
  LineRendererSetup();
  LineRenderStart();
}

void PlayerController::onPointerUp() { releaseRoutine(); }

void PlayerController::update() {
  // While paused, the handle stays put and `drag` keeps its value, so a drag under way resumes
  // afterwards.
  if (isPaused(engine().scene(), PauseFlag::uiController)) return;
  if (drag) {
    DragMe();
    if (spring)
      LineRendererUpdate();
    else
      _linerRenderer->setVisible(false);
  }
  // Checked after `DragMe`, so the targets are measured from this frame's handle position.
  if (releaseNoticed()) releaseRoutine();
}

// Unlike the `DragNDrop` family, a touch ending on Windows Phone is not looked for.
bool PlayerController::releaseNoticed() const {
  return platform != RuntimePlatform::WinPhone && handle_drag::releaseNoticed(engine(), platform);
}

// Every target is visited: one release can rope several.
void PlayerController::releaseRoutine() {
  // Makes a second call for the same release do nothing.
  if (!drag) return;
  for (size_t i = 0; i < _targetPerfab.size(); ++i) {
    // A near target that already has a joint goes to `leave`, so it never gets a second rope. With
    // three targets and only the first and third near and free, the calls are `rope(0)`,
    // `leave()`, `rope(2)`; the steps both share end in the same state.
    if (TestCollision(*_targeCollider[i]) && !_springJoints[i])
      rope(i);
    else
      leave();
  }
  // Comes after the loop, so every target is tested with the handle where it was dropped.
  spring->setEnabled(true);
  drag = false;
  reference->setActive(false);
}

void PlayerController::rope(size_t i) {
  _dragPlayer->setActive(false);
  if (LineStrip* preview = _linerRenderer.get()) gameObject().removeComponent(preview);
  Body2D& player = Body2D::of(*_player);
  player.setKinematic(false);
  _knife->setActive(true);
  _lines[i]->setActive(true);
  _springJoints[i] = handle_drag::addRope(*_player, Body2D::of(*_targetPerfab[i]), kRope);
  // Still writes to the preview removed above, which works only because removal waits for the end
  // of the frame.
  LineRendererUpdate();
}

// A target not roped by this release.
void PlayerController::leave() {
  _knife->setActive(true);
  _dragPlayer->setActive(false);
  Body2D::of(*_player).setKinematic(false);
  if (LineStrip* preview = _linerRenderer.get()) gameObject().removeComponent(preview);
}

void PlayerController::DragMe() {
  reference->setActive(true);
  _dragPlayer->setActive(true);
  _knife->setActive(false);
  // Relies on `rayToMouse` and `maxStretchSqr` from the press; depth is fixed at -3 whatever the
  // pointer gives.
  Vec2 p = handle_drag::clampedPointer(engine(), rayToMouse, *catapult, maxStretch, maxStretchSqr);
  transform().setPosition({p.x, p.y, -3});
}

// The preview of the last drag is kept until its removal at the end of the release's frame.
void PlayerController::LineRendererSetup() {
  if (!_linerRenderer) _linerRenderer = gameObject().addComponent<LineStrip>();
  // Runs at every press, so a preview kept from the last drag is shaped again too.
  handle_drag::shapePreview(*_linerRenderer, &ropemat);
}

void PlayerController::LineRenderStart() { handle_drag::startClamp(rayToMouse, maxStretchSqr, *catapult, maxStretch); }

void PlayerController::LineRendererUpdate() {
  _linerRenderer->setPosition(0, transform().position());
  _linerRenderer->setPosition(1, _dragPlayer1->transform().position());
}

bool PlayerController::TestCollision(const Collider2D& target) const { return handle_drag::near(target, transform()); }

void registerPlayerController() {
  using P = PlayerController;
  // Marks the fields that the code fills in itself at run time; those without it keep the default
  // use.
  constexpr FieldUse own = FieldUse::state;
  TypeRegistry::instance()
      .add<P>("PlayerController")
      .field("maxStretch", &P::maxStretch)
      .field("platform", &P::platform, own)
      .field("_linerRenderer", &P::_linerRenderer, own)
      .field("spring", &P::spring, own)
      .field("catapult", &P::catapult, own)
      .field("rayToMouse", &P::rayToMouse, own)
      .field("maxStretchSqr", &P::maxStretchSqr, own)
      .field("drag", &P::drag, own)
      .field("ropemat", &P::ropemat)
      .field("_player", &P::_player)
      .field("_knife", &P::_knife)
      .field("reference", &P::reference)
      .field("_dragPlayer", &P::_dragPlayer)
      .field("_dragPlayer1", &P::_dragPlayer1)
      .field("_targetPerfab", &P::_targetPerfab)
      .field("_targeCollider", &P::_targeCollider)
      .field("_springJoints", &P::_springJoints)
      .field("_lines", &P::_lines);
}

}  // namespace rw::game
