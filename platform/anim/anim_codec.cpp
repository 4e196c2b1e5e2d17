/*
 * Converts animation states, transitions, bools and culling modes to and from JSON. Reading a
 * state list descends through states and tracks to single keys, and each step runs inside
 * within(), so an error names its place: "state 'open': track 2: key 1: the time must not be
 * negative". Misspelt keys in states, tracks and transitions are errors, not ignored. The write
 * functions give the same layout the readers take.
 */
#include "platform/anim/anim_codec.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <set>

namespace rw {

using nlohmann::json;

namespace {

[[noreturn]] void failWith(std::string message) { throw FieldError{std::move(message)}; }

// Runs `read`, putting `where` in front of any error it raises.
template <class F>
void within(const std::string& where, F&& read) {
  // Only a FieldError gets the prefix; other exceptions pass through unchanged. Nested calls add
  // theirs from the inside out, so the outermost place comes first in the text.
  try {
    read();
  } catch (const FieldError& e) {
    failWith(where + ": " + e.message);
  }
}

// Expects an object; the callers test for that first.
void checkKeys(const json& node, std::initializer_list<std::string_view> allowed) {
  std::vector<std::string> names(allowed.begin(), allowed.end());
  for (auto& [key, value] : node.items()) {
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    std::string near = closestOf(key, names);
    failWith("unknown key '" + key + "'" + (near.empty() ? "" : " (did you mean '" + near + "'?)"));
  }
}

std::string stringAt(const json& node, const char* key, std::string fallback) {
  // Only an absent key takes the fallback. A key that is present with null fails the type test
  // below.
  if (!node.contains(key)) return fallback;
  if (!node[key].is_string()) failWith(std::string("\"") + key + "\": expected a string, got " + codec::describe(node[key]));
  return node[key].get<std::string>();
}

bool boolAt(const json& node, const char* key, bool fallback) {
  if (!node.contains(key)) return fallback;
  if (!node[key].is_boolean()) failWith(std::string("\"") + key + "\": expected true or false, got " + codec::describe(node[key]));
  return node[key].get<bool>();
}

// One key's value; returns how many numbers it holds.
int readKeyValue(AnimProperty property, const json& j, Vec3& out) {
  // Takes an array of one of the allowed sizes and returns its size, which becomes the track's
  // dims. [4, 5] gives (4, 5, 0) and 2, so the filled-in z can be told from an authored 0.
  auto numbers = [&](std::initializer_list<size_t> sizes, const char* expected) {
    if (!j.is_array() || std::find(sizes.begin(), sizes.end(), j.size()) == sizes.end()) codec::fail(expected, j);
    out = {codec::number(j[0]), codec::number(j[1]), j.size() == 3 ? codec::number(j[2]) : 0.0f};
    return static_cast<int>(j.size());
  };
  switch (property) {
    case AnimProperty::Position:
      return numbers({2, 3}, "[x, y] or [x, y, z]");
    case AnimProperty::Scale:
      // A single number goes into x alone; the returned 1 says that y and z hold nothing.
      if (j.is_number()) { out = {codec::number(j), 0, 0}; return 1; }
      return numbers({2, 3}, "a number, [x, y] or [x, y, z]");
    case AnimProperty::Rotation:
      // The angle about z is stored in x, and only the count of 1 tells it from the x of three
      // Euler angles. Code that uses the key has to look at dims first.
      if (j.is_number()) { out = {codec::number(j), 0, 0}; return 1; }
      return numbers({3}, "degrees about z, or Euler degrees [x, y, z]");
    case AnimProperty::Active:
      if (!j.is_boolean()) codec::fail("true or false", j);
      // Stored as 1 or 0, which writeKeyValue() turns back into a boolean by comparing with 0.5.
      out = {j.get<bool>() ? 1.0f : 0.0f, 0, 0};
      return 1;
    case AnimProperty::Alpha:
      out = {codec::number(j), 0, 0};
      return 1;
  }
  return 1;
}

json writeKeyValue(const AnimTrack& track, Vec3 v) {
  // Has to come before the dims test: an active track also has one value, and would be written as
  // a number, which the reader refuses.
  if (track.property == AnimProperty::Active) return v.x >= 0.5f;
  if (track.dims == 1) return v.x;
  // Leaves z out, so that reading the key back gives two values again.
  if (track.dims == 2) return {v.x, v.y};
  return {v.x, v.y, v.z};
}

AnimTrack readTrack(const json& node) {
  if (!node.is_object()) codec::fail("a track {\"property\", \"keys\", ...}", node);
  checkKeys(node, {"path", "property", "keys", "ease", "relative"});
  AnimTrack track;
  track.path = stringAt(node, "path", "");
  if (!node.contains("property")) failWith("needs a \"property\" (position, scale, rotation, active or alpha)");
  std::string property = stringAt(node, "property", "");
  // The property is settled before the keys, because it decides which forms a key's value may
  // take.
  if (!parseAnimProperty(property, track.property))
    failWith("unknown property '" + property + "' (expected position, scale, rotation, active or alpha)");
  std::string ease = stringAt(node, "ease", "linear");
  if (!parseEase(ease, track.ease)) failWith("unknown ease '" + ease + "' (expected linear, easeOut, easeInOut or back)");
  track.relative = boolAt(node, "relative", false);
  if (track.relative && track.property == AnimProperty::Active) failWith("an \"active\" track cannot be relative");

  if (!node.contains("keys") || !node["keys"].is_array() || node["keys"].empty())
    failWith("needs \"keys\": [[time, value], ...] with at least one key");
  const json& keys = node["keys"];
  for (size_t i = 0; i < keys.size(); ++i) {
    // Keys are counted from 1 in messages and in the order of the file, since sorting happens
    // after all are read.
    within("key " + std::to_string(i + 1), [&] {
      const json& k = keys[i];
      if (!k.is_array() || k.size() != 2) codec::fail("[time, value]", k);
      AnimKey key;
      key.time = codec::number(k[0]);
      if (key.time < 0) failWith("the time must not be negative");
      int dims = readKeyValue(track.property, k[1], key.value);
      // The first key fixes the count for the track: after [1, 2], a key holding [1, 2, 3] is
      // refused.
      if (i == 0) track.dims = dims;
      else if (dims != track.dims) failWith("every key of a track must hold the same number of values");
      track.keys.push_back(key);
    });
  }
  // Keys may be authored in any order. The sort is stable, so two keys at the same time keep their
  // order in the file, and readState() relies on the last key being the latest.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  return track;
}

std::string seconds(float s) {
  char text[32];
  // %g drops trailing zeros, so 0.5 reads "0.5 s" and 2 reads "2 s".
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
  return text;
}

AnimState readState(const json& node) {
  if (!node.is_object()) codec::fail("a state {\"name\", \"duration\", \"tracks\"}", node);
  checkKeys(node, {"name", "duration", "loop", "tracks"});
  AnimState state;
  state.name = stringAt(node, "name", "");
  if (state.name.empty()) failWith("needs a \"name\"");
  if (node.contains("duration")) within("\"duration\"", [&] { state.duration = codec::number(node["duration"]); });
  if (state.duration < 0) failWith("\"duration\" must not be negative");
  state.loop = boolAt(node, "loop", false);
  // A state without tracks is valid.
  if (!node.contains("tracks")) return state;
  const json& tracks = node["tracks"];
  if (!tracks.is_array()) codec::fail("\"tracks\" as an array", tracks);
  for (size_t i = 0; i < tracks.size(); ++i) {
    within("track " + std::to_string(i + 1), [&] {
      // Its last key exists and is the latest, as readTrack() refuses an empty list and sorts by
      // time. The check below allows a tiny margin for float rounding.
      AnimTrack track = readTrack(tracks[i]);
      // Keys past the end would never play: most likely times written as fractions of the
      // duration, or a duration left out.
      if (track.keys.back().time > state.duration + 1e-6f)
        failWith("a key at " + seconds(track.keys.back().time) + " lies past the state's duration of " +
                 seconds(state.duration));
      state.tracks.push_back(std::move(track));
    });
  }
  return state;
}

}  // namespace

void FieldCodec<std::vector<AnimState>>::read(std::vector<AnimState>& v, const json& j, LoadContext&) {
  if (!j.is_array()) codec::fail("an array of states", j);
  // Built aside and handed over at the end, so an error part of the way leaves the caller's list
  // untouched.
  std::vector<AnimState> states;
  std::set<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& node = j[i];
    // Looks at the name before the state is checked, so that errors can quote it; a state with no
    // usable name is reported by its position, counted from 1.
    bool named = node.is_object() && node.contains("name") && node["name"].is_string();
    within(named ? "state '" + node["name"].get<std::string>() + "'" : "state " + std::to_string(i + 1), [&] {
      AnimState s = readState(j[i]);
      // insert() reports false when the name is already in the set. It copies the name, so moving
      // the state afterwards is fine.
      if (!names.insert(s.name).second) failWith("a second state named '" + s.name + "'");
      states.push_back(std::move(s));
    });
  }
  v = std::move(states);
}

