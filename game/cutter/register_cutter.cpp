#include "game/cutter/register_cutter.hpp"

#include <functional>
#include <string>

#include "game/cutter/swipe_cutter.hpp"
#include "platform/audio/audio_clip_field.hpp"
#include "platform/core/type_builder.hpp"

namespace rw::game {

namespace {

using Builder = TypeBuilder<SwipeCutter>;
using ObjectRef = Ref<GameObject>;

// One field per slot of a member's rope images or joint holders.
void slotFields(Builder& type, const std::vector<std::string_view>& names,
                std::vector<ObjectRef> SwipeCutter::*list) {
  for (size_t i = 0; i < names.size(); ++i)
    type.field<ObjectRef>(std::string(names[i]), [list, i](SwipeCutter& c) -> ObjectRef& { return (c.*list)[i]; });
}

// Fields in the member's declared order.
void registerMember(const CutterProfile& profile) {
  const CutterProfile* row = &profile;
  Builder type = TypeRegistry::instance().add<SwipeCutter>(
      std::string(profile.name), [row] { return std::make_unique<SwipeCutter>(*row); });
  type.field("useTouch", &SwipeCutter::useTouch)
      .field("cutSound", &SwipeCutter::cutSound)
      .field("cutFX", &SwipeCutter::cutFX)
      .field("limitCutCount", &SwipeCutter::limitCutCount)
      .field("maxCutCount", &SwipeCutter::maxCutCount);
  if (profile.listFields) {
    type.field("_lines", &SwipeCutter::lines).field("_points", &SwipeCutter::holders);
  } else {
    type.field("limitCutPerObject", &SwipeCutter::limitCutPerObject)
        .field("maxCutPerObject", &SwipeCutter::maxCutPerObject)
        .field("newMatPerChunk", &SwipeCutter::newMatPerChunk);
    slotFields(type, profile.lineFields, &SwipeCutter::lines);
    slotFields(type, profile.holderFields, &SwipeCutter::holders);
    if (profile.hasSwipehand) type.field("swipehand", &SwipeCutter::swipehand);
  }
  type.field("cutting", &SwipeCutter::cutting);
  if (profile.keepsCutFlags) type.field("cut", &SwipeCutter::cut);
  type.field("cutCount", &SwipeCutter::cutCount);
  if (profile.keepsCutFlags) type.field("lastCutTime", &SwipeCutter::lastCutTime);
  type.field("trailRendTime", &SwipeCutter::trailRendTime).field("dragEndTime", &SwipeCutter::dragEndTime);
}

}  // namespace

void registerCutterTypes() {
  for (const CutterProfile& profile : cutterProfiles()) registerMember(profile);
}

}  // namespace rw::game
