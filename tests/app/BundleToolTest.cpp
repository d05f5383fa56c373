// kivra-bundle in-process: pack a folder, list it, and refuse what the app would refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bundletool/BundleTool.h"
#include "engine/bundles/BundleReader.h"
#include "support/BundleFixtures.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// Calls the tool's Run function directly with string streams in place of the console, so no
// process is started.
ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  int code = kivra::bundletool::Run(args, out, err);
  return {code, out.str(), err.str()};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // An ofstream does not create missing folders, so they are made first.
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool reads it.
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, not a failure.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BundleToolTest, PacksAFolderAndListsIt) {
  TempDir dir;
  const auto src = dir / "forest";
  WriteFile(src / "scenes" / "forest.json", R"({"objects": [{"name": "Pine"}]})");
  WriteFile(src / "resources" / "About.txt", "trees");
  // The test never creates the "out" folder, so pack has to.
  ToolRun pack = RunTool({"pack", src.string(), (dir / "out" / "forest.bundle").string()});
  ASSERT_EQ(pack.code, 0) << pack.err;
  EXPECT_NE(pack.out.find("packed 2 entries"), std::string::npos) << pack.out;

  const std::string bytes = ReadFile(dir / "out" / "forest.bundle");
  // Reads the result with the engine's reader, which checks the file independently of the tool's
  // own list command.
  auto read = engine::BundleReader::Read(bytes, "forest.bundle");
  ASSERT_TRUE(read) << read.error;
  // No id was given to pack, so it comes from the source folder's name.
  EXPECT_EQ(read.bundle->id(), "forest");

  ToolRun list = RunTool({"list", (dir / "out" / "forest.bundle").string()});
  ASSERT_EQ(list.code, 0) << list.err;
  // The line break, like the leading spaces below, pins the layout of the listing and not just the
  // names.
  EXPECT_NE(list.out.find("bundle forest: 2 entries\n"), std::string::npos);
  EXPECT_NE(list.out.find("  resources/About.txt\n"), std::string::npos);
  EXPECT_NE(list.out.find("  scenes/forest.json\n"), std::string::npos);

  // The output has another name this time, so the bytes can match only if the output path leaves
  // no trace in them; --id fixes the id to the same value as before.
  ToolRun again = RunTool({"pack", src.string(), (dir / "again.bundle").string(), "--id", "forest"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(ReadFile(dir / "again.bundle"), bytes) << "packing is reproducible";
}

TEST(BundleToolTest, RefusesWhatTheAppWouldRefuse) {
  struct Case {
    const char* file;
    const char* text;
    const char* errorPart;
  };
  // Each case breaks a different rule: file kind, folder name, component type. The first text is
  // split after \x7f because a hex escape takes in every hex digit that follows, and E is one.
  const Case cases[] = {
      {"resources/plugin.so",
       "\x7f"
       "ELF",
       "not a data kind (.so)"},
      {"scripts/start.lua", "os.exit()", "an unknown folder 'scripts'"},
      {"scenes/evil.json", R"({"objects": [{"name": "E", "components": [{"type": "NoSuchThing"}]}]})",
       "unknown component type 'NoSuchThing'"},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps one case's files out of the next one's pack and out of the
    // check for an output file.
    TempDir dir;
    WriteFile(dir / "b" / c.file, c.text);
    ToolRun run = RunTool({"pack", (dir / "b").string(), (dir / "b.bundle").string()});
    EXPECT_EQ(run.code, 1) << c.file;
    EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "b.bundle")) << "nothing is written";
  }
  TempDir dir;
  WriteFile(dir / "junk.bundle", "not a bundle");
  ToolRun list = RunTool({"list", (dir / "junk.bundle").string()});
  EXPECT_EQ(list.code, 1);
  // The message names the file without its folder, so the text does not depend on where the
  // temporary folder lies.
  EXPECT_NE(list.err.find("bundle 'junk.bundle': not a bundle file"), std::string::npos) << list.err;
}

// Exit code 2 stands for a wrong command line, apart from the 1 used for refused content. The
// cases are no command, an unknown command, a missing output, --id without its value, list without
// a file, and an unknown option.
TEST(BundleToolTest, UsageErrorsExit2) {
  for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                {"unpack", "x"},
                                                                {"pack", "only-one"},
                                                                {"pack", "a", "b", "--id"},
                                                                {"list"},
                                                                {"pack", "a", "b", "--zip"}}) {
    ToolRun run = RunTool(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("usage: kivra-bundle pack DIR OUT.bundle"), std::string::npos);
  }
}

// Needs the ride_scene bundle to exist before the tests run; adding an entry to that fixture means
// changing the count expected here.
TEST(BundleToolTest, TheBuildPackedTheFixtures) {
  ToolRun list = RunTool({"list", FixtureBundlePath("ride_scene").string()});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("bundle ride_scene: 1 entries"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace kivra::test
