#pragma once
// The scene-file form of a runtime platform field: "editor", "iphone", "android", "winphone" or
// "other", the names of the command line's --platform. Include this wherever a type with a
// RuntimePlatform field is registered.
#include "platform/app/application.hpp"
#include "platform/core/field_codec.hpp"

namespace rw {

template <>
struct FieldCodec<RuntimePlatform> {
  static constexpr bool isRef = false;
  static const char* label() { return "platform \"editor\", \"iphone\", \"android\", \"winphone\" or \"other\""; }
  static void read(RuntimePlatform& v, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string() || !parsePlatform(j.get<std::string>(), v))
      codec::fail("\"editor\", \"iphone\", \"android\", \"winphone\" or \"other\"", j);
  }
  static nlohmann::json write(const RuntimePlatform& v) { return platformName(v); }
};

}  // namespace rw
