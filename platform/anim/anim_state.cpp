/*
 * Turns scene-file words into enum values and back through small tables, and works out a track's
 * value at a given moment. The track methods are chained: sample() picks or tweens the raw key
 * value, easing the progress between two keys, and resolve() completes it from the value the
 * property had at the state's start. Nothing here keeps state between calls.
 */
#include "platform/anim/anim_state.hpp"

#include <utility>

namespace rw {

namespace {

constexpr std::pair<std::string_view, AnimProperty> kProperties[] = {
    {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale}, {"rotation", AnimProperty::Rotation},
    {"active", AnimProperty::Active},     {"alpha", AnimProperty::Alpha},
};

constexpr std::pair<std::string_view, Ease> kEases[] = {
    {"linear", Ease::Linear}, {"easeOut", Ease::EaseOut}, {"easeInOut", Ease::EaseInOut}, {"back", Ease::Back}};

constexpr std::pair<std::string_view, CullingMode> kCullingModes[] = {
    {"alwaysAnimate", CullingMode::AlwaysAnimate},
    {"cullUpdateTransforms", CullingMode::CullUpdateTransforms},
    {"cullCompletely", CullingMode::CullCompletely},
};

template <class Table, class E>
std::string_view nameIn(const Table& table, E value) {
  for (auto& [name, v] : table)
    if (v == value) return name;
  return "?";
}

// On an unknown word out keeps its old value, so a default set by the caller survives.
template <class Table, class E>
bool parseIn(const Table& table, std::string_view text, E& out) {
  for (auto& [name, v] : table)
    if (text == name) { out = v; return true; }
  return false;
}

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

std::string_view animPropertyName(AnimProperty property) { return nameIn(kProperties, property); }
bool parseAnimProperty(std::string_view text, AnimProperty& out) { return parseIn(kProperties, text, out); }
std::string_view easeName(Ease ease) { return nameIn(kEases, ease); }
bool parseEase(std::string_view text, Ease& out) { return parseIn(kEases, text, out); }
std::string_view cullingModeName(CullingMode mode) { return nameIn(kCullingModes, mode); }
bool parseCullingMode(std::string_view text, CullingMode& out) { return parseIn(kCullingModes, text, out); }

float applyEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseOut: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::EaseInOut: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    // Rises to about 1.1 near t = 0.58, then falls back to 1.
    case Ease::Back: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

Vec3 AnimTrack::sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above put time strictly between the first and last key, so the search needs no
  // bounds test. Of inner keys that share a time the last wins: with keys at 0, 1, 1 and 2, time 1
  // gives next = 3, and a is the second key at 1.
  size_t next = 1;
  while (keys[next].time <= time) ++next;
  const AnimKey& a = keys[next - 1];
  const AnimKey& b = keys[next];
  if (property == AnimProperty::Active) return a.value;  // a switch has no in-between
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  return lerp3(a.value, b.value, applyEase(ease, t));
}

Vec3 AnimTrack::resolve(Vec3 raw, Vec3 start) const {
  switch (property) {
    case AnimProperty::Position: {
      Vec3 v{raw.x, raw.y, dims == 3 ? raw.z : (relative ? 0.0f : start.z)};
      return relative ? start + v : v;
    }
    case AnimProperty::Scale: {
      // A z the key omits must stay as it was: factor 1 when relative, the start's z otherwise. A
      // single number scales all axes, so a relative 1.5 on (2, 2, 2) gives (3, 3, 3).
      Vec3 v = dims == 1 ? Vec3{raw.x, raw.x, raw.x} : Vec3{raw.x, raw.y, dims == 3 ? raw.z : (relative ? 1.0f : start.z)};
      return relative ? start.scaled(v) : v;
    }
    case AnimProperty::Rotation: {
      if (dims == 1) return {start.x, start.y, relative ? start.z + raw.x : raw.x};
      return relative ? start + raw : raw;
    }
    case AnimProperty::Alpha:
      return {relative ? start.x + raw.x : raw.x, 0, 0};
    case AnimProperty::Active:
      return raw;
  }
  return raw;
}

}  // namespace rw
