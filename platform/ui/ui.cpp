#include "platform/ui/ui.hpp"

namespace rw {

bool Ui::handlePointer(Scene&, Input&) { return false; }
void Ui::draw(Scene&, Renderer&) {}

}  // namespace rw
