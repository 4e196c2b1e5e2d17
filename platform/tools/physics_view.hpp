#pragma once
// F2: the physics drawn over the picture. 2D shapes as Box2D holds them (solid ones green,
// moving ones blue, triggers orange), spring joints as lines with their rest length, 3D
// colliders (capsules, spheres, boxes) as their outline seen along the view, and the 16:9
// play area the camera always keeps in view.
namespace rw {

class Engine;

class PhysicsView {
 public:
  // Draws into Dear ImGui's background list, under its windows and over the game's picture.
  void draw(Engine& engine);
};

}  // namespace rw
