/*
 * Translates runtime platforms to and from their text names through one table, and looks up a
 * scene's platform from its services.
 */
#include "platform/app/application.hpp"

#include <utility>

#include "platform/core/services.hpp"

namespace rw {

namespace {
// Both directions read this table, so a platform without a row prints as "other" and cannot be
// parsed.
constexpr std::pair<const char*, RuntimePlatform> kPlatforms[] = {
    {"editor", RuntimePlatform::Editor},
    {"iphone", RuntimePlatform::IPhone},
    {"android", RuntimePlatform::Android},
    {"winphone", RuntimePlatform::WinPhone},
    {"other", RuntimePlatform::Other},
};
}  // namespace

RuntimePlatform platformOf(const Services& services) {
  const Application* app = services.find<Application>();
  return app ? app->platform() : RuntimePlatform::Editor;
}

const char* platformName(RuntimePlatform platform) {
  for (auto& [name, p] : kPlatforms)
    if (p == platform) return name;
  return "other";
}

// Matches exactly, case included: "iphone" succeeds, "iPhone" returns false and leaves `out`
// untouched.
bool parsePlatform(std::string_view text, RuntimePlatform& out) {
  for (auto& [name, p] : kPlatforms)
    if (text == name) { out = p; return true; }
  return false;
}

}  // namespace rw
