// The bundle reader: a packed fixture reads back whole; every kind of bad bundle is refused
// with one error naming the bundle and the entry.

#include <gtest/gtest.h>

#include "engine/bundles/BundleNames.h"
#include "engine/bundles/BundleReader.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/util/Sha256.h"
#include "support/BundleFixtures.h"

namespace kivra::test {
namespace {

using engine::BundleReader;

// Packs bundles in memory, many of them deliberately faulty, and checks what the reader returns or
// which error it gives. ManifestFor takes a correct manifest from the writer, so a test can alter
// one field or pair it with other entries before MakeRawBundle joins the two. The table of refused
// cases runs through one loop that looks for the bundle's label and a fragment of the reason. The
// last tests cover names the writer cannot put in a manifest and the naming rules, which are
// checked without a bundle.
engine::Json ManifestFor(const std::string& id, const std::map<std::string, std::string>& entries) {
  engine::BundleWriter writer(id);
  for (const auto& [name, data] : entries) writer.Add(name, data);
  return writer.Manifest();
}

TEST(BundleReaderTest, ReadsAFixturePackedByTheTool) {
  const std::string bytes = FixtureBundle("scenery_x");
  auto read = BundleReader::Read(bytes, "scenery_x");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.bundle->id(), "scenery_x");
  // The manifest is not counted: only the two packed files show up as entries.
  ASSERT_EQ(read.bundle->entries().size(), 2u);
  const engine::BundleEntry* info = read.bundle->Find("resources/Info.txt");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->data, "Scenery X: a pine forest.\n");
  // The recorded hash covers the unpacked data, so it can be worked out again from what Find
  // returns.
  EXPECT_EQ(info->sha256, engine::Sha256::Hex(info->data));
  EXPECT_EQ(read.bundle->Find("prefabs/Tree.json")->kind, engine::BundleEntryKind::Prefab);
}

TEST(BundleReaderTest, TheWriterGivesTheSameBytesForTheSameInput) {
  const std::map<std::string, std::string> entries = {{"resources/a.txt", "a"}, {"scenes/s.json", "{\"objects\":[]}"}};
  // Two separate packings must match byte for byte, so nothing that varies between calls may enter
  // the file.
  EXPECT_EQ(MakeBundle("same", entries), MakeBundle("same", entries));
}

// One faulty bundle: what labels a failing case in the test output, and errorPart is a fragment,
// so a case may leave out wording it does not care about.
struct RefusedCase {
  const char* what;
  std::string bytes;
  std::string errorPart;
};

TEST(BundleReaderTest, RefusesBadBundlesNamingTheBundleAndTheEntry) {
  const std::string good = MakeBundle("ok", {{"resources/a.txt", "alpha"}});
  engine::Json wrongHash = ManifestFor("bad", {{"resources/a.txt", "alpha"}});
  // Only the hash is changed. The size stays 5, the length of "alpha", so the size check cannot be
  // what refuses this bundle.
  wrongHash["entries"][0]["sha256"] = engine::Sha256::Hex("beta");
  engine::Json wrongSize = ManifestFor("bad", {{"resources/a.txt", "alpha"}});
  // The reverse case: the hash still fits "alpha", but 4 is declared for its 5 bytes, and the
  // error must speak of the size.
  wrongSize["entries"][0]["size"] = 4;
  // The manifest lists two entries, while the bundle made from it below carries only the first.
  engine::Json listsMore = ManifestFor("bad", {{"resources/a.txt", "alpha"}, {"resources/b.txt", "b"}});
  engine::Json badId = ManifestFor("../up", {{"resources/a.txt", "alpha"}});
  // The brackets balance, so depth is the only fault: 200 levels against a limit of 64.
  const std::string deep = std::string(200, '[') + std::string(200, ']');

  // Where the manifest itself must be wrong, MakeRawBundle is given an edited one; where the fault
  // lies in an entry's name or content, MakeBundle is enough. The \x7f literal ends before ELF
  // because E is a hexadecimal digit and would otherwise be read as part of the escape.
  const RefusedCase cases[] = {
      {"a hash that differs", MakeRawBundle(wrongHash, {{"resources/a.txt", "alpha"}}),
       "entry 'resources/a.txt': SHA-256 differs from the manifest"},
      {"a size that differs", MakeRawBundle(wrongSize, {{"resources/a.txt", "alpha"}}),
       "entry 'resources/a.txt': size differs from the manifest"},
      {"an entry the manifest does not list", MakeRawBundle(ManifestFor("bad", {}), {{"resources/a.txt", "alpha"}}),
       "entry 'resources/a.txt': not listed in the manifest"},
      {"a listed entry that is missing", MakeRawBundle(listsMore, {{"resources/a.txt", "alpha"}}),
       "entry 'resources/b.txt': listed in the manifest but missing"},
      {"a name with ..", MakeBundle("bad", {{"resources/../../etc/passwd.txt", "x"}}),
       "entry 'resources/../../etc/passwd.txt': refused: a \"..\" in the path"},
      {"an absolute name", MakeBundle("bad", {{"/etc/passwd.txt", "x"}}), "entry '/etc/passwd.txt': refused"},
      {"a library",
       MakeBundle("bad", {{"resources/plugin.so",
                           "\x7f"
                           "ELF"}}),
       "entry 'resources/plugin.so': refused: a resource whose extension is not a data kind (.so)"},
      {"a script folder", MakeBundle("bad", {{"scripts/run.lua", "os.exit()"}}),
       "entry 'scripts/run.lua': refused: an unknown folder 'scripts'"},
      {"an unknown component type",
       MakeBundle("bad", {{"scenes/s.json", R"({"objects": [{"name": "A", "children": [{"name": "B",
           "components": [{"type": "NativePluginLoader"}]}]}]})"}}),
       "entry 'scenes/s.json': unknown component type 'NativePluginLoader'"},
      {"an unknown asset type", MakeBundle("bad", {{"resources/Config.json", R"({"type": "ShellCommand"})"}}),
       "entry 'resources/Config.json': unknown asset type 'ShellCommand'"},
      {"a component type used as an asset", MakeBundle("bad", {{"resources/Config.json", R"({"type": "Text"})"}}),
       "unknown asset type 'Text'"},
      {"JSON nested too deep", MakeBundle("bad", {{"prefabs/p.json", deep}}),
       "entry 'prefabs/p.json': not readable JSON: nested deeper than 64 levels"},
      {"a scene that is not a scene", MakeBundle("bad", {{"scenes/s.json", "[1, 2]"}}), "a scene must be"},
      {"an id that is not a plain name", MakeRawBundle(badId, {{"resources/a.txt", "alpha"}}),
       "entry 'manifest.json': an id that is not a plain name"},
      {"no manifest", std::string(), "empty"},
      {"bytes that are not a zip", std::string("PK\x03\x04 not really a bundle"), "not a bundle file"},
      {"a truncated file", good.substr(0, good.size() / 2), "not a bundle file"},
  };
  for (const RefusedCase& c : cases) {
    // The label passed here differs from the ids inside the bundles. The error must carry the
    // label even when no manifest could be read, as with empty or truncated bytes.
    auto read = BundleReader::Read(c.bytes, "shop/bad.bundle");
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(read.error.find("bundle 'shop/bad.bundle': "), std::string::npos) << c.what << ": " << read.error;
    EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << c.what << ": " << read.error;
  }
}

