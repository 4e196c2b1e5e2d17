/*
 * Joins the overlay and the hot reload to the engine's tool hooks. The overlay is handed the
 * reload's last error to draw; at the end of a frame it goes first, then the files are polled,
 * which may replace the scene.
 */
#include "platform/tools/author_tools.hpp"

#include <memory>

#include "platform/loop/engine.hpp"
#include "platform/tools/hot_reload.hpp"
#include "platform/tools/overlay.hpp"

namespace rw {
namespace {

class AuthorTools : public EngineTools {
 public:
  explicit AuthorTools(Engine& engine) : engine_(engine), reload_(engine.scenes()), overlay_(engine) {}

  void onGui(bool drawn) override { overlay_.draw(drawn, reload_.error()); }

  void endOfFrame() override {
    overlay_.endOfFrame();
    reload_.poll(engine_.time().unscaledTime());
  }

 private:
  Engine& engine_;
  HotReload reload_;
  Overlay overlay_;
};

}  // namespace

void installAuthorTools() {
  Engine::setToolsMaker([](Engine& engine) { return std::make_unique<AuthorTools>(engine); });
}

}  // namespace rw
