#include "platform/render/texture_cache.hpp"

#include "platform/app/assets.hpp"
#include "platform/core/log.hpp"

namespace rw {

TexturePtr TextureCache::get(std::string_view contentName) {
  auto it = textures_.find(contentName);
  if (it != textures_.end()) return it->second;
  std::string name(contentName);
  TexturePtr texture;
  if (!isSafeRelativeName(name)) {
    log::error("texture '" + name + "': not a plain name inside the content folder");
  } else if (auto file = content_ ? content_->resolve(name) : std::nullopt) {
    texture = Texture::load(*file);
  } else {
    log::error("texture '" + name + "': no such file in the content folder");
  }
  if (texture) texture->setName(name);
  // A failure is kept too, so a missing file is reported once, not every frame.
  textures_[name] = texture;
  return texture;
}

}  // namespace rw
