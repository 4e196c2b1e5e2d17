/*
 * Builds the subsystems in order of dependency, publishes them to the scene as services, runs them
 * through one frame at a time and takes them down again. A frame takes input first, then runs
 * starts, fixed physics steps, pointer hooks, updates and rendering, and ends with queued destroys
 * and scene changes. Behaviour hooks go through one loop that skips switched-off or dying
 * behaviours, and a flag set at start keeps the regular hooks from running before it. The camera
 * is synced again at several points, because behaviours may have changed the scene in between. One
 * engine may exist at a time, held in a process-wide pointer.
 */
#include "platform/loop/engine.hpp"

#include <chrono>
#include <stdexcept>

#include "platform/anim/animation.hpp"
#include "platform/anim/register_types.hpp"
#include "platform/app/application.hpp"
#include "platform/app/assets.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/register_types.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/loop/engine_screen.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/physics2d.hpp"
#include "platform/physics2d/register_types.hpp"
#include "platform/physics3d/collider3d.hpp"
#include "platform/physics3d/physics3d.hpp"
#include "platform/physics3d/register_types.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/main_camera.hpp"
#include "platform/render/register_types.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/ui/gui.hpp"
#include "platform/ui/register_types.hpp"
#include "platform/ui/ui.hpp"
#include "platform/water/register_types.hpp"

namespace rw {

namespace {

Engine* gCurrent = nullptr;

// A function-local static is built on first use, so setToolsMaker works even when called while
// other globals are still being initialised.
Engine::ToolsMaker& toolsMaker() {
  static Engine::ToolsMaker maker;
  return maker;
}

// Milliseconds since `start`, and `start` moves on to now.
float lap(std::chrono::steady_clock::time_point& start) {
  auto now = std::chrono::steady_clock::now();
  float ms = std::chrono::duration<float, std::milli>(now - start).count();
  start = now;
  return ms;
}

// Each subsystem registers its own component types; the engine only calls them, once.
void registerEngineTypes() {
  // The flag outlives the engine, so a second engine made after the first is gone does not
  // register the types again.
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysics2DTypes();
  registerPhysics3DTypes();
  registerRenderTypes();
  registerUiTypes();
  registerAudioTypes();
  registerAnimTypes();
  registerWaterTypes();
}

}  // namespace

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// Finds the engine that provideServices put into the scene, so it does not depend on gCurrent.
Engine& Engine::of(const GameObject& object) { return object.scene().services().get<Engine>(); }

// The order of creation matters: each subsystem takes references to ones made before it, such as
// Ui to the renderer and assets, or Input to the screen. drawing_ reads options_, not the
// moved-from parameter, which works because options_ is declared first.
Engine::Engine(EngineOptions options) : options_(std::move(options)), drawing_(!options_.headless) {
  if (gCurrent) throw std::logic_error("only one engine may run at a time");
  gCurrent = this;
  registerEngineTypes();
  app_ = std::make_unique<Application>(options_.platform);
  assets_ = std::make_unique<Assets>(options_.contentRoot.empty() ? Assets::defaultRoot() : options_.contentRoot);
  prefs_ = options_.prefsFile.empty() ? Prefs::inMemory() : std::make_unique<Prefs>(options_.prefsFile);
  physics2d_ = std::make_unique<Physics2D>();
  physics3d_ = std::make_unique<Physics3D>();
  renderer_ = std::make_unique<Renderer>(
      RenderOptions{options_.headless, options_.width, options_.height, "Ropeworks", assets_.get()});
  camera_ = std::make_unique<Camera>();
  // The size comes from the renderer, not from the options, since a window may end up with another
  // size than the one asked for.
  camera_->setScreenSize(renderer_->width(), renderer_->height());
  renderer_->setResizeListener([this](int w, int h) { camera_->setScreenSize(w, h); });
  ui_ = std::make_unique<Ui>(*renderer_, *assets_);
  gui_ = std::make_unique<Gui>(ui_->texts());
  screen_ = std::make_unique<EngineScreen>(*renderer_, *camera_, scene_);
  input_ = std::make_unique<Input>(!options_.headless, app_->isPhone(), *screen_);
  audio_ = std::make_unique<Audio>(!options_.headless && options_.audio, time_, *assets_);
  animation_ = std::make_unique<Animation>();
  scenes_ = std::make_unique<SceneManager>(scene_, *camera_, *assets_);
  // A reproducible run loads its scenes at a pace of frames, not of the machine.
  if (options_.headless || options_.fixedFrames) scenes_->setFixedPace();
  // Comes after every subsystem is made, as the services get plain pointers, and before the tools,
  // whose maker is handed this engine.
  provideServices();
  if (!options_.headless && !app_->isPhone() && toolsMaker()) tools_ = toolsMaker()(*this);
}

void Engine::setToolsMaker(ToolsMaker maker) { toolsMaker() = std::move(maker); }

// What the scene's components find through their scene, instead of a process-wide engine.
void Engine::provideServices() {
  Services& s = scene_.services();
  s.provide(this);
  s.provide(&time_);
  s.provide(&tasks_);
  s.provide(app_.get());
  s.provide(assets_.get());
  s.provide(prefs_.get());
  s.provide(physics2d_.get());
  s.provide(physics3d_.get());
  s.provide(renderer_.get());
  s.provide(camera_.get());
  s.provide(gui_.get());
  s.provide(ui_.get());
  s.provide(input_.get());
  s.provide(audio_.get());
  s.provide(animation_.get());
  s.provide(scenes_.get());
}

// Tools go first because they were made with this engine. The scene is cleared while its services
// are still there for components on their way out. Then users go before what they use: gui_ before
// ui_, ui_ before renderer_. The camera, assets, prefs and app go last, with the members.
Engine::~Engine() {
  tools_.reset();
  scene_.clearAll();
  scene_.services().clear();
  scenes_.reset();
  animation_.reset();
  audio_.reset();
  input_.reset();
  screen_.reset();
  gui_.reset();
  ui_.reset();
  renderer_.reset();
  physics3d_.reset();
  physics2d_.reset();
  gCurrent = nullptr;
}

GameObject* Engine::spawn(const TemplateRef& tmpl, Vec3 position, Quat rotation) {
  // An empty reference throws to the caller, while a SceneError during the copy is logged and
  // gives null, so callers must check the result.
  if (!tmpl.tmpl) throw EmptyRefError("spawn: empty template reference");
  try {
    return instantiateTemplate(scene_, *tmpl.tmpl, scenes_->templates(), position, rotation);
  } catch (const SceneError& e) {
    log::error(e.what());
    return nullptr;
  }
}

// Calls `hook` on every live behaviour in creation order. A behaviour switched off or destroyed
// by an earlier call in the same pass is skipped.
template <class F>
static void forEachLive(Scene& scene, const char* name, F&& hook) {
  const auto& list = scene.behaviours();
  // Goes by index and asks for the size at each step, because a hook may add behaviours while the
  // loop runs.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (!b->isActiveAndEnabled() || b->gameObject().destroyPending()) continue;
    Scene::guard(*b, name, [&] { hook(*b); });
  }
}

