#pragma once
// Where content lives, and safe resolution of the relative names that scene files use
// ("audio/cut.wav", "sprites/sky.png"). Names that climb out of the content folder are refused.
#include <filesystem>
#include <optional>
#include <string_view>

namespace rw {

class Assets {
 public:
  explicit Assets(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  // The file for a content-relative name, or nullopt when the name is absolute, holds "..",
  // or the file does not exist.
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;

  // The default content folder: $RW_CONTENT, else "content" beside the binary's parent
  // folder, else the source tree's content folder.
  static std::filesystem::path defaultRoot();

 private:
  std::filesystem::path root_;
};

// True when `name` is a plain relative name: no "..", no leading "/", no backslash.
bool isSafeRelativeName(std::string_view name);

}  // namespace rw
