#pragma once
// An animation controller: named states authored in the scene (small tweens of position,
// scale, rotation, the active flag or a colour's alpha, on its object or a child), bool
// parameters with transitions between states, and a culling mode. docs/components-anim.md
// describes the scene form.
//
//   if (auto* anim = panel->getComponent<Animator>()) anim->play("settingoff");
//
// Timing: a state's time starts at 0 when it is played and runs with the frame time (the
// scaled one, unless "useUnscaledTime" is set, so that a panel can animate while the game is
// paused at time scale 0). The Animation subsystem advances every live animator once a frame,
// after the behaviours' update calls; the pose is written then, never inside play().
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_state.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rw {

class Animator : public Component {
 public:
  // Restarts the named state from its beginning (also when it is the one playing). An unknown
  // name logs a warning and the current state goes on. On an animator whose object is switched
  // off the state starts when the object is switched on again (otherwise that restarts the
  // default state).
  void play(std::string_view stateName);
  // An unknown parameter logs a warning (once per name) and is ignored.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;  // false for an unknown name
  void setCullingMode(CullingMode mode);
  CullingMode cullingMode() const { return cullingMode_; }
  bool usesUnscaledTime() const { return useUnscaledTime_; }

  // The state playing (or waiting to start on a switched-off object); "" when none.
  std::string currentState() const;
  // Seconds since the current state started (a finished state stops at its duration).
  float stateTime() const { return time_; }
  // 0 at the start, 1 at the end of a state that does not loop (and stays there); a looping
  // state counts on, so its whole part is the number of loops done.
  float normalizedTime() const;
  const std::vector<AnimState>& states() const { return states_; }

  // Called by the Animation subsystem once a frame: transitions, time, then the pose.
  // `visible` tells whether the object is on screen, for the culling modes.
  void advance(float scaledSeconds, float unscaledSeconds, bool visible);

  void onAttach() override;
  void onLive(bool live) override;
  void onDetach() override;
  void dumpState(nlohmann::json& out) const override;

 private:
  friend void registerAnimTypes();

  // One track's target while a state plays.
  struct Binding {
    Ref<GameObject> target;
    Vec3 start;           // the property's value when the state started
    int lastActive = -1;  // "active" tracks write only on a change (-1: not written yet)
  };

  int find(std::string_view stateName) const;
  void start(int state);
  void applyPose();
  void checkTransitions();
  std::string where() const;

  // Scene-set.
  std::vector<AnimState> states_;
  std::string defaultState_;
  AnimBools bools_;
  std::vector<AnimTransition> transitions_;
  CullingMode cullingMode_ = CullingMode::AlwaysAnimate;
  bool useUnscaledTime_ = false;

  // Run time.
  int current_ = -1;
  float time_ = 0;
  bool registered_ = false;  // with the Animation subsystem
  bool startPending_ = false;  // played while switched off
  bool finished_ = false;      // a non-looping state has written its end pose
  std::vector<Binding> bindings_;
  std::vector<std::string> warnedBools_;
};

}  // namespace rw