void Engine::runStarts() {
  MainCamera::syncEngineCamera(*camera_);
  forEachLive(scene_, "start", [](Behaviour& b) {
    if (b.started_) return;
    // Set before the call, so start() is not tried again if it throws. A behaviour that is
    // switched off is not reached here and gets its start() in a later frame, once it is on.
    b.started_ = true;
    b.start();
  });
}

void Engine::runPhysics() {
  // May be 0. At normal speed, six frames of 1/60 s make 0.1 s, which is five steps of 0.02 s, so
  // one frame in six has none.
  int steps = time_.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    forEachLive(scene_, "fixedUpdate", [](Behaviour& b) { if (b.started_) b.fixedUpdate(); });
    physics2d_->step(Time::kFixedStep);
    physics3d_->step(Time::kFixedStep);
    // fixedUpdate or the step may have moved the camera's object; the next step and the pointer
    // pick need the new view.
    MainCamera::syncEngineCamera(*camera_);
  }
}

// The object under the pointer: the topmost 2D collider, else the first 3D collider on the
// camera ray.
static GameObject* objectUnderPointer(Engine& e) {
  Vec3 screen = e.input().mousePosition();
  Vec3 world = e.camera().screenToWorld({screen.x, screen.y, 0});
  // A 2D hit wins even if a 3D collider lies nearer to the camera; the ray is cast only when no 2D
  // collider is found.
  if (Collider2D* c = e.physics2d().pick(world.xy())) return &c->gameObject();
  Ray3 ray = e.camera().screenRay(screen.xy());
  if (auto hit = e.physics3d().raycast(ray.origin, ray.direction)) return &hit->collider->gameObject();
  return nullptr;
}

