/*
 * Pins the exact text ToJsonText() builds: entries in insertion order, no space after a comma, one
 * space before the closing brace, and quotes, backslashes and newlines escaped in names and
 * strings.
 */
#include "online/cloud/ScriptParameters.h"

#include <gtest/gtest.h>

namespace kivra::test {
namespace {

using ZT::Cloud::API::ScriptParameters;

TEST(ScriptParametersTest, WritesTheClientsExactShape) {
  struct Case {
    ScriptParameters params;
    const char* text;
  };
  const Case cases[] = {
      {{}, "{ }"},
      {{{"cash", 300}}, R"({"cash": 300 })"},
      {{{"rideDataId", "abc"}, {"view", 1}, {"viewFav", 0}, {"fav", 0}},
       R"({"rideDataId": "abc","view": 1,"viewFav": 0,"fav": 0 })"},
      {{{"follower", R"(say "hi")"}, {"followee", "a\\b\n"}}, R"({"follower": "say \"hi\"","followee": "a\\b\n" })"},
      {{{"diamonds", -5}}, R"({"diamonds": -5 })"},
      {{{"na\"me", 1}}, R"({"na\"me": 1 })"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.params.ToJsonText(), c.text);
}

TEST(ScriptParametersTest, SettingANameAgainKeepsItsPlace) {
  ScriptParameters params;
  // The second "cash" overwrites the value in the first slot and may change its type, here from
  // number to string.
  params.Set("cash", 1).Set("diamonds", 2).Set("cash", "three");
  EXPECT_EQ(params.ToJsonText(), R"({"cash": "three","diamonds": 2 })");
}

}  // namespace
}  // namespace kivra::test
