#pragma once
// Draws the world with SDL2's renderer, into a window or (headless) an off-screen surface
// through the software renderer, so that screenshots work without a display and are the same
// byte for byte from run to run.
//
// The renderer last constructed is the current one: textures and the immediate drawing calls
// of draw.hpp use it. The UI and the GUI pass draw into the same target after drawWorld and
// before present, so a frame's picture is complete just before present().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace rw {

class PictureCache;
class Texture;
class Scene;
class Camera;
class WorldRenderer;
class TextureCache;
class Assets;

struct RenderOptions {
  bool headless = true;
  int width = 1280, height = 720;
  std::string title = "Ropeworks";
  const Assets* content = nullptr;  // where textures are looked up (none: only made ones)
};

class Renderer {
 public:
  // Headless: no window and no video driver needed. Otherwise a resizable window with an
  // accelerated, vsynced renderer on a GPU, or else our software picture shown in the window
  // (also when the accelerated one is an OpenGL drawn on the CPU); the choice is logged. Throws
  // std::runtime_error when neither can be made.
  explicit Renderer(const RenderOptions& options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The current renderer, or nullptr when none exists.
  static Renderer* active();
  // Changes whenever a renderer is made or destroyed; textures compare it to know whether
  // their SDL texture still belongs to a living renderer.
  static uint64_t generation();

  int width() const;
  int height() const;
  bool hasWindow() const;
  SDL_Renderer* sdl() const;
  SDL_Window* window() const;  // nullptr when headless
  // The software picture (ARGB8888) that our rasterizer draws into, complete up to the last
  // drawing call: headless, or shown in a window without an accelerated renderer; else nullptr.
  SDL_Surface* offscreen() const;

  // Drawn by our own rasterizer into the software picture, not by SDL's geometry.
  bool drawsInSoftware() const;
  // While a frame of the software picture is being drawn, its steps go here (see
  // picture_cache.hpp); nullptr otherwise, when drawing lands in the picture at once.
  PictureCache* recording();
  // The software picture without finishing a recorded frame: for the drawing calls themselves.
  SDL_Surface* softwareTarget() const;
  // Something was drawn into the software picture outside a recorded frame.
  void drawnOver();
  // A texture is going away (see PictureCache::forget).
  void forget(const Texture& texture);

  // Whether this frame is drawn. While it is not, the immediate drawing calls of draw.hpp do
  // nothing, so a GUI pass can run for its buttons without rasterising. On at first.
  void setDrawing(bool on);
  bool drawing() const;

  // Once a frame, drawn or not: renderers that follow time (trails) take their step; `now` is
  // the engine's scaled time in seconds.
  void advance(double now);
  // Clears to the camera's sky and draws every live world renderer, by sorting layer, then
  // order, then depth (farther first), then creation.
  void drawWorld(Scene& scene, const Camera& camera);
  // Completes the picture of this frame: a recorded frame draws what changed since the frame
  // before. Then `changedParts` says what that was. Done by present() and every reader of the
  // picture; calling it again does nothing.
  void finishFrame();
  // The parts of the picture the last finished frame drew again (empty: it looks as before).
  // With an accelerated window, the whole picture every frame.
  std::span<const SDL_Rect> changedParts() const;
  // Shows the frame (window only; headless frames stay in the off-screen target). A software
  // window is given only the parts that changed, and nothing when nothing did.
  void present();
  // The parts of a software window the last present() updated: what changed, the whole window
  // after it was opened, exposed or resized, nothing when nothing changed. Empty otherwise.
  std::span<const SDL_Rect> presentedParts() const;
  // Saves the current picture as PNG, making the parent folders. False (and a logged error)
  // on failure.
  bool saveScreenshot(const std::filesystem::path& file);
  // The window changed size: the target follows, then the resize listener is told the new
  // size in pixels (the engine's camera keeps its half-height, its visible width follows).
  void resized(int width, int height);
  void setResizeListener(std::function<void(int width, int height)> listener);

  // Textures loaded by content name ("sprites/rope.png"), shared and kept for the renderer's life.
  TextureCache& textures();

  // World renderers register while live (WorldRenderer does this itself).
  void add(WorldRenderer* renderer);
  void remove(WorldRenderer* renderer);
  size_t liveCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
