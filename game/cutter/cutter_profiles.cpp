/*
 * Builds the table that makes one cutter class behave as several members. Each row joins shared
 * field lists with its own ropes, and fields a row leaves out keep the defaults of CutterProfile.
 * The table is made on the first request and then shared, and a rope's line and holder numbers are
 * indices that must agree with the fields the same row lists.
 */
#include <initializer_list>

#include "game/cutter/cutter_profile.hpp"

namespace rw::game {

namespace {

using Fields = std::vector<std::string_view>;

// Fields in the declared order every member shares: a head, the member's own ropes, a tail.
const Fields kHead = {"useTouch", "cutSound", "cutFX", "limitCutCount", "maxCutCount"};
// RopeCutting leaves this group out, so these names are added only through namedRopes.
const Fields kPerObject = {"limitCutPerObject", "maxCutPerObject", "newMatPerChunk"};
const Fields kTail = {"cutting", "cut", "cutCount", "lastCutTime", "trailRendTime", "dragEndTime"};

// Appends the parts in the given order and keeps duplicates, so a name passed in two parts would
// be listed twice.
Fields join(std::initializer_list<Fields> parts) {
  Fields out;
  for (const Fields& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// line1 .. line<n>
Fields lines(int n) {
  static const Fields all = {"line1", "line2", "line3", "line4",  "line5",  "line6",
                             "line7", "line8", "line9", "line10", "line11", "line12"};
  // n must lie between 0 and 12; a larger one would run past the end of the list.
  return Fields(all.begin(), all.begin() + n);
}

// A member that names each rope image and joint holder.
Fields namedRopes(int images, Fields holders) { return join({kHead, kPerObject, lines(images), holders, kTail}); }

std::vector<CutterProfile> makeProfiles() {
  std::vector<CutterProfile> out;

  // Names no single image or holder: a cut hides whatever was touched and frees every entry of
  // _points.
  out.push_back({
      .name = "RopeCutting",
      .fields = join({kHead, {"_lines", "_points"}, {"cutting", "cutCount", "trailRendTime", "dragEndTime"}}),
      .pause = PauseFlag::uiController,
      .ropes = {{.tag = "Lines", .line = RopeCut::kTouchedRope, .holders = {RopeCut::kEveryHolder}}},
  });

  out.push_back({
      .name = "RopeCutter",
      .fields = namedRopes(2, {"pointB", "pointC", "swipehand"}),
      .contactLine = "123",
      .hidesSwipeHint = true,
      .ropes = {{.tag = "rope2D", .line = 0, .holders = {B}, .logsMaxCutCount = true},
                {.tag = "rope2D1", .line = 1, .holders = {C}}},
  });

  // The first two ropes both free pointB. A cut removes the holder's first spring joint, so which
  // joint goes depends on their order on that object, not on the tag. The third rope frees pointD
  // before pointC.
  out.push_back({
      .name = "RopeCutter1",
      .fields = namedRopes(3, {"pointB", "pointC", "pointD"}),
      .contactLine = "123",
      .ropes = {{.tag = "rope2D", .line = 0, .holders = {B}, .logsMaxCutCount = true},
                {.tag = "rope2D1", .line = 1, .holders = {B}},
                {.tag = "rope2D2", .line = 2, .holders = {D, C}, .logsMaxCutCount = true}},
  });

  // There is no rope2D2 tag, so from rope2D3 on the image index is the tag's number minus one:
  // rope2D3 hides index 2, which is line3. Holders D to H each serve two tags, for example D for
  // rope2D1 and rope2D7. pointI and pointJ are fields that no rope here frees.
  out.push_back({
      .name = "RopeCutter10",
      .fields = namedRopes(11, {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI", "pointJ"}),
      .pause = PauseFlag::none,
      .honoursMute = false,
      .ropes = {{.tag = "rope2D", .line = 0, .holders = {B, C}},  {.tag = "rope2D1", .line = 1, .holders = {D}},
                {.tag = "rope2D3", .line = 2, .holders = {E}},    {.tag = "rope2D4", .line = 3, .holders = {F}},
                {.tag = "rope2D5", .line = 4, .holders = {G}},    {.tag = "rope2D6", .line = 5, .holders = {H}},
                {.tag = "rope2D7", .line = 6, .holders = {D}},    {.tag = "rope2D8", .line = 7, .holders = {E}},
                {.tag = "rope2D9", .line = 8, .holders = {F}},    {.tag = "rope2D10", .line = 9, .holders = {G}},
                {.tag = "rope2D11", .line = 10, .holders = {H}}},
  });

  // Tags skip rope2D2 here too. The last rope frees L and then F, and F is also the holder of
  // rope2D5, so cutting both asks F for a joint twice.
  out.push_back({
      .name = "RopeCutter2",
      // Declared in this order: pointM comes before pointL.
      .fields = namedRopes(12, {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI",
                                "pointJ", "pointK", "pointM", "pointL"}),
      .contactLine = "cutting",
      .ropes = {{.tag = "rope2D", .line = 0, .holders = {B}},    {.tag = "rope2D1", .line = 1, .holders = {C}},
                {.tag = "rope2D3", .line = 2, .holders = {D}},   {.tag = "rope2D4", .line = 3, .holders = {E}},
                {.tag = "rope2D5", .line = 4, .holders = {F}},   {.tag = "rope2D6", .line = 5, .holders = {G}},
                {.tag = "rope2D7", .line = 6, .holders = {H}},   {.tag = "rope2D8", .line = 7, .holders = {I}},
                {.tag = "rope2D9", .line = 8, .holders = {J}},   {.tag = "rope2D10", .line = 9, .holders = {K}},
                {.tag = "rope2D11", .line = 10, .holders = {M}}, {.tag = "rope2D12", .line = 11, .holders = {L, F}}},
  });

  return out;
}

}  // namespace

// Cutters keep a pointer to their row, so the table must stay in place and unchanged once built.
// Don't call this from a static initialiser in another source file: the shared field lists above
// may not be constructed yet.
const std::vector<CutterProfile>& cutterProfiles() {
  static const std::vector<CutterProfile> profiles = makeProfiles();
  return profiles;
}

}  // namespace rw::game
