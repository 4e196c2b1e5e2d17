#include "platform/input/input.hpp"


namespace rw {

Input::Input(bool window) : window_(window) {}
bool Input::beginFrame(long long) { pressed_ = released_ = false; return true; }
void Input::setScript(const std::vector<InputEvent>&) {}

}  // namespace rw
