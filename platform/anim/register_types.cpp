/*
 * Describes Animator to the type registry as a chain of named fields. Each field pairs its name
 * with a lambda whose `auto&` return type yields the member itself; a plain lambda would deduce a
 * value type and hand back a copy.
 */
#include "platform/anim/register_types.hpp"

#include "platform/anim/anim_codec.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/type_builder.hpp"

namespace rw {

void registerAnimTypes() {
  TypeRegistry::instance()
      .add<Animator>("Animator")
      .field<std::vector<AnimState>>("states", [](Animator& a) -> auto& { return a.states_; })
      .field<std::string>("defaultState", [](Animator& a) -> auto& { return a.defaultState_; })
      .field<AnimBools>("bools", [](Animator& a) -> auto& { return a.bools_; })
      .field<std::vector<AnimTransition>>("transitions", [](Animator& a) -> auto& { return a.transitions_; })
      .field<CullingMode>("cullingMode", [](Animator& a) -> auto& { return a.cullingMode_; })
      .field<bool>("useUnscaledTime", [](Animator& a) -> auto& { return a.useUnscaledTime_; });
}

}  // namespace rw