json FieldCodec<std::vector<AnimState>>::write(const std::vector<AnimState>& v) {
  // Starts as an array, not a default null, so an empty list is written as [] and can be read
  // back.
  json out = json::array();
  for (const AnimState& s : v) {
    json tracks = json::array();
    for (const AnimTrack& t : s.tracks) {
      json keys = json::array();
      for (const AnimKey& k : t.keys) keys.push_back({k.time, writeKeyValue(t, k.value)});
      tracks.push_back({{"path", t.path}, {"property", animPropertyName(t.property)}, {"ease", easeName(t.ease)},
                        {"relative", t.relative}, {"keys", keys}});
    }
    out.push_back({{"name", s.name}, {"duration", s.duration}, {"loop", s.loop}, {"tracks", tracks}});
  }
  return out;
}

void FieldCodec<AnimTransition>::read(AnimTransition& v, const json& j, LoadContext&) {
  if (!j.is_object()) codec::fail(label(), j);
  checkKeys(j, {"bool", "value", "to", "from"});
  v.param = stringAt(j, "bool", "");
  v.to = stringAt(j, "to", "");
  if (v.param.empty() || v.to.empty()) failWith("a transition needs \"bool\" and \"to\"");
  // Left out, it means true, so {"bool": "open", "to": "Opening"} is a complete transition.
  v.value = boolAt(j, "value", true);
  v.from = stringAt(j, "from", "");
}

