#include "platform/ui/font.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "platform/app/assets.hpp"
#include "platform/core/log.hpp"

namespace rw {

namespace {

// Where Debian, Fedora, Arch and a hand install put DejaVu. No shell-out to a font matcher: a
// game must not run programs to find its font.
constexpr std::array<const char*, 6> kFontFolders{
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/share/fonts/TTF",             "/usr/local/share/fonts",  "/usr/share/fonts/truetype",
};

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// Opened fonts are few (a handful of sizes); a resize storm must not grow the set forever.
constexpr size_t kMaxOpenFonts = 24;

}  // namespace

Fonts::Fonts(const Assets* content) : content_(content) {
  if (TTF_WasInit() == 0) {
    if (TTF_Init() != 0) {
      log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
      return;
    }
    initialised_ = true;
  }
}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

std::optional<std::filesystem::path> Fonts::find(bool bold, const Assets* content) {
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  if (content)
    if (auto shipped = content->resolve("fonts/" + file)) return *shipped;
  for (const char* folder : kFontFolders)
    if (auto p = std::filesystem::path(folder) / file; isFile(p)) return p;
  return std::nullopt;
}

TTF_Font* Fonts::get(bool bold, int pixelSize) {
  if (TTF_WasInit() == 0) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;

  // A missing bold face falls back to the regular one, made bold by the font library.
  auto file = find(bold, content_);
  bool synthesiseBold = false;
  if (!file && bold) {
    file = find(false, content_);
    synthesiseBold = file.has_value();
  }
  if (!file) {
    if (!missingReported_)
      log::error("text: DejaVu Sans not found (install fonts-dejavu-core, or put DejaVuSans.ttf in content/fonts/); text is not drawn");
    missingReported_ = true;
    return nullptr;
  }
  if (open_.size() >= kMaxOpenFonts) {
    for (auto& [k, f] : open_) TTF_CloseFont(f);
    open_.clear();
  }
  TTF_Font* font = TTF_OpenFont(file->string().c_str(), pixelSize);
  if (!font) {
    if (!missingReported_) log::error("text: cannot open " + file->string() + ": " + TTF_GetError());
    missingReported_ = true;
    return nullptr;
  }
  if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = font;
  return font;
}

}  // namespace rw
