#pragma once
// A button's binding to an operation of a component: which object, which component type, which
// registered operation, and the argument written in the scene. Checked when the scene loads
// (the object exists and carries such a component, the operation exists, the argument is of
// the operation's kind), so a click can only fail if the target has gone since.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {

struct OpBinding {
  Ref<GameObject> target;
  std::string type;  // component type as scene files name it ("UIController")
  std::string op;    // operation registered on that type ("OnClickPause")
  ArgKind argKind = ArgKind::None;
  OpArg arg;

  // Calls the operation on the target's first component of `type`. A target or component that
  // is gone is logged (naming `source`, the button's object) and the call is skipped; an error
  // inside the operation is logged by the engine's guard and the frame goes on.
  void invoke(const GameObject& source) const;
};

// The first component of `object` whose type is named `type`, not being removed; nullptr if none.
Component* componentNamed(const GameObject& object, std::string_view type);

}  // namespace rw
