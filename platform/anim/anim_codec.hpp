#pragma once
// Scene-file reading and --dump writing of an animator's data (anim_state.hpp). Included only
// where the Animator's fields are registered.
#include "platform/anim/anim_state.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

// The whole list, so that state names can be checked for repeats; this full specialisation
// takes over from the generic vector codec for this one element type.
template <>
struct FieldCodec<std::vector<AnimState>> {
  static constexpr bool isRef = false;
  static const char* label() { return "array of states"; }
  static void read(std::vector<AnimState>& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const std::vector<AnimState>& v);
};

template <>
struct FieldCodec<AnimTransition> {
  static constexpr bool isRef = false;
  static const char* label() { return "transition {\"bool\", \"value\", \"to\", \"from\"}"; }
  static void read(AnimTransition& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const AnimTransition& v);
};

template <>
struct FieldCodec<AnimBools> {
  static constexpr bool isRef = false;
  static const char* label() { return "object of bool parameters"; }
  static void read(AnimBools& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const AnimBools& v);
};

template <>
struct FieldCodec<CullingMode> {
  static constexpr bool isRef = false;
  static const char* label() { return "\"alwaysAnimate\", \"cullUpdateTransforms\" or \"cullCompletely\""; }
  static void read(CullingMode& v, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json write(const CullingMode& v);
};

}  // namespace rw
