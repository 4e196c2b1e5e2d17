#pragma once
// The end state of a run as JSON (--dump). The shape is stable and documented in
// docs/automation.md, since tests and outside tools read it:
//
//   {"scene", "frame", "time", "timeScale",
//    "objects": [{"path", "name", "tag", "active", "activeInHierarchy", "position", "rotation",
//                 "scale", "components": [{"type", "enabled", ...state, "fields": {...}}]}],
//    "prefs": {key: value}, "log": [lines], "errors": [lines], "audio": [{"clip", "frame"}]}
//
// Objects come in scene order, depth first (a parent before its children). Numbers are
// rounded to 5 decimals so that dumps compare and read well.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace rw {

class Engine;

nlohmann::json dumpState(Engine& engine);

// Writes `doc` (indented) through a temporary file beside `file` and a rename, so a reader
// never sees half a dump. Returns the error, or "" on success.
std::string writeJsonFile(const std::filesystem::path& file, const nlohmann::json& doc);

}  // namespace rw
