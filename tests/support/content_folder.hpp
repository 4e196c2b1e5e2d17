#pragma once
// A content folder of a test's own, in the temp folder and gone with the object: the files a
// test writes, beside whatever it links in of the game's own content.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app/assets.hpp"

namespace rw::test {

class ContentFolder {
 public:
  // `tag` names the folder, with the process and a counter, so parallel tests never share one.
  explicit ContentFolder(std::string_view tag) {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            (std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ContentFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Links the game's own `relative` (a folder or a file of its content) in at the same place.
  void link(const std::filesystem::path& relative) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::filesystem::create_symlink(std::filesystem::absolute(Assets::defaultRoot() / relative), root_ / relative);
  }
  // Links in every entry of the game's own folder `relative` (empty: the content folder itself)
  // but `leftOut`, which the folder then lacks.
  void linkAllBut(const std::filesystem::path& relative, std::string_view leftOut) const {
    std::filesystem::create_directories(root_ / relative);
    for (const auto& entry : std::filesystem::directory_iterator(Assets::defaultRoot() / relative))
      if (entry.path().filename() != leftOut) link(relative / entry.path().filename());
  }

 private:
  std::filesystem::path root_;
};

}  // namespace rw::test
