/*
 * Adds a range check to a field already registered on a type by wrapping its reader, so each later
 * read enforces the limit and reports a breach as a FieldError.
 */
#include "platform/core/field_range.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/field_codec.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"

namespace rw {
namespace {

std::string describe(const FieldRange& r) {
  return "numbers " + std::string(r.aboveLeast ? "above " : "from ") + log::numberText(r.least) + " to " +
         log::numberText(r.most);
}

bool within(const FieldRange& r, double v) { return (r.aboveLeast ? v > r.least : v >= r.least) && v <= r.most; }

}  // namespace

void limitField(TypeInfo& type, std::string_view field, FieldRange range) {
  for (FieldInfo& f : type.fields) {
    if (f.name != field) continue;
    // What was read is checked as the dump writes it, so one check serves floats and vectors.
    f.read = [read = f.read, write = f.write, range](Component& c, const nlohmann::json& j, LoadContext& ctx) {
      read(c, j, ctx);
      nlohmann::json value = write(c);
      bool ok = true;
      if (value.is_array())
        for (const nlohmann::json& n : value) ok = ok && (!n.is_number() || within(range, n.get<double>()));
      else if (value.is_number())
        ok = within(range, value.get<double>());
      // The field already holds the refused value here. For kSize, a 0 gives "expected numbers
      // above 0 to 10000, got 0".
      if (!ok) codec::fail(describe(range), j);
    };
    return;
  }
  throw std::logic_error("limitField: " + type.name + " has no field '" + std::string(field) + "'");
}

}  // namespace rw
