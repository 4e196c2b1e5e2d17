// Input script text -> events. Any text must parse or name its bad line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rw::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
