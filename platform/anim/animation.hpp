#pragma once
// Runs the live animation controllers (animator.hpp) once per frame.
namespace rw {

class Animation {
 public:
  void update(float deltaTime);
};

}  // namespace rw
