#include "game/cutter/cutter_profile.hpp"

namespace rw::game {

namespace {

// Holder indices by field letter. Every member declares its holders from pointB on in this
// order (pointM before pointL), so a letter is the same index in every row.
enum Holder { B, C, D, E, F, G, H, I, J, K, M, L };

std::vector<CutterProfile> makeProfiles() {
  std::vector<CutterProfile> out;

  out.push_back({
      .name = "RopeCutting",
      .pause = CutterPause::InLevelControls,
      .listFields = true,
      .keepsCutFlags = false,
      .ropes = {{"Lines", RopeCut::kTouchedRope, {RopeCut::kEveryHolder}}},
  });

  out.push_back({
      .name = "RopeCutter",
      .contactLine = "123",
      .lineFields = {"line1", "line2"},
      .holderFields = {"pointB", "pointC"},
      .hasSwipehand = true,
      .ropes = {{"rope2D", 0, {B}, true}, {"rope2D1", 1, {C}}},
  });

  out.push_back({
      .name = "RopeCutter1",
      .contactLine = "123",
      .lineFields = {"line1", "line2", "line3"},
      .holderFields = {"pointB", "pointC", "pointD"},
      .ropes = {{"rope2D", 0, {B}, true}, {"rope2D1", 1, {B}}, {"rope2D2", 2, {D, C}, true}},
  });

  out.push_back({
      .name = "RopeCutter10",
      .pause = CutterPause::None,
      .honoursMute = false,
      .lineFields = {"line1", "line2", "line3", "line4", "line5", "line6", "line7", "line8", "line9",
                     "line10", "line11"},
      .holderFields = {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI",
                       "pointJ"},
      .ropes = {{"rope2D", 0, {B, C}},  {"rope2D1", 1, {D}},  {"rope2D3", 2, {E}},
                {"rope2D4", 3, {F}},    {"rope2D5", 4, {G}},  {"rope2D6", 5, {H}},
                {"rope2D7", 6, {D}},    {"rope2D8", 7, {E}},  {"rope2D9", 8, {F}},
                {"rope2D10", 9, {G}},   {"rope2D11", 10, {H}}},
  });

  out.push_back({
      .name = "RopeCutter2",
      .contactLine = "cutting",
      .lineFields = {"line1", "line2", "line3", "line4", "line5", "line6", "line7", "line8", "line9",
                     "line10", "line11", "line12"},
      // Declared in this order: pointM comes before pointL.
      .holderFields = {"pointB", "pointC", "pointD", "pointE", "pointF", "pointG", "pointH", "pointI",
                       "pointJ", "pointK", "pointM", "pointL"},
      .ropes = {{"rope2D", 0, {B}},    {"rope2D1", 1, {C}},   {"rope2D3", 2, {D}},
                {"rope2D4", 3, {E}},   {"rope2D5", 4, {F}},   {"rope2D6", 5, {G}},
                {"rope2D7", 6, {H}},   {"rope2D8", 7, {I}},   {"rope2D9", 8, {J}},
                {"rope2D10", 9, {K}},  {"rope2D11", 10, {M}}, {"rope2D12", 11, {L, F}}},
  });

  return out;
}

}  // namespace

const std::vector<CutterProfile>& cutterProfiles() {
  static const std::vector<CutterProfile> profiles = makeProfiles();
  return profiles;
}

}  // namespace rw::game