TEST(BundleReaderTest, AZipWithoutAManifestIsRefused) {
  // The manifest is present and is valid JSON, but it is an empty object, so the refusal is about
  // its content and not about its syntax.
  std::string error;
  // A raw bundle always has a manifest entry; an empty-named one is not "manifest.json".
  auto bytes = engine::BundleWriter::WriteRaw("{}", {}, error);
  ASSERT_TRUE(bytes);
  auto read = BundleReader::Read(*bytes, "b");
  EXPECT_FALSE(read);
  EXPECT_NE(read.error.find("not a kivra-bundle manifest"), std::string::npos) << read.error;
}

// Packing a folder whose file names (or its own name) are no UTF-8 text reports it, as every
// other packing fault is reported, instead of throwing from the manifest's JSON.
TEST(BundleReaderTest, NamesThatAreNoUtf8TextAreAPackingError) {
  // The first pair has a broken entry name, the second a broken id. \xEF opens a three-byte
  // sequence but a plain dot follows it, and \xFF never occurs in UTF-8.
  for (const auto& [id, name] : {std::pair<std::string, std::string>{"b", "prefabs/Tre\xEF.json"},
                                 std::pair<std::string, std::string>{"b\xFF", "prefabs/Tree.json"}}) {
    engine::BundleWriter writer(id);
    writer.Add(name, R"({"root": {"name": "Tree"}})");
    std::string error;
    // Add takes the bad name without complaint; the fault comes out here, as an empty result with
    // the reason in error.
    EXPECT_FALSE(writer.Write(error)) << name;
    EXPECT_NE(error.find("the manifest cannot be written"), std::string::npos) << error;
  }
}

TEST(BundleReaderTest, EntryNameRules) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Prefabs and resources may sit in subfolders, while scenes may not: "scenes/a/b.json" is
  // refused. The extension must also suit the folder, so "scenes/ride.txt" fails although
  // "resources/notes.txt" passes.
  const Case cases[] = {
      {"scenes/ride.json", true},    {"prefabs/Props/Tree.json", true}, {"resources/Props/Tree.json", true},
      {"resources/notes.txt", true}, {"scenes/a/b.json", false},        {"scenes/ride.txt", false},
      {"resources/./x.txt", false},  {"resources\\x.txt", false},       {"resources/x y.txt", false},
      {"resources/x.exe", false},    {"manifest.json", false},          {"", false},
  };
  // CheckEntryName returns a value only when it objects to the name, hence the negation before
  // comparing with ok.
  for (const Case& c : cases) EXPECT_EQ(!engine::BundleNames::CheckEntryName(c.name).has_value(), c.ok) << c.name;
  // The first folder and the extension are cut off and inner folders are kept, so
  // "resources/Props/Tree.json" becomes "Props/Tree".
  EXPECT_EQ(engine::BundleNames::AssetNameOf("resources/Props/Tree.json"), "Props/Tree");
  EXPECT_EQ(engine::BundleNames::AssetNameOf("scenes/ride.json"), "ride");
  EXPECT_TRUE(engine::BundleNames::IsPlainName("scenery_x.v2-final"));
  // A single dot is allowed, as in the name above; two in a row are not.
  EXPECT_FALSE(engine::BundleNames::IsPlainName("a..b"));
  EXPECT_FALSE(engine::BundleNames::IsPlainName("a/b"));
  EXPECT_FALSE(engine::BundleNames::IsPlainName("a?b"));
}

}  // namespace
}  // namespace kivra::test
