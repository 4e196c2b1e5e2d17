#pragma once
// The data of an animation controller as a scene authors it: named states, each a small tween
// of a few properties of the animator's object or its children. See docs/components-anim.md.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace rw {

enum class AnimProperty { Position, Scale, Rotation, Active, Alpha };
enum class Ease { Linear, EaseOut, EaseInOut, Back };

// Names as scene files spell them ("position", "easeOut" ...). parse* return false for others.
std::string_view animPropertyName(AnimProperty property);
bool parseAnimProperty(std::string_view text, AnimProperty& out);
std::string_view easeName(Ease ease);
bool parseEase(std::string_view text, Ease& out);

// Maps a segment's progress (0 to 1) through the curve; 0 maps to 0 and 1 to 1. Back
// overshoots past 1 near the end and settles back, like a panel popping open.
float applyEase(Ease ease, float t);

struct AnimKey {
  float time = 0;  // seconds from the state's start
  Vec3 value;      // a number uses x; a bool is 0 or 1
};

struct AnimTrack {
  std::string path;  // "" for the animator's own object, else a child path ("Panel/Title")
  AnimProperty property = AnimProperty::Position;
  // How many numbers each key holds: 1 (a number or bool), 2 ([x, y]) or 3 ([x, y, z]).
  int dims = 3;
  // Keys are added to (scale: multiplied by) the value the property had when the state started.
  bool relative = false;
  Ease ease = Ease::Linear;
  std::vector<AnimKey> keys;  // sorted by time, never empty

  // The raw key value at `time` (bools step, numbers tween between neighbouring keys).
  Vec3 sample(float time) const;
  // The full property value for a raw key value, given the value at the state's start:
  // fills what the key leaves out ([x, y] keeps z, a number rotation keeps x and y) and
  // applies `relative`.
  Vec3 resolve(Vec3 raw, Vec3 start) const;
};

struct AnimState {
  std::string name;
  float duration = 0;  // seconds; 0 applies the end values at once
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

// Switches to `to` while the bool parameter `param` equals `value` (from `from` only, when
// set; from any state otherwise), unless `to` is already playing.
struct AnimTransition {
  std::string param;
  bool value = true;
  std::string to;
  std::string from;
};

struct AnimBools {
  std::map<std::string, bool> values;
};

// How an animator behaves while its object is off screen (see Animation::setVisibilityTest).
enum class CullingMode {
  AlwaysAnimate = 0,
  CullUpdateTransforms = 1,  // time runs on, nothing is written until visible again
  CullCompletely = 2,        // time stands still too
};
std::string_view cullingModeName(CullingMode mode);
bool parseCullingMode(std::string_view text, CullingMode& out);

}  // namespace rw
