#include "game/actors/full_screen.hpp"

#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"

namespace rw::game {

namespace {

Vec2 viewSize(const Camera& camera) {
  float height = 2 * camera.viewHalfHeight();
  return {height * camera.aspect(), height};
}

}  // namespace

void FullScreen::onCreate() {
  authoredScale_ = transform().localScale();
  fit();
}

void FullScreen::update() {
  Vec2 view = viewSize(engine().camera());
  if (view.x != fittedView_.x || view.y != fittedView_.y) fit();
}

void FullScreen::fit() {
  fittedView_ = viewSize(engine().camera());
  // A missing sprite fails here with a logged error rather than a crash.
  Vec3 size = Ref<Sprite>(gameObject().getComponent<Sprite>())->spriteBounds().size;
  // A landscape view fits the sprite's width, a portrait one its height; where that leaves the
  // other side short of the view (a 16:9 picture in a 4:3 window would end under a band of bare
  // sky), the sprite grows until it covers that side too. (A rounding hair is not a band.)
  const bool landscape = fittedView_.x >= fittedView_.y;
  float factor = landscape ? fittedView_.x / size.x : fittedView_.y / size.y;
  const float across = landscape ? fittedView_.y / size.y : fittedView_.x / size.x;
  if (across > factor * (1 + 1e-4f)) factor = across;
  transform().setPosition({0, 0, 0});
  transform().setLocalScale({authoredScale_.x * factor, authoredScale_.y * factor, 0});
}

}  // namespace rw::game
