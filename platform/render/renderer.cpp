#include "platform/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/picture_cache.hpp"
#include "platform/render/soft_raster.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/render/world_renderer.hpp"

namespace rw {

namespace {
Renderer* gActive = nullptr;
uint64_t gGeneration = 0;
uint64_t gLastGeneration = 0;
}  // namespace

struct Renderer::Impl {
  RenderOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  // The software picture: headless, or a window without an accelerated renderer.
  SDL_Surface* surface = nullptr;
  // The window must be shown whole at the next present: it was opened, exposed or resized.
  std::atomic<bool> showWhole = true;
  bool watching = false;  // the window's events are watched for that
  bool videoInit = false;
  bool drawing = true;
  int width = 0, height = 0;
  TextureCache textures;
  std::function<void(int, int)> resizeListener;
  std::vector<WorldRenderer*> live;
  struct Entry {
    int layer, order;
    float depth;
    uint64_t creation;
    WorldRenderer* renderer;
  };
  std::vector<Entry> sorted;  // reused every frame
  Mesh mesh;
  PictureCache cache;                // the software picture's frames
  std::vector<SDL_Rect> changed;     // what the last finished frame drew again
  std::vector<SDL_Rect> presented;   // what the last present() gave a software window

  void finishFrame();

  void makeHeadlessTarget(int w, int h);
  void makeWindow();
  bool accelerated();
  void makeWindowPicture();
  void showPicture();
  void destroyPicture();
  void destroyTarget();
  void setUp();
};

void Renderer::Impl::setUp() {
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  gGeneration = ++gLastGeneration;
}

void Renderer::Impl::makeHeadlessTarget(int w, int h) {
  width = std::max(w, 1);
  height = std::max(h, 1);
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error(std::string("cannot make the off-screen picture: ") + SDL_GetError());
  sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
  cache.invalidate();
  setUp();
}

namespace {
constexpr int kMinimumWindowWidth = 800, kMinimumWindowHeight = 600;
}  // namespace

void Renderer::Impl::finishFrame() {
  if (!cache.recording()) return;
  auto parts = cache.finish(sdl, surface);
  changed.assign(parts.begin(), parts.end());
}

namespace {

// GL_RENDERER of the current OpenGL context, or "".
std::string openGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's OpenGL drawn on the CPU: "accelerated" to SDL, but far slower than our own rasterizer,
// and it keeps a large driver in memory.
bool drawnOnTheCpu(const std::string& glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

// Why this machine has no GPU to draw the window with, or "" when it may have one. On Linux
// every GPU shows as a device node: a DRM card or render node (Intel, AMD, Nouveau, virtual
// GPUs of a VM), NVIDIA's own driver, or WSL's GPU bridge. Without any of them OpenGL can only
// be Mesa's CPU drivers, and probing for it loads Mesa and LLVM (some 50 MB) for the rest of
// the run. Elsewhere the probe always runs.
std::string noGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return "";
  }
  ec.clear();
  for (const auto& entry : std::filesystem::directory_iterator("/dev", ec))
    if (entry.path().filename().string().rfind("nvidia", 0) == 0) return "";
  if (std::filesystem::exists("/dev/dxg", ec)) return "";
  return "no GPU device (/dev/dri/card*, /dev/dri/renderD*, /dev/nvidia*, /dev/dxg)";
#else
  return "";
#endif
}

// The window needs showing whole again after these.
int watchWindow(void* impl, SDL_Event* ev) {
  if (ev->type == SDL_WINDOWEVENT &&
      (ev->window.event == SDL_WINDOWEVENT_EXPOSED || ev->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
       ev->window.event == SDL_WINDOWEVENT_SHOWN || ev->window.event == SDL_WINDOWEVENT_RESTORED))
    static_cast<Renderer::Impl*>(impl)->showWhole = true;
  return 0;
}

}  // namespace

void Renderer::Impl::makeWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  videoInit = true;
  // Unless told otherwise, SDL backs a window's surface (ours, or its own software renderer's)
  // with a texture of one of its OpenGL renderers: on a machine without a GPU that is Mesa's
  // llvmpipe, loaded for the run and drawing a whole-window quad on every update. The X
  // server's shared memory takes just the changed parts.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto open = [&] {
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // The smallest window the menus and levels are laid out for.
    SDL_SetWindowMinimumSize(window, kMinimumWindowWidth, kMinimumWindowHeight);
  };
  open();
  if (const std::string why = noGpuDevice(); !why.empty()) {
    log::info("renderer: " + why + "; no OpenGL probe, drawing in software");
    makeWindowPicture();
    return;
  }
  if (accelerated()) {
    SDL_GetRendererOutputSize(sdl, &width, &height);
    setUp();
    return;
  }
  // A window the accelerated renderer touched may hold an OpenGL context and its driver: a
  // fresh one holds neither.
  SDL_DestroyWindow(window);
  open();
  makeWindowPicture();
}