static void notifyPointer(GameObject& o, const char* name, void (Behaviour::*hook)()) {
  for (Behaviour* b : o.getComponents<Behaviour>())
    if (b->isActiveAndEnabled()) Scene::guard(*b, name, [&] { (b->*hook)(); });
}

// The UI is asked first, and a press it takes does not reach the world. The object that gets the
// press also gets the drags and the release, wherever the pointer has gone since.
void Engine::runPointer() {
  bool overUi = ui_->handlePointer(scene_, *input_);
  if (input_->buttonPressed() && !overUi) {
    pressed_ = objectUnderPointer(*this);
    if (GameObject* o = pressed_.get()) notifyPointer(*o, "onPointerDown", &Behaviour::onPointerDown);
  }
  // Read again after onPointerDown, which may have destroyed the object; the Ref then gives null.
  GameObject* o = pressed_.get();
  if (!o) return;
  // The frame of the press sends only onPointerDown; drags begin with the next one.
  if (input_->buttonHeld() && !input_->buttonPressed()) notifyPointer(*o, "onPointerDrag", &Behaviour::onPointerDrag);
  // Not an else branch: a press and release within one frame send both down and up.
  if (input_->buttonReleased()) {
    notifyPointer(*o, "onPointerUp", &Behaviour::onPointerUp);
    pressed_.reset();
  }
}

void Engine::runUpdates() {
  // Behaviours made since runStarts wait for the next frame, so update() never comes before
  // start().
  forEachLive(scene_, "update", [](Behaviour& b) { if (b.started_) b.update(); });
  animation_->update(time_.deltaTime(), time_.unscaledDeltaTime());
  tasks_.runDue(time_.time(), time_.frameCount());
}

// drawWanted_ is asked only while drawing is off, and may be unset.
bool Engine::drawThisFrame() const { return drawing_ || (drawWanted_ && drawWanted_(time_.frameCount())); }

void Engine::runRender() {
  camera_->setScreenSize(renderer_->width(), renderer_->height());
  // Synced once more so that the picture shows where this frame's updates left the camera.
  MainCamera::syncEngineCamera(*camera_);
  renderer_->advance(time_.time());  // trails follow their objects whether or not the frame is drawn
  const bool drawn = drawThisFrame();
  renderer_->setDrawing(drawn);
  auto start = std::chrono::steady_clock::now();
  if (drawn) {
    renderer_->drawWorld(scene_, *camera_);
    ui_->draw(scene_, *renderer_);
  }
  // Taken on undrawn frames too, where it comes out close to zero; it also restarts the clock for
  // the GUI time.
  frameTimes_.drawing = lap(start);
  gui_->beginPass(*renderer_, *input_);
  forEachLive(scene_, "onGui", [](Behaviour& b) { if (b.started_) b.onGui(); });
  gui_->endPass();
  // After the game's own GUI pass has ended, and told whether this frame is drawn.
  if (tools_) tools_->onGui(drawn);
  frameTimes_.gui = lap(start);
  // An undrawn frame stops here: nothing is finished or presented, and afterRender_ is not called.
  if (!drawn) return;
  renderer_->finishFrame();
  if (afterRender_) afterRender_(time_.frameCount());
  renderer_->present();
}

void Engine::endOfFrame() {
  // Queued destroys are settled before a scene change or load step runs; the second flush settles
  // what that step queued in turn.
  scene_.flush();
  scenes_->endOfFrame();
  scene_.flush();
}

void Engine::frame(float seconds) {
  // Headless and fixed-frame runs ignore `seconds`, so the machine's speed does not affect game
  // time.
  time_.beginFrame(options_.headless || options_.fixedFrames ? kHeadlessFrame : seconds);
  // Closing the window only asks the application to quit; the rest of this frame still runs.
  if (!input_->beginFrame(time_.frameCount())) app_->quit();
  if (afterInput_) afterInput_(time_.frameCount());
  auto start = std::chrono::steady_clock::now();
  runStarts();
  float starts = lap(start);
  runPhysics();
  frameTimes_.physics = lap(start);
  runPointer();
  runUpdates();
  // Starts run before physics and updates after it, so their time is measured in two parts and
  // added up. This lap covers runPointer as well.
  frameTimes_.behaviours = starts + lap(start);
  runRender();
  endOfFrame();
  if (tools_) tools_->endOfFrame();
  time_.endFrame();
}

}  // namespace rw
