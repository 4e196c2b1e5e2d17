#pragma once
// F1: the inspector. The running scene's object tree; for the chosen object its placement and
// each component with its fields as the scene file spells them, edited live where the value is
// a number, a flag, a vector or a colour (written back through the field's own codec, so an
// edit obeys the same rules as the file). Other fields are shown as their scene-file text.
#include <string>

#include "platform/core/ref.hpp"

namespace rw {

class Scene;
class GameObject;

class Inspector {
 public:
  // Draws the window; `open` goes false when the author closes it.
  void draw(Scene& scene, bool& open);

 private:
  void drawTree(GameObject& object);
  void drawObject(GameObject& object);

  Ref<GameObject> selected_;
  std::string fieldError_;  // the last edit the field refused
};

}  // namespace rw