json FieldCodec<AnimTransition>::write(const AnimTransition& v) {
  json out = {{"bool", v.param}, {"value", v.value}, {"to", v.to}};
  // An empty name is omitted, and reading gives the empty string again.
  if (!v.from.empty()) out["from"] = v.from;
  return out;
}

void FieldCodec<AnimBools>::read(AnimBools& v, const json& j, LoadContext&) {
  if (!j.is_object()) codec::fail("an object of names to true or false", j);
  // The names read replace the old ones instead of being merged with them.
  v.values.clear();
  for (auto& [name, value] : j.items()) {
    if (!value.is_boolean()) failWith("bool '" + name + "': expected true or false, got " + codec::describe(value));
    v.values[name] = value.get<bool>();
  }
}

json FieldCodec<AnimBools>::write(const AnimBools& v) {
  // Keeps an empty set as {}, where a default value would be null and fail the reader's object
  // test.
  json out = json::object();
  for (auto& [name, value] : v.values) out[name] = value;
  return out;
}

void FieldCodec<CullingMode>::read(CullingMode& v, const json& j, LoadContext&) {
  // The number form (0, 1, 2) is what code passes to setCullingMode.
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
    v = static_cast<CullingMode>(j.get<int>());
    return;
  }
  // A number outside 0 to 2, such as 3, also ends here and fails because it is not a string.
  if (!j.is_string() || !parseCullingMode(j.get<std::string>(), v)) codec::fail(label(), j);
}

json FieldCodec<CullingMode>::write(const CullingMode& v) { return cullingModeName(v); }

}  // namespace rw
