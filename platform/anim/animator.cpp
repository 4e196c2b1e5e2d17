/*
 * Plays one state at a time on an object and its children. start() finds each track's target and
 * records its present value; each advance() then checks the transitions, moves the time and lets
 * applyPose() write the values worked out from that record. play(), a transition and becoming live
 * all lead to start(), which must run before a pose is applied because bindings_ is matched to the
 * state's tracks by index.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/animated_property.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace rw {

namespace {

// Float frame times add up to a hair under the duration; this much short counts as the end.
constexpr float kEndSlack = 1e-5f;

// Walks one path segment per turn: "Panel/Title" looks up "Panel" under root, then "Title" under
// that. An empty path gives root itself, and a missing segment ends the walk with nullptr.
GameObject* childAt(GameObject& root, std::string_view path) {
  GameObject* current = &root;
  while (current && !path.empty()) {
    size_t slash = path.find('/');
    Transform* next = current->transform().findChild(path.substr(0, slash));
    current = next ? &next->gameObject() : nullptr;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current;
}

}  // namespace

std::string Animator::where() const { return "Animator on '" + gameObject().path() + "'"; }

int Animator::find(std::string_view stateName) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

void Animator::onAttach() {
  // Cross-references between fields can only be checked once all of them are set. They are
  // warnings, not load errors: the scene still plays, only that state or transition does not.
  if (!defaultState_.empty() && find(defaultState_) < 0)
    log::warn(where() + ": \"defaultState\" names no state '" + defaultState_ + "'");
  for (const AnimTransition& t : transitions_) {
    if (find(t.to) < 0) log::warn(where() + ": a transition leads to no state '" + t.to + "'");
    if (!t.from.empty() && find(t.from) < 0) log::warn(where() + ": a transition starts from no state '" + t.from + "'");
    if (!bools_.values.count(t.param)) log::warn(where() + ": a transition tests no bool '" + t.param + "'");
  }
}

// A state chosen by play() while the object was off takes precedence over the default. When
// neither exists, nothing is restarted and a state from before goes on from its old time.
void Animator::onLive(bool live) {
  Animation* animation = services().find<Animation>();
  if (!animation) return;  // a scene run without an engine (tools, some tests)
  if (live) {
    animation->add(this);
    registered_ = true;
    if (startPending_) {
      start(current_);
    } else {
      int first = find(defaultState_);
      if (first >= 0) start(first);
    }
  } else if (registered_) {
    animation->remove(this);
    registered_ = false;
  }
}

// The Animation list holds raw pointers, so an animator still registered has to leave it before it
// goes away.
void Animator::onDetach() {
  if (registered_)
    if (Animation* animation = services().find<Animation>()) animation->remove(this);
  registered_ = false;
}

void Animator::play(std::string_view stateName) {
  int state = find(stateName);
  if (state < 0) {
    std::string now = current_ >= 0 ? states_[static_cast<size_t>(current_)].name : std::string("no state");
    log::warn(where() + ": no state named '" + std::string(stateName) + "' (keeps playing " +
              (current_ >= 0 ? "'" + now + "'" : now) + ")");
    return;
  }
  if (registered_) {
    start(state);
  } else {
    // Only the choice is stored here. Start values are read in start() once the object is live, so
    // relative tracks build on what the properties hold then.
    current_ = state;
    time_ = 0;
    startPending_ = true;
  }
}

void Animator::start(int state) {
  current_ = state;
  time_ = 0;
  startPending_ = false;
  finished_ = false;
  const AnimState& s = states_[static_cast<size_t>(state)];
  // Fresh bindings also drop the last written active flags, so a restarted state writes them
  // again. A track whose target or property is missing keeps an empty binding, which applyPose()
  // passes over while the other tracks run.
  bindings_.assign(s.tracks.size(), Binding{});
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    const AnimTrack& track = s.tracks[i];
    GameObject* target = childAt(gameObject(), track.path);
    if (!target) {
      log::warn(where() + ": state '" + s.name + "': no child '" + track.path + "' to animate");
      continue;
    }
    std::optional<Vec3> now = readAnimProperty(*target, track.property);
    if (!now) {
      log::warn(where() + ": state '" + s.name + "': object '" + target->path() + "' has nothing with a colour whose " +
                std::string(animPropertyName(track.property)) + " could be animated");
      continue;
    }
    bindings_[i].target = target;
    // Relative keys build on this value even if an earlier state was cut short: a move of +10
    // restarted at position 5 ends at 15.
    bindings_[i].start = *now;
  }
}

void Animator::setBool(std::string_view name, bool value) {
  auto it = bools_.values.find(std::string(name));
  if (it != bools_.values.end()) {
    it->second = value;
    return;
  }
  // Callers may set a bool every frame, so the warning is limited to one per name.
  if (std::find(warnedBools_.begin(), warnedBools_.end(), name) != warnedBools_.end()) return;
  warnedBools_.emplace_back(name);
  log::warn(where() + ": no bool parameter '" + std::string(name) + "' (add it under \"bools\")");
}

bool Animator::getBool(std::string_view name) const {
  auto it = bools_.values.find(std::string(name));
  return it != bools_.values.end() && it->second;
}

void Animator::setCullingMode(CullingMode mode) { cullingMode_ = mode; }

std::string Animator::currentState() const {
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : std::string();
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  float duration = states_[static_cast<size_t>(current_)].duration;
  return duration > 0 ? time_ / duration : 1.0f;
}

// The first match in list order wins and at most one state change happens per advance, so a chain
// from A through B to C takes two frames.
void Animator::checkTransitions() {
  std::string now = currentState();
  for (const AnimTransition& t : transitions_) {
    // A condition stays true for as long as its bool holds, so without the test against the
    // current state the target would be restarted every frame and stay near its beginning.
    if (getBool(t.param) != t.value || t.to == now) continue;
    if (!t.from.empty() && t.from != now) continue;
    int to = find(t.to);
    if (to < 0) continue;
    start(to);
    return;
  }
}

void Animator::advance(float scaledSeconds, float unscaledSeconds, bool visible) {
  // Leaving before the transitions means a bool changed off screen takes effect only once the
  // object is visible again.
  if (cullingMode_ == CullingMode::CullCompletely && !visible) return;
  checkTransitions();
  if (current_ < 0) return;
  const AnimState& s = states_[static_cast<size_t>(current_)];
  time_ += useUnscaledTime_ ? unscaledSeconds : scaledSeconds;
  bool loops = s.loop && s.duration > 0;
  // Setting the exact duration lets the last keys be sampled in full and satisfies the end test in
  // applyPose(). With a duration of 0.3, a time of 0.299995 already counts as the end.
  if (!loops && time_ >= s.duration - kEndSlack) time_ = s.duration;
  // Comes after the time step so the clock runs on. finished_ is set only in applyPose(), so a
  // state that ends off screen still writes its end pose on the first visible frame.
  if (cullingMode_ == CullingMode::CullUpdateTransforms && !visible) return;
  applyPose();
}

void Animator::applyPose() {
  if (finished_ || current_ < 0) return;
  const AnimState& s = states_[static_cast<size_t>(current_)];
  // A loop of zero duration is treated as a single run, since fmod by 0 gives NaN.
  bool loops = s.loop && s.duration > 0;
  // time_ itself keeps growing so that normalizedTime() can count loops: with a duration of 2, a
  // time of 5 samples at 1 and reports 2.5.
  float at = loops ? std::fmod(time_, s.duration) : time_;
  for (size_t i = 0; i < s.tracks.size() && i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    GameObject* target = b.target.get();
    if (!target) continue;
    const AnimTrack& track = s.tracks[i];
    Vec3 value = track.resolve(track.sample(at), b.start);
    if (track.property == AnimProperty::Active) {
      // Written on a change only, so code may switch the object between keys.
      int on = value.x >= 0.5f ? 1 : 0;
      if (on == b.lastActive) continue;
      b.lastActive = on;
    }
    writeAnimProperty(*target, track.property, value);
  }
  // A finished state holds its end values without writing them again, so code may move the
  // object afterwards.
  if (!loops && time_ >= s.duration) finished_ = true;
}

void Animator::dumpState(nlohmann::json& out) const {
  // With no state this is JSON null rather than an empty string.
  out["state"] = current_ >= 0 ? nlohmann::json(currentState()) : nlohmann::json();
  out["time"] = time_;
  out["normalizedTime"] = normalizedTime();
  nlohmann::json bools = nlohmann::json::object();
  for (auto& [name, value] : bools_.values) bools[name] = value;
  out["bools"] = bools;
  out["cullingMode"] = cullingModeName(cullingMode_);
}

}  // namespace rw
