/*
 * Turns JSON numbers into floats and ints without silent overflow, and throws FieldError with a
 * shortened copy of the value when it cannot.
 */
#include "platform/core/field_codec.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rw::codec {

std::string describe(const nlohmann::json& j) {
  std::string text = j.dump();
  // Text of 41 bytes or more keeps its first 37, so with the dots it is 40 long.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

void fail(const std::string& expected, const nlohmann::json& got) {
  throw FieldError{"expected " + expected + ", got " + describe(got)};
}

float number(const nlohmann::json& j) {
  if (!j.is_number()) fail("a number", j);
  double v = j.get<double>();
  // Checked against what a float holds: a double beyond it would become infinite (or, cast
  // blindly, undefined) on the way into the game.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    fail("a number within +-3.4e38", j);
  return static_cast<float>(v);
}

int integer(const nlohmann::json& j) {
  // Goes by how the number is stored: 2.0 is a float in JSON and is refused.
  if (!j.is_number_integer()) fail("an integer", j);
  // An unsigned value is compared as uint64_t: read as int64_t, 18446744073709551615 would become
  // -1 and pass.
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                     : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                           j.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) fail("an integer from -2147483648 to 2147483647", j);
  return j.get<int>();
}

std::string pathOf(const GameObject* object) { return object ? object->path() : std::string(); }

}  // namespace rw::codec
