/*
 * Connects the profile table to the type registry through one binder. The binder learns how each
 * scene field name reaches a SwipeCutter member, gets checkRow as its row check, and is then given
 * every profile. Rows refer to fields by name, so a name spelled differently here and in the
 * profiles no longer matches.
 */
#include "game/cutter/register_cutter.hpp"

#include <algorithm>
#include <string>

#include "game/cutter/swipe_cutter.hpp"
#include "platform/audio/audio_clip_field.hpp"
#include "platform/core/member_binder.hpp"

namespace rw::game {

namespace {

using Binder = MemberBinder<SwipeCutter, CutterProfile>;
using ObjectRef = Ref<GameObject>;

// The joint holders' field names, by Holder index.
constexpr const char* kHolderNames[kHolders] = {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG",
                                                "pointH", "pointI", "pointJ", "pointK", "pointM", "pointL"};

// Indices start at 0 and names at 1, so index 0 gives "line1".
std::string lineName(int line) { return "line" + std::to_string(line + 1); }

// Every rope image and joint holder a row's ropes use must be among its fields.
void checkRow(const CutterProfile& row, Problems& problems) {
  // Adds a problem and carries on, so one pass can report everything wrong with a row.
  auto needs = [&](std::string_view field, std::string_view use) {
    if (std::find(row.fields.begin(), row.fields.end(), field) == row.fields.end())
      problems.push_back(std::string(use) + " needs the field '" + std::string(field) + "'");
  };
  if (row.hidesSwipeHint) needs("swipehand", "hiding the swipe hint");
  for (const RopeCut& rope : row.ropes) {
    std::string use = "rope '" + std::string(rope.tag) + "'";
    if (rope.line != RopeCut::kTouchedRope) {
      if (rope.line < 0 || rope.line >= kRopeImages) problems.push_back(use + " hides no rope image");
      else needs(lineName(rope.line), use);
    }
    for (int h : rope.holders) {
      // kEveryHolder is -1, so it has to be tested before the range check, which would reject it.
      // The range check in turn guards the index into kHolderNames.
      if (h == RopeCut::kEveryHolder) needs("_points", use);
      else if (h < 0 || h >= kHolders) problems.push_back(use + " frees no joint holder");
      else needs(kHolderNames[h], use);
    }
  }
}

// Registers the union of all members' fields; each row's own list says which of them that member
// has.
Binder makeFamily() {
  using S = SwipeCutter;
  Binder family("swipe cutter");
  family.field("useTouch", &S::useTouch)
      .field("cutSound", &S::cutSound)
      .field("cutFX", &S::cutFX)
      .field("limitCutCount", &S::limitCutCount)
      .field("maxCutCount", &S::maxCutCount)
      .field("limitCutPerObject", &S::limitCutPerObject)
      .field("maxCutPerObject", &S::maxCutPerObject)
      .field("newMatPerChunk", &S::newMatPerChunk)
      .field("swipehand", &S::swipehand)
      .field("_lines", &S::_lines)
      .field("_points", &S::_points)
      .field("cutting", &S::cutting)
      .field("cut", &S::cut)
      .field("cutCount", &S::cutCount)
      .field("lastCutTime", &S::lastCutTime)
      .field("trailRendTime", &S::trailRendTime)
      .field("dragEndTime", &S::dragEndTime);
  // Array elements have no member pointer, so an accessor is registered for each. It captures i by
  // value because it is used after the loop has ended.
  for (size_t i = 0; i < kRopeImages; ++i)
    family.field<ObjectRef>(lineName(static_cast<int>(i)), [i](S& c) -> ObjectRef& { return c.lines[i]; });
  for (size_t i = 0; i < kHolders; ++i)
    family.field<ObjectRef>(kHolderNames[i], [i](S& c) -> ObjectRef& { return c.holders[i]; });
  family.check(checkRow);
  return family;
}

}  // namespace

void registerCutterTypes() {
  // Static, so the binder and its accessors outlive this call.
  static const Binder family = makeFamily();
  for (const CutterProfile& profile : cutterProfiles()) family.add(profile);
}

}  // namespace rw::game
