#pragma once
// Textures by content name ("sprites/rope.png"), loaded once and shared. Names go through
// Assets::resolve, so names that climb out of the content folder are refused.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/texture.hpp"

namespace rw {

class Assets;

class TextureCache {
 public:
  // Where get() looks names up.
  void setContent(const Assets* content) { content_ = content; }
  // The texture, or nullptr with one logged error per name (unsafe name, missing or unreadable
  // file, or no content folder set).
  TexturePtr get(std::string_view contentName);
  // The same, but names made in code ("builtin/rope") come from `make` the first time.
  template <class Make>
  TexturePtr getOrMake(const std::string& name, Make&& make) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TexturePtr t = make();
    if (t) t->setName(name);
    return textures_[name] = t;
  }
  void clear() { textures_.clear(); }

 private:
  const Assets* content_ = nullptr;
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

}  // namespace rw