// An accelerated, vsynced renderer on a real GPU; false (and none made) otherwise.
bool Renderer::Impl::accelerated() {
  sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) {
    log::warn(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  const std::string name = info.name ? info.name : "?";
  const std::string gl = name.rfind("opengl", 0) == 0 ? openGlRenderer() : "";
  if (!(info.flags & SDL_RENDERER_ACCELERATED) || drawnOnTheCpu(gl)) {
    log::info("renderer: " + name + (gl.empty() ? "" : " on " + gl) + " draws on the CPU; drawing in software instead");
    SDL_DestroyRenderer(sdl);
    sdl = nullptr;
    return false;
  }
  log::info("renderer: " + name + " (accelerated" + (gl.empty() ? "" : ", " + gl) + ")" +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
  return true;
}

// Our rasterizer draws into a picture of the window's size, as headless, and present() copies
// what changed into the window.
void Renderer::Impl::makeWindowPicture() {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
  makeHeadlessTarget(screen->w, screen->h);
  if (!watching) SDL_AddEventWatch(watchWindow, this);
  watching = true;
  showWhole = true;
  log::info("renderer: software (our rasterizer into the window's " + std::string(SDL_GetPixelFormatName(screen->format->format)) +
            " surface), no vsync");
}

void Renderer::Impl::showPicture() {
  std::vector<SDL_Rect>& parts = presented;
  parts.clear();
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) return;
  const SDL_Rect whole{0, 0, std::min(screen->w, surface->w), std::min(screen->h, surface->h)};
  if (showWhole.exchange(false)) parts.push_back(whole);
  else
    for (const SDL_Rect& r : changed) {
      SDL_Rect part;
      if (SDL_IntersectRect(&r, &whole, &part)) parts.push_back(part);
    }
  // Nothing changed: the window still shows this frame.
  if (parts.empty()) return;
  const Uint32 format = screen->format->format;
  const bool sameLayout = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  for (SDL_Rect& part : parts) {
    if (!sameLayout) {
      SDL_Rect to = part;
      SDL_BlitSurface(surface, &part, screen, &to);
      continue;
    }
    SDL_LockSurface(screen);
    for (int y = part.y; y < part.y + part.h; ++y)
      std::memcpy(static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch + part.x * 4,
                  static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch + part.x * 4,
                  static_cast<size_t>(part.w) * 4);
    SDL_UnlockSurface(screen);
  }
  SDL_UpdateWindowSurfaceRects(window, parts.data(), static_cast<int>(parts.size()));
}

void Renderer::Impl::destroyPicture() {
  if (sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
  sdl = nullptr;
  surface = nullptr;
}

void Renderer::Impl::destroyTarget() {
  if (watching) SDL_DelEventWatch(watchWindow, this);
  watching = false;
  destroyPicture();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  gGeneration = 0;
}

Renderer::Renderer(const RenderOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->textures.setContent(options.content);
  try {
    if (options.headless) impl_->makeHeadlessTarget(options.width, options.height);
    else impl_->makeWindow();
  } catch (...) {
    impl_->destroyTarget();
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  gActive = this;
}

Renderer::~Renderer() {
  // Textures of the cache may be held elsewhere; they drop their SDL side with the generation.
  impl_->textures.clear();
  impl_->destroyTarget();
  if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (gActive == this) gActive = nullptr;
}

Renderer* Renderer::active() { return gActive; }
uint64_t Renderer::generation() { return gGeneration; }

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }
bool Renderer::hasWindow() const { return impl_->window != nullptr; }
SDL_Renderer* Renderer::sdl() const { return impl_->sdl; }
SDL_Window* Renderer::window() const { return impl_->window; }
SDL_Surface* Renderer::offscreen() const {
  impl_->finishFrame();
  return impl_->surface;
}
bool Renderer::drawsInSoftware() const { return impl_->surface != nullptr; }
PictureCache* Renderer::recording() { return impl_->cache.recording() ? &impl_->cache : nullptr; }
SDL_Surface* Renderer::softwareTarget() const { return impl_->surface; }
void Renderer::drawnOver() { impl_->cache.invalidate(); }
void Renderer::forget(const Texture& texture) { impl_->cache.forget(texture); }
void Renderer::finishFrame() { impl_->finishFrame(); }
std::span<const SDL_Rect> Renderer::changedParts() const { return impl_->changed; }
std::span<const SDL_Rect> Renderer::presentedParts() const { return impl_->presented; }
TextureCache& Renderer::textures() { return impl_->textures; }
void Renderer::setDrawing(bool on) { impl_->drawing = on; }
bool Renderer::drawing() const { return impl_->drawing; }

void Renderer::add(WorldRenderer* r) { impl_->live.push_back(r); }

void Renderer::remove(WorldRenderer* r) {
  auto& live = impl_->live;
  live.erase(std::remove(live.begin(), live.end(), r), live.end());
}

size_t Renderer::liveCount() const { return impl_->live.size(); }

void Renderer::advance(double now) {
  // By index: a renderer's step may not add or remove renderers, but stays safe if one does.
  for (size_t i = 0; i < impl_->live.size(); ++i) impl_->live[i]->advance(now);
}

void Renderer::drawWorld(Scene&, const Camera& camera) {
  Impl& m = *impl_;
  draw::clearClip();
  if (m.surface) {
    // Whatever SDL holds from before lands now; this frame is recorded and drawn when finished.
    SDL_RenderFlush(m.sdl);
    m.cache.begin(m.surface->w, m.surface->h, camera.skyTop, camera.skyBottom);
  } else {
    draw::gradientRect({0, 0, static_cast<float>(m.width), static_cast<float>(m.height)}, camera.skyTop, camera.skyBottom);
    m.changed.assign(1, SDL_Rect{0, 0, m.width, m.height});
  }

  m.sorted.clear();
  for (WorldRenderer* r : m.live) {
    if (!r->visible()) continue;
    m.sorted.push_back({r->sortingLayer.index(), r->sortingOrder, r->transform().position().z, r->creationIndex(), r});
  }
  std::sort(m.sorted.begin(), m.sorted.end(), [](const Impl::Entry& a, const Impl::Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.creation < b.creation;
  });

  RenderContext context(m.sdl, camera, m.mesh);
  for (const Impl::Entry& e : m.sorted) {
    e.renderer->draw(context);
    // One step per renderer in the software picture, so that one moving object does not make
    // the still ones batched with it draw again.
    if (m.surface) context.flush();
  }
  context.flush();
}

void Renderer::present() {
  finishFrame();
  if (impl_->window && impl_->surface) impl_->showPicture();
  else if (impl_->window) SDL_RenderPresent(impl_->sdl);
  // Headless: whatever SDL still holds queued goes into the picture now, for readers of offscreen().
  else SDL_RenderFlush(impl_->sdl);
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) {
  Impl& m = *impl_;
  m.finishFrame();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    log::error("screenshot '" + file.string() + "': cannot make its folder: " + ec.message());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) {
    log::error(std::string("screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  std::string why = ok ? "" : SDL_GetError();
  if (ok && IMG_SavePNG(shot, file.string().c_str()) != 0) {
    ok = false;
    why = IMG_GetError();
  }
  SDL_FreeSurface(shot);
  if (!ok) log::error("screenshot '" + file.string() + "' not saved: " + why);
  return ok;
}

void Renderer::resized(int width, int height) {
  Impl& m = *impl_;
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (m.window && !m.surface) {
    // The window's renderer follows by itself; its output size may differ on high-DPI screens.
    SDL_GetRendererOutputSize(m.sdl, &m.width, &m.height);
  } else if (m.window) {
    // The software picture takes the size of the window's own surface.
    SDL_Surface* screen = SDL_GetWindowSurface(m.window);
    if (screen && (screen->w != m.width || screen->h != m.height)) {
      m.destroyPicture();
      m.makeHeadlessTarget(screen->w, screen->h);
    }
    m.showWhole = true;
  } else if (width != m.width || height != m.height) {
    m.destroyPicture();
    m.makeHeadlessTarget(width, height);
  }
  m.options.width = m.width;
  m.options.height = m.height;
  if (m.resizeListener) m.resizeListener(m.width, m.height);
}

void Renderer::setResizeListener(std::function<void(int, int)> listener) { impl_->resizeListener = std::move(listener); }

}  // namespace rw
