#pragma once
// The look of a conveyor belt's band: the marks on `tread` (its children, chevrons say) run
// along the band at the surface speed of the belt's own collider and wrap round inside its
// `length`, shrinking into the rollers at both ends as a real band turns under, so nothing
// is drawn past the belt. The marks point the way the top runs. What lies on the belt rides
// it through the collider's surface speed (friction); this moves only the marks.
#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rw::game {

class BeltTread : public Behaviour {
 public:
  Ref<GameObject> tread;  // holds the marks, centred on the belt
  float length = 8;       // the stretch the marks run along, centred on `tread`

  void update() override;

 private:
  // The belt's top speed, from the collider on this object (0 without one).
  float surfaceSpeed() const;
};

}  // namespace rw::game
