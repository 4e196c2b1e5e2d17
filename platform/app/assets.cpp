/*
 * Finds the content folder and joins content-relative names to it. A name is checked as text
 * first, so resolve() touches the disk only for names that passed.
 */
#include "platform/app/assets.hpp"

#include <cstdlib>
#include <system_error>

namespace rw {

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

bool isSafeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Checks the parts between slashes in turn. "audio/cut.wav" gives "audio" and "cut.wav" and
  // passes; "a//b" and "a/" both yield an empty part and fail. The `<=` lets the empty part after
  // a trailing slash be seen.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part.empty()) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Assets::resolve(std::string_view relative) const {
  if (!isSafeRelativeName(relative)) return std::nullopt;
  std::filesystem::path p = root_ / std::filesystem::path(std::string(relative));
  std::error_code ec;
  // With the error_code a failed lookup gives false instead of throwing; a directory is refused
  // too.
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::filesystem::path Assets::defaultRoot() {
  if (const char* env = std::getenv("RW_CONTENT"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: <prefix>/bin/ropeworks with its content in <prefix>/share/ropeworks.
    // Build tree: <worktree>/build/ropeworks next to <worktree>/content.
    const auto up = exe.parent_path().parent_path();
    // For /opt/game/bin/ropeworks, `up` is /opt/game. A candidate counts only if it holds a
    // "scenes" folder, so an unrelated folder of the same name is passed over.
    for (auto candidate : {up / "share" / "ropeworks", up / "content"})
      if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
  }
  return std::filesystem::path(RW_SOURCE_DIR) / "content";
}

}  // namespace rw
