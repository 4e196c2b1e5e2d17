/*
 * Writes messages to stderr through one spdlog logger and keeps copies of some in memory. Text
 * bound for the logger first goes through printable, which uses utf8Length to tell whole
 * characters from bytes it must escape. Warnings and errors are kept in their escaped form, debug
 * lines as they came. Both lists grow until clearCaptured empties them or keep drops the older
 * half.
 */
#include "platform/core/log.hpp"

#include <cstdint>
#include <cstdio>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace rw::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  std::vector<std::string> lines;
  std::vector<std::string> problems;
  State() {
    logger = spdlog::stderr_color_mt("ropeworks");
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
  }
};

State& state() {
  // Built on first use and only once, because stderr_color_mt throws when the name is already
  // registered.
  static State s;
  return s;
}

constexpr size_t kKeptLines = 20000;  // a long run must not grow without bound

void keep(std::vector<std::string>& v, std::string line) {
  // At 20000 lines the oldest 10000 go in one erase, so the cost of shifting the vector falls on
  // one call in 10000.
  if (v.size() >= kKeptLines) v.erase(v.begin(), v.begin() + kKeptLines / 2);
  v.push_back(std::move(line));
}

// Length of the UTF-8 sequence that starts at text[i], or 0 where none does (a stray byte, a
// sequence cut short, an overlong form, a surrogate).
size_t utf8Length(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t n;
  uint32_t code;
  // The lead byte's top bits give the length, and its low bits start the code point.
  if ((c & 0xE0) == 0xC0) { n = 2; code = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; code = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; code = c & 0x07; }
  else return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Smallest code point that needs n bytes, indexed by n: C0 AF decodes to 0x2F, below 0x80, so it
  // is overlong.
  constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string printable(std::string_view text, size_t limit) {
  std::string out;
  size_t i = 0;
  // The limit is tested before each append, so the result can pass it by up to 3 bytes, plus the
  // note.
  while (i < text.size() && out.size() < limit) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = utf8Length(text, i);
    if (n > 1 || (n == 1 && c >= 0x20 && c != 0x7F)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    }
  }
  // Counts the input bytes left unread, not the escaped length they would take.
  if (i < text.size()) out += "... (" + std::to_string(text.size() - i) + " bytes more)";
  return out;
}

void setLevel(Level level) { state().logger->set_level(static_cast<spdlog::level::level_enum>(level)); }

bool parseLevel(std::string_view text, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (auto& [name, level] : names)
    if (text == name) { out = level; return true; }
  return false;
}

void debug(std::string_view m) { state().logger->debug(printable(m)); }
void info(std::string_view m) { state().logger->info(printable(m)); }
void warn(std::string_view m) {
  std::string shown = printable(m);
  state().logger->warn(shown);
  keep(state().problems, "warning: " + shown);
}
void error(std::string_view m) {
  std::string shown = printable(m);
  state().logger->error(shown);
  keep(state().problems, "error: " + shown);
}

std::string numberText(double value) {
  char text[32];
  // Six significant digits without trailing zeros: 2.50 gives 2.5, 1234567 gives 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string vectorText(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

void debugLine(std::string line) {
  state().logger->debug(printable(line));
  keep(state().lines, std::move(line));
}

const std::vector<std::string>& debugLines() { return state().lines; }
const std::vector<std::string>& problems() { return state().problems; }
void clearCaptured() {
  state().lines.clear();
  state().problems.clear();
}

}  // namespace rw::log
