// A family member is registered with exactly the fields its row declares, in order; a row that
// does not fit its family is refused at registration with a message naming the member.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/member_binder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace rw {
namespace {

class Probe : public Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> ops;
    bool counts = false;  // the member uses `count`
  };
  // Keeps the row's address, not a copy, so a row must outlive every Probe made from it.
  explicit Probe(const Row& row) : row_(&row) {}
  float speed = 1;
  int count = 0;
  bool running = false;
  void go() { running = true; }
  void steer(float) {}
  const Row* row_;
};

// Built on the first call and shared by both tests. The lambda fills in a mutable binder and
// returns it, so that callers get a finished, const family.
const MemberBinder<Probe, Probe::Row>& probes() {
  static const MemberBinder<Probe, Probe::Row> family = [] {
    MemberBinder<Probe, Probe::Row> f("probe");
    f.field("speed", &Probe::speed)
        .field("count", &Probe::count)
        .field("running", &Probe::running, FieldUse::state)
        .op("go", &Probe::go)
        .op("steer", &Probe::steer)
        .check([](const Probe::Row& row, Problems& problems) {
          // A rule across two parts of a row: one that sets counts must also list count among its
          // fields. Its message joins the binder's own problems.
          if (row.counts && std::find(row.fields.begin(), row.fields.end(), "count") == row.fields.end())
            problems.push_back("counting needs the field 'count'");
        });
    return f;
  }();
  return family;
}

class MemberBinderTest : public test::EngineTest {};

TEST_F(MemberBinderTest, AMemberHasItsOwnFieldsInDeclaredOrderAndItsOwnOperations) {
  // Static because the registry and the probes made from it go on using the row after this call.
  // Its fields run against the family's order, where speed comes before running, so the checks
  // below can tell the two orders apart.
  static const Probe::Row row{.name = "ProbeB", .fields = {"running", "speed"}, .ops = {"go"}};
  probes().add(row);
  const TypeInfo* info = TypeRegistry::instance().find("ProbeB");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->fields.size(), 2u);
  EXPECT_EQ(info->fields[0].name, "running");
  EXPECT_EQ(info->fields[1].name, "speed");
  EXPECT_EQ(info->field("count"), nullptr) << "a field the row does not declare is not the member's";
  EXPECT_NE(info->op("go"), nullptr);
  EXPECT_EQ(info->op("steer"), nullptr);

  load(R"({"objects": [{"name": "P", "components": [{"type": "ProbeB", "speed": 3}]}]})");
  auto* probe = object("P").getComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->row_, &row) << "the member is made from its row";
  EXPECT_EQ(probe->speed, 3);

  // The row may list running, but the family marks it as state, so a scene that sets it is refused
  // with an error text.
  std::string error = engine().scenes().loadFromText(
      "bad", R"({"objects": [{"name": "P", "components": [{"type": "ProbeB", "running": true}]}]})");
  EXPECT_NE(error.find("'running' is the behaviour's own state, not a scene field"), std::string::npos) << error;
}

TEST_F(MemberBinderTest, ARowThatDoesNotFitIsRefusedWithEveryProblemNamed) {
  struct Case {
    Probe::Row row;
    const char* message;
  };
  // Each message is matched as a part of the error, so it may leave out the prefix. The last row
  // has two faults and expects both in one error, joined by a semicolon: the unknown sped, then
  // the repeated speed.
  const Case cases[] = {
      {{.name = "Bad", .fields = {"sped"}}, "probe 'Bad': unknown field 'sped' (did you mean 'speed'?)"},
      {{.name = "Bad", .fields = {"speed", "count", "speed"}}, "probe 'Bad': field 'speed' is listed twice"},
      {{.name = "Bad", .fields = {}, .ops = {"stop"}}, "probe 'Bad': unknown operation 'stop'"},
      {{.name = "Bad", .fields = {}, .ops = {"go", "go"}}, "operation 'go' is listed twice"},
      {{.name = "Bad", .fields = {"speed"}, .counts = true}, "probe 'Bad': counting needs the field 'count'"},
      {{.name = "Bad", .fields = {"sped", "speed", "speed"}},
       "unknown field 'sped' (did you mean 'speed'?); field 'speed' is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      // A refusal leaves by exception, so the next line is reached just when a bad row was
      // accepted.
      probes().add(c.row);
      ADD_FAILURE() << "registered";
    } catch (const BindError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // All the rows share the name Bad, so one that did register would also fail this check in the
    // cases after it.
    EXPECT_EQ(TypeRegistry::instance().find("Bad"), nullptr) << "a refused row registers nothing";
  }
}

}  // namespace
}  // namespace rw
