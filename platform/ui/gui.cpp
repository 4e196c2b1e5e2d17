#include "platform/ui/gui.hpp"

namespace rw {

void Gui::beginPass(Renderer&, Input&) {}
void Gui::endPass() {}

}  // namespace rw
