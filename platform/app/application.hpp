#pragma once
// The application as behaviours see it: the runtime platform it plays as (--platform) and the
// request to quit. The content folder is Assets (assets.hpp).
#include <string_view>

namespace rw {

class Services;

enum class RuntimePlatform { Editor, IPhone, Android, WinPhone, Other };

class Application {
 public:
  explicit Application(RuntimePlatform platform) : platform_(platform) {}
  RuntimePlatform platform() const { return platform_; }
  bool isPhone() const {
    return platform_ == RuntimePlatform::IPhone || platform_ == RuntimePlatform::Android ||
           platform_ == RuntimePlatform::WinPhone;
  }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  RuntimePlatform platform_;
  bool quitRequested_ = false;
};

// The platform of the application that serves a scene (its services); the desktop editor for
// a scene that none serves, as in a tool.
RuntimePlatform platformOf(const Services& services);

const char* platformName(RuntimePlatform platform);
bool parsePlatform(std::string_view text, RuntimePlatform& out);

}  // namespace rw
