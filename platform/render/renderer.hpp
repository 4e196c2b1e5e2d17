#pragma once
// Draws the world with SDL2's renderer, into a window or (headless) an off-screen surface
// through the software renderer, so that screenshots work without a display.
#include <filesystem>
#include <memory>
#include <string>

namespace rw {

class Scene;
class Camera;

struct RenderOptions {
  bool headless = true;
  int width = 1280, height = 720;
  std::string title = "Ropeworks";
};

class Renderer {
 public:
  explicit Renderer(const RenderOptions& options);
  ~Renderer();

  int width() const;
  int height() const;
  bool hasWindow() const;

  // Clears to the camera's sky and draws every live world renderer, by sorting layer, then
  // order, then depth (farther first).
  void drawWorld(Scene& scene, const Camera& camera);
  // Shows the frame (window only; headless frames stay in the off-screen target).
  void present();
  // Saves the frame drawn last as PNG. False (and a logged error) on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  // The window changed size: the target and the camera's aspect follow.
  void resized(int width, int height);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
