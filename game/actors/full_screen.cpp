#include "game/actors/full_screen.hpp"

#include "platform/loop/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite.hpp"

namespace rw::game {

void FullScreen::onCreate() {
  const Camera& camera = engine().camera();
  float viewHeight = 2 * camera.halfHeight;
  float viewWidth = viewHeight * camera.aspect();
  // A missing sprite fails here with a logged error rather than a crash.
  Vec3 size = Ref<Sprite>(gameObject().getComponent<Sprite>())->spriteBounds().size;
  float factor = viewWidth >= viewHeight ? viewWidth / size.x : viewHeight / size.y;
  transform().setPosition({0, 0, 0});
  Vec3 scale = transform().localScale();
  transform().setLocalScale({scale.x * factor, scale.y * factor, 0});
}

}  // namespace rw::game
