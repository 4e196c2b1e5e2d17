#include "platform/core/field_codec.hpp"

#include <cmath>

namespace rw::codec {

std::string describe(const nlohmann::json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void fail(const std::string& expected, const nlohmann::json& got) {
  throw FieldError{"expected " + expected + ", got " + describe(got)};
}

float number(const nlohmann::json& j) {
  if (!j.is_number()) fail("a number", j);
  double v = j.get<double>();
  if (!std::isfinite(v)) fail("a finite number", j);
  return static_cast<float>(v);
}

std::string pathOf(const GameObject* object) { return object ? object->path() : std::string(); }

}  // namespace rw::codec
