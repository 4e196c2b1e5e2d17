#pragma once
// The UI's font: DejaVu Sans, regular and bold, from the system's font folders (or a copy in
// content/fonts/). Opened once per pixel size. When no font file can be found, one error is
// logged for the run and text is simply not drawn.
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace rw {

class Assets;

class Fonts {
 public:
  // `content`: where a shipped copy of the font is looked for first (none: the system's only).
  explicit Fonts(const Assets* content = nullptr);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font at `pixelSize` (clamped to 1..512); nullptr when no font file exists.
  TTF_Font* get(bool bold, int pixelSize);

  // The file used for the regular or bold face, or nullopt when none of the known places has it.
  static std::optional<std::filesystem::path> find(bool bold, const Assets* content = nullptr);

 private:
  const Assets* content_;
  bool initialised_ = false;
  bool missingReported_ = false;
  std::map<std::pair<bool, int>, TTF_Font*> open_;
};

}  // namespace rw
