// The outbox: hand-overs to the device recorded as JSON lines in the data folder and in memory.

#include <gtest/gtest.h>

#include <fstream>

#include "services/outbox/JsonLinesFile.h"
#include "services/outbox/Outbox.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

TEST(OutboxTest, RecordsKindTimeAndFieldsInOrderAndAppendsAcrossLaunches) {
  EngineHarness h;
  // Six frames of 1/60 s put the engine's clock at 0.1 s, the time expected in the first record.
  h.Step(6);
  // The record's own kind wins over a field of the same name, which the dump below shows to be
  // left out.
  services::Outbox::Current().Record("link.open", {{"url", "https://example.com/a"}, {"kind", "ignored"}});
  services::Outbox::Current().Record("rating.prompt");
  auto entries = services::Outbox::Current().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NEAR(entries[0]["time"].get<double>(), 0.1, 1e-9);
  entries[0].erase("time");
  EXPECT_EQ(entries[0].dump(), R"({"kind":"link.open","url":"https://example.com/a"})");
  EXPECT_EQ(services::Outbox::Current().Entries("rating.prompt").size(), 1u);

  h.Relaunch();
  // A launch starts with an empty list in memory, while the file keeps the earlier records: two
  // from before and one new make three lines.
  EXPECT_TRUE(services::Outbox::Current().entries().empty());
  services::Outbox::Current().Record("share", {{"text", "hi"}});
  const auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / "outbox.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "link.open");
  EXPECT_EQ(lines[2]["kind"], "share");
}

TEST(OutboxTest, ReadingSkipsLinesThatAreNotJson) {
  EngineHarness h;
  const auto file = h.dataDir() / "lines.jsonl";
  services::JsonLinesFile lines(file);
  ASSERT_TRUE(lines.Append({{"a", 1}}));
  {
    std::ofstream out(file, std::ios::app);
    // The line break ends the damaged line, so the next Append starts on a fresh one and stays
    // readable.
    out << "{broken\n";
  }
  ASSERT_TRUE(lines.Append({{"b", 2}}));
  const auto read = services::JsonLinesFile::ReadAll(file);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1]["b"], 2);
}

}  // namespace
}  // namespace kivra::test
