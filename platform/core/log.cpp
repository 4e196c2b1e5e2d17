#include "platform/core/log.hpp"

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
  static State s;
  return s;
}

constexpr size_t kKeptLines = 20000;  // a long run must not grow without bound

void keep(std::vector<std::string>& v, std::string line) {
  if (v.size() >= kKeptLines) v.erase(v.begin(), v.begin() + kKeptLines / 2);
  v.push_back(std::move(line));
}

}  // namespace

void setLevel(Level level) { state().logger->set_level(static_cast<spdlog::level::level_enum>(level)); }

bool parseLevel(std::string_view text, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (auto& [name, level] : names)
    if (text == name) { out = level; return true; }
  return false;
}

void debug(std::string_view m) { state().logger->debug(m); }
void info(std::string_view m) { state().logger->info(m); }
void warn(std::string_view m) {
  state().logger->warn(m);
  keep(state().problems, "warning: " + std::string(m));
}
void error(std::string_view m) {
  state().logger->error(m);
  keep(state().problems, "error: " + std::string(m));
}

std::string numberText(double value) {
  char text[32];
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
  state().logger->debug(line);
  keep(state().lines, std::move(line));
}

const std::vector<std::string>& debugLines() { return state().lines; }
const std::vector<std::string>& problems() { return state().problems; }
void clearCaptured() {
  state().lines.clear();
  state().problems.clear();
}

}  // namespace rw::log
