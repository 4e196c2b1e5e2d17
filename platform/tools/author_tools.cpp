#include "platform/tools/author_tools.hpp"

#include <memory>

#include "platform/loop/engine.hpp"
#include "platform/tools/hot_reload.hpp"

namespace rw {
namespace {

class AuthorTools : public EngineTools {
 public:
  explicit AuthorTools(Engine& engine) : engine_(engine), reload_(engine.scenes()) {}

  void onGui(bool) override {}

  void endOfFrame() override { reload_.poll(engine_.time().unscaledTime()); }

 private:
  Engine& engine_;
  HotReload reload_;
};

}  // namespace

void installAuthorTools() {
  Engine::setToolsMaker([](Engine& engine) { return std::make_unique<AuthorTools>(engine); });
}

}  // namespace rw
