// The saved ride's text: members in order with their defaults, a full round trip, texts that
// cannot be read and members of the wrong type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/PersistentData.h"

namespace kivra::test {
namespace {

using TRX::PersistentData;
using TRX::ReadPersistentData;

// JsonExport has to reproduce this text byte for byte, so it has no spaces, keeps the members in
// export order and writes 1/3 as 0.333333343, the digits the exporter gives that float.
constexpr const char* kExample =
    R"({"instances":[{"templateId":"straight","ps":1,"instanceConfig":{"speed":1.0}},{"templateId":"curve","ps":0,)"
    R"("instanceConfig":{"custom_length":0.75,"custom_corner":0.333333343,"custom_tilt":0.5,"custom_updown":-1.0,)"
    R"("speed":0.5}}],"scenery":"_stock","rideName":"My Roller Coaster","props":[{"propId":"tree01","title":"Tree",)"
    R"("icon":"tree01","price":500,"ps":0,"packId":"nature"}]})";

TEST(SavedRideTest, AnEmptyRideWritesEveryMemberInOrder) {
  EXPECT_EQ(PersistentData().JsonExport(), R"({"instances":[],"scenery":"","rideName":"","props":[]})");
  PersistentData pd;
  // An instance that was never filled in has no templateId, which is written as null rather than
  // as an empty string. Its ps starts at 1, while a prop's ps starts at 0 below.
  pd.instances.push_back({});
  EXPECT_EQ(pd.JsonExport(),
            R"({"instances":[{"templateId":null,"ps":1,"instanceConfig":{}}],"scenery":"","rideName":"","props":[]})");
  auto prop = std::make_shared<TRX::Online::TRXO_CONTENT_PROP>();
  pd.instances.clear();
  pd.props.push_back(prop);
  EXPECT_EQ(
      pd.JsonExport(),
      R"({"instances":[],"scenery":"","rideName":"","props":[{"propId":"","title":"","icon":"","price":0,"ps":0,"packId":""}]})");
}

TEST(SavedRideTest, AFullRideReadsBackToTheSameText) {
  SCOPED_TRACE(kExample);
  auto read = ReadPersistentData(kExample);
  // The data is dereferenced on the next line, so a failed read has to end the test here, with the
  // reader's error as the message.
  ASSERT_TRUE(read.data) << read.error;
  const PersistentData& pd = *read.data;
  ASSERT_EQ(pd.instances.size(), 2u);
  EXPECT_EQ(*pd.instances[1].templateId, "curve");
  EXPECT_EQ(pd.instances[1].ps, 0);
  EXPECT_FLOAT_EQ(*pd.instances[1].Config("custom_corner"), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(*pd.instances[1].Config("custom_updown"), -1.0f);
  EXPECT_EQ(pd.props[0]->price, 500);
  // Comparing the whole text also catches a lost member, a changed order or another number format,
  // which the single checks above would miss.
  EXPECT_EQ(pd.JsonExport(), kExample);
}

TEST(SavedRideTest, PropertyValuesFollowTheFloatText) {
  PersistentData pd;
  // The config is a list of name and value pairs, and the export below keeps the order in which
  // they were given.
  pd.instances.push_back({std::string("custom"),
                          1,
                          {{"a", -1.0f},
                           {"b", 0.5f},
                           {"c", 1.0f},
                           {"d", 1.0f / 3.0f},
                           {"e", 0.123456789f},
                           {"f", 2.0f / 3.0f},
                           {"g", 1e-5f}}});
  // Whole values keep a ".0" so that they stay floats in the text. Seven digits are enough for
  // 2/3, but 1/3 needs nine: 0.3333333 would read back as a neighbouring float. Small values
  // switch to an exponent with two digits, 1E-05.
  EXPECT_EQ(pd.JsonExport(),
            R"({"instances":[{"templateId":"custom","ps":1,"instanceConfig":{"a":-1.0,"b":0.5,"c":1.0,"d":0.333333343,)"
            R"("e":0.123456791,"f":0.6666667,"g":1E-05}}],"scenery":"","rideName":"","props":[]})");
}

TEST(SavedRideTest, StringsAreEscapedAndAlwaysValidText) {
  PersistentData pd;
  // One name holds a quote, a backslash, a newline, a control byte, a valid two-byte character and
  // 0xFF, which cannot occur in UTF-8. The spaces also end the hex escapes, which would otherwise
  // take in a following hex digit.
  pd.rideName = "A \"big\" one\\\n\x01 \xC3\xA9 \xFF";
  const std::string text = pd.JsonExport();
  EXPECT_NE(text.find(R"("rideName":"A \"big\" one\\\n\u0001 é �")"), std::string::npos) << text;
  auto read = ReadPersistentData(text);
  ASSERT_TRUE(read.data);
  // The round trip loses only the invalid byte: 0xFF was exported as U+FFFD and comes back as that
  // character's three bytes, EF BF BD.
  EXPECT_EQ(read.data->rideName, "A \"big\" one\\\n\x01 \xC3\xA9 \xEF\xBF\xBD");
}

TEST(SavedRideTest, TextThatCannotBeReadIsAnError) {
  // Besides broken text, the list holds valid JSON whose root is not an object, brackets nested
  // 100 deep and a text one byte over the size limit.
  const std::vector<std::string> bad = {"",
                                        "not json",
                                        "[1,2]",
                                        "\"text\"",
                                        "{\"instances\":[",
                                        "null",
                                        std::string(100, '[') + std::string(100, ']'),
                                        std::string(PersistentData::kMaxTextBytes + 1, ' ')};
  for (const std::string& text : bad) {
    auto read = ReadPersistentData(text);
    // The cut to 40 characters keeps the oversized text out of the failure message.
    EXPECT_FALSE(read.data) << text.substr(0, 40);
    EXPECT_FALSE(read.error.empty());
  }
  PersistentData kept;
  kept.rideName = "Mine";
  std::string error;
  // A failed import must leave the ride as it was, so the name set before the call has to survive.
  EXPECT_FALSE(kept.JsonImport("{oops", &error));
  EXPECT_EQ(kept.rideName, "Mine");
  EXPECT_NE(error.find("not readable"), std::string::npos);
}

TEST(SavedRideTest, MembersOfTheWrongTypeCountAsAbsent) {
  auto read = ReadPersistentData(
      R"({"instances":[7,{"templateId":5,"ps":"0","instanceConfig":{"speed":"fast","brake":0.25}},)"
      R"({"templateId":"x","ps":0.0,"instanceConfig":[]},null],"scenery":{},"rideName":42,"props":null,"extra":1})");
  ASSERT_TRUE(read.data) << read.error;
  const PersistentData& pd = *read.data;
  // The 7 and the null in the list are dropped, not kept as default instances, so the two objects
  // move up to indexes 0 and 1.
  ASSERT_EQ(pd.instances.size(), 2u);
  EXPECT_FALSE(pd.instances[0].templateId);
  // The string "0" is not a number, so ps keeps its default of 1. The second instance's 0.0 is a
  // number and gives 0.
  EXPECT_EQ(pd.instances[0].ps, 1);
  // A bad value costs only its own entry: "speed" goes and "brake" stays.
  ASSERT_EQ(pd.instances[0].instanceConfig.size(), 1u);
  EXPECT_EQ(pd.instances[0].instanceConfig[0].first, "brake");
  EXPECT_EQ(pd.instances[1].ps, 0);
  EXPECT_TRUE(pd.instances[1].instanceConfig.empty());
  EXPECT_EQ(pd.scenery, "");
  EXPECT_EQ(pd.rideName, "");
  EXPECT_TRUE(pd.props.empty());
  // Null lists are empty; absent members keep their defaults.
  auto empty = ReadPersistentData(R"({"instances":null})");
  ASSERT_TRUE(empty.data);
  EXPECT_TRUE(empty.data->instances.empty());
}

TEST(SavedRideTest, CountsAreBounded) {
  std::string text = R"({"instances":[)";
  for (size_t i = 0; i < PersistentData::kMaxInstances + 10; ++i)
    text += (i ? "," : "") + std::string(R"({"templateId":"s"})");
  text += "]}";
  auto read = ReadPersistentData(text);
  ASSERT_TRUE(read.data);
  // The ten surplus instances are cut off without failing the read, so a ride that is too long
  // still opens with its first kMaxInstances pieces.
  EXPECT_EQ(read.data->instances.size(), PersistentData::kMaxInstances);
}

}  // namespace
}  // namespace kivra::test
