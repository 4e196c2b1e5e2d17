#include "game/actors/register_actors.hpp"

#include "game/actors/camera_follow.hpp"
#include "game/actors/full_screen.hpp"
#include "game/actors/rope_image.hpp"
#include "game/actors/shorting_order_text.hpp"
#include "platform/physics3d/capsule_collider3d.hpp"
#include "platform/render/line_strip.hpp"
#include "platform/render/render_codecs.hpp"
#include "platform/scene/type_builder.hpp"

namespace rw::game {

namespace {

template <class Follower>
void registerFollower(const char* name) {
  TypeRegistry::instance()
      .add<Follower>(name)
      .field("interpVelocity", &Follower::interpVelocity)
      .field("minDistance", &Follower::minDistance)
      .field("followDistance", &Follower::followDistance)
      .field("target", &Follower::target)
      .field("offset", &Follower::offset)
      .field("targetPos", &Follower::targetPos);
}

// Line and Line2 behave the same; each keeps its own name in scene files.
void registerRopeImage(const char* name) {
  TypeRegistry::instance()
      .add<RopeImage>(name)
      .field("gameObject1", &RopeImage::gameObject1)
      .field("gameObject2", &RopeImage::gameObject2)
      .field("ropeMat", &RopeImage::ropeMat)
      .field("line", &RopeImage::line)
      .field("box", &RopeImage::box)
      .field("LineWidth", &RopeImage::LineWidth);
}

}  // namespace

void registerActorTypes() {
  registerFollower<CameraFollow>("CameraFollow");
  registerFollower<CameraFollow1>("CameraFollow1");
  registerRopeImage("Line");
  registerRopeImage("Line2");
  TypeRegistry::instance().add<FullScreen>("FullScreen");
  TypeRegistry::instance().add<ShortingOrderText>("ShortingOrderText");
}

}  // namespace rw::game
