#pragma once
// Hot reload for level authors: while the game runs in a window, saving the running scene's
// file or a template reloads the scene. Files are looked at every kInterval seconds by their
// modification times; a file that does not load leaves the running scene and says why.
#include <filesystem>
#include <map>
#include <string>

namespace rw {

class SceneManager;

class HotReload {
 public:
  static constexpr double kInterval = 0.5;  // seconds between looks at the files

  explicit HotReload(SceneManager& scenes) : scenes_(scenes) {}

  // Called every frame with a clock in seconds (the window's real time; tests count frames).
  // Looks at the files when kInterval has passed since the last look and reloads the scene if
  // one of them changed. True when the scene was reloaded.
  bool poll(double now);

  // Why the last reload failed, or "" when it worked (or none was tried since the scene came).
  const std::string& error() const { return error_; }

 private:
  // The files of the running scene and their times now; records new ones, true if a known one changed.
  bool look();

  SceneManager& scenes_;
  std::string scene_;  // the scene the stamps belong to
  std::map<std::filesystem::path, std::filesystem::file_time_type> stamps_;
  double nextLook_ = 0;
  std::string error_;
};

}  // namespace rw
