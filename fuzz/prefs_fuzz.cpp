// Arbitrary bytes as the preferences file: the store opens (the file moved aside when it is
// not ours), reads, writes and lists without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    rw::log::setLevel(rw::log::Level::Off);
    fs::path d = fs::temp_directory_path() / ("rw-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  const fs::path file = dir / "prefs.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    rw::Prefs prefs(file);
    prefs.getInt("Level");
    prefs.getString("Sound");
    prefs.setInt("bestScore0", 1);
    prefs.all();
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
  rw::log::clearCaptured();
  return 0;
}
