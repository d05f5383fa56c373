// The asset-bundle facade over real HTTP on this machine: the URL and cache-version rules, the
// request headers, the cache across relaunches and versions, each error text from real
// failures, and the bundles that are refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/util/Sha256.h"
#include "engine/web/WebTransport.h"
#include "framework/bundles/ztAssetBundles.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/ProfileSelector.h"
#include "framework/testkit/ResourceOverlay.h"
#include "support/BundleFixtures.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace kivra::test {
namespace {

using ZT::AssetBundles::API::Progress;
using ZT::AssetBundles::API::ztAssetBundles;
using Response = LoopbackHttpServer::Response;

// Looked up on every call, since a relaunch may bring a new profile. The facade reads the server
// address and the version at the time of use, so tests can change them between two loads.
Zentor::BuildProfile& Profile() { return *Zentor::ProfileSelector::Current(Zentor::CoreSettings::Load()); }

// What one load ended in.
struct Outcome {
  // Set by either callback; whether the load succeeded is told by the bundle and the error text.
  bool done = false;
  engine::Ref<engine::AssetBundle> bundle;
  std::string error;
  // Counts success and error callbacks together, so a load that reported both would show as 2.
  // Only Remote fills it.
  int calls = 0;
};

// Runs the bundle facade in a harness against an HTTP server on this machine. Remote starts a load
// and hands back its progress, LoadRemote also waits for the end and checks for a single callback,
// and LoadLocal reads from the overlay's streaming folder. The server's request list shows whether
// a bundle was downloaded or came from the cache.
class ztAssetBundlesTest : public ::testing::Test {
 protected:
  ztAssetBundlesTest() : h(WithOverlay()) { UseServer(); }

  EngineHarness::Options WithOverlay() {
    EngineHarness::Options o;
    o.overlays = {overlay.dir()};
    return o;
  }

  // Has to be called again after each relaunch, because the new launch starts from the stored
  // settings. Version 1 switches caching on, and the address ends in a slash because PatchURL adds
  // none.
  void UseServer() {
    Profile().assetBundleServerURL = server.Url("/bundles/");
    Profile().cacheWithVersion = 1;
  }

  // Frames are virtual and fast while the server answers in wall-clock time.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    return h.StepUntilNetworked(done, maxFrames);
  }

  // The callbacks write through a reference, so the outcome must stay alive until the load has
  // ended or the engine has quit.
  std::shared_ptr<Progress> Remote(const std::string& url, Outcome& out) {
    return ztAssetBundles::LoadRemoteBundle(
        url,
        [&out](engine::AssetBundle* b) {
          out.bundle = b;
          out.done = true;
          ++out.calls;
        },
        [&out](const std::string& e) {
          out.error = e;
          out.done = true;
          ++out.calls;
        });
  }

  Outcome LoadRemote(const std::string& url) {
    Outcome out;
    auto progress = Remote(url, out);
    EXPECT_TRUE(StepUntil([&] { return out.done; })) << url;
    // A few more frames after the first callback, so that a second one would be counted before the
    // check.
    h.Step(3);
    EXPECT_EQ(out.calls, 1) << "a callback runs once";
    return out;
  }

  Outcome LoadLocal(const std::string& name) {
    Outcome out;
    ztAssetBundles::LoadLocalBundle(
        name,
        [&out](engine::AssetBundle* b) {
          out.bundle = b;
          out.done = true;
        },
        [&out](const std::string& e) {
          out.error = e;
          out.done = true;
        });
    // No network is involved, so plain frame stepping is enough here.
    EXPECT_TRUE(h.StepUntil([&] { return out.done; }, 100));
    return out;
  }

  size_t RequestsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& r : server.Requests())
      if (r.path == path) ++n;
    return n;
  }

  // The order of these members matters. The harness is built last because its options need the
  // overlay's folder, and it is destroyed first, so the engine ends while the server and the
  // overlay still exist.
  ResourceOverlay overlay;
  LoopbackHttpServer server;
  EngineHarness h;
};

TEST_F(ztAssetBundlesTest, PatchURLAndCacheVersionRules) {
  struct UrlCase {
    const char* server;
    const char* url;
    const char* patched;
  };
  const UrlCase urls[] = {
      {"https://cdn.test/b", "scenery_x", "https://cdn.test/bscenery_x"},  // no separator added
      {"https://cdn.test/b/", "scenery_x", "https://cdn.test/b/scenery_x"},
      {"https://cdn.test/b/", "https://other.test/p", "https://other.test/p"},
      {"https://cdn.test/b/", "http://127.0.0.1/p", "http://127.0.0.1/p"},
      {"https://cdn.test/b/", "HTTPS://other.test/p", "https://cdn.test/b/HTTPS://other.test/p"},
      {"", "scenery_x", "scenery_x"},
  };
  for (const UrlCase& c : urls) {
    Profile().assetBundleServerURL = std::string(c.server);
    EXPECT_EQ(ztAssetBundles::PatchURL(c.url), c.patched) << c.server << " + " << c.url;
  }
  // A setting that is absent behaves like the empty server address above.
  Profile().assetBundleServerURL.reset();
  EXPECT_EQ(ztAssetBundles::PatchURL("scenery_x"), "scenery_x");

  struct VersionCase {
    int64_t setting;
    uint32_t version;
  };
  // Negative settings become 0. Others keep their low 32 bits: 2^32 + 1 turns into 1, and
  // 0xFFFFFFFF is the largest version that survives whole.
  const VersionCase versions[] = {{1, 1}, {-5, 0}, {0, 0}, {(int64_t{1} << 32) + 1, 1}, {0xFFFFFFFFll, 0xFFFFFFFFu}};
  for (const VersionCase& c : versions) {
    Profile().cacheWithVersion = c.setting;
    EXPECT_EQ(ztAssetBundles::GetCacheVersion(), c.version) << c.setting;
  }
}

TEST_F(ztAssetBundlesTest, LoadsARemoteBundleWithTheNoCacheHeaders) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/scenery_x", Response::Text(FixtureBundle("scenery_x")));
  Outcome out;
  auto progress = Remote("scenery_x", out);
  // Read before any frame has run, so the load cannot have moved yet.
  EXPECT_EQ(progress->GetProgress(), 0.0f);
  ASSERT_TRUE(StepUntil([&] { return out.done; }));
  ASSERT_TRUE(out.bundle) << out.error;
  EXPECT_EQ(out.bundle->id(), "scenery_x");
  // The prefab is asked for by its bare name, without the folder and the extension of its entry in
  // the bundle.
  EXPECT_NE(out.bundle->LoadPrefab("Tree"), nullptr);
  h.Step(5);
  EXPECT_EQ(progress->GetProgress(), 1.0f) << "a handle keeps its final value";

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.method, "GET");
  // These headers keep HTTP caches along the way from answering with an old copy. They do not
  // concern the engine's own bundle cache, which stores the file all the same, as the checks below
  // show.
  EXPECT_EQ(request.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(request.Header("Pragma"), "no-cache");
  EXPECT_EQ(request.Header("Expires"), "0");
  EXPECT_TRUE(ztAssetBundles::IsBundleCached("scenery_x"));
  // The cache lives in the data folder, which is what lets it outlast a relaunch.
  EXPECT_TRUE(std::filesystem::is_directory(h.dataDir() / "bundles"));
}

TEST_F(ztAssetBundlesTest, CachedAcrossARelaunchAndDownloadedAgainForANewVersion) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/scenery_x", Response::Text(FixtureBundle("scenery_x")));
  ASSERT_TRUE(LoadRemote("scenery_x").bundle);
  EXPECT_EQ(RequestsTo("/bundles/scenery_x"), 1u);

  h.Relaunch();
  UseServer();
  EXPECT_TRUE(ztAssetBundles::IsBundleCached("scenery_x"));
  Outcome again = LoadRemote("scenery_x");
  ASSERT_TRUE(again.bundle) << again.error;
  EXPECT_EQ(again.bundle->id(), "scenery_x");
  EXPECT_EQ(RequestsTo("/bundles/scenery_x"), 1u) << "the same version came from the cache";
  // Unloaded first, because a bundle whose entries are still loaded would be refused when it is
  // loaded again below.
  again.bundle->Unload(true);

  Profile().cacheWithVersion = 2;
  // The version is part of what identifies a cached copy, so the file stored under version 1 does
  // not count for version 2.
  EXPECT_FALSE(ztAssetBundles::IsBundleCached("scenery_x"));
  ASSERT_TRUE(LoadRemote("scenery_x").bundle);
  EXPECT_EQ(RequestsTo("/bundles/scenery_x"), 2u) << "a new version is downloaded";
  EXPECT_TRUE(ztAssetBundles::IsBundleCached("scenery_x"));

  ztAssetBundles::ClearCache();
  EXPECT_FALSE(ztAssetBundles::IsBundleCached("scenery_x"));
}

TEST_F(ztAssetBundlesTest, VersionZeroBypassesTheCache) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/scenery_x", Response::Text(FixtureBundle("scenery_x")));
  // Any negative setting gives version 0, the value that switches the cache off for both reading
  // and writing.
  Profile().cacheWithVersion = -5;
  Outcome first = LoadRemote("scenery_x");
  ASSERT_TRUE(first.bundle);
  // Without this the second load would be refused for entries that are already loaded, and the
  // request count would prove nothing.
  first.bundle->Unload(true);
  ASSERT_TRUE(LoadRemote("scenery_x").bundle);
  EXPECT_EQ(RequestsTo("/bundles/scenery_x"), 2u);
  EXPECT_FALSE(ztAssetBundles::IsBundleCached("scenery_x"));
  // Passes when the folder is missing or empty. The existence test has to come first, because
  // is_empty throws for a path that does not exist.
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "bundles") && !std::filesystem::is_empty(h.dataDir() / "bundles"));
}

TEST_F(ztAssetBundlesTest, ADamagedCachedFileIsDroppedAndDownloadedAgain) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/scenery_x", Response::Text(FixtureBundle("scenery_x")));
  ASSERT_TRUE(LoadRemote("scenery_x").bundle);
  // Cached files are found by the full address and the version. The path is taken while the engine
  // is running, since it comes from the current cache object.
  const std::filesystem::path cached = engine::BundleCache::Current().PathFor(ztAssetBundles::PatchURL("scenery_x"), 1);
  h.Quit();
  {
    // Opening for both input and output keeps the existing content, so eight bytes in the middle
    // change and the rest of the file stays. The block closes the file before the relaunch reads
    // it.
    std::fstream f(cached, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    f.write("garbage!", 8);
  }
  h.Relaunch();
  UseServer();
  Outcome again = LoadRemote("scenery_x");
  ASSERT_TRUE(again.bundle) << again.error;
  EXPECT_EQ(RequestsTo("/bundles/scenery_x"), 2u);
  EXPECT_TRUE(h.log().Contains("bundle cache: dropped a damaged copy"));
  // Comparing digests keeps a failure message short. A missing copy reads as empty text, whose
  // digest differs from the fixture's, so it fails as well.
  EXPECT_EQ(
      engine::Sha256::Hex(engine::BundleCache::Current().Read(ztAssetBundles::PatchURL("scenery_x"), 1).value_or("")),
      engine::Sha256::Hex(FixtureBundle("scenery_x")))
      << "the good copy replaced it";
}

TEST_F(ztAssetBundlesTest, ErrorTextsFromRealFailures) {
  ASSERT_TRUE(server.ok()) << server.error();
  std::string truncated = FixtureBundle("scenery_x");
  truncated.resize(truncated.size() / 2);
  Response cut = Response::Text(truncated);
  // Without a stated length the early end looks like a normal end of the answer, so the cut has to
  // be noticed from the bundle's content.
  cut.withoutLength = true;  // the connection closes after half the file
  server.Serve("/bundles/missing", Response::Text("not here", 404));
  server.Serve("/bundles/broken", Response::Text("oops", 500));
  server.Serve("/bundles/cut", cut);
  server.Serve("/bundles/notabundle", Response::Text("<html>hello</html>"));

  // An error status, a cut file and a file of another kind all give the caller the same text; the
  // log holds the actual reason.
  for (const char* name : {"missing", "broken", "cut", "notabundle"}) {
    Outcome out = LoadRemote(name);
    EXPECT_FALSE(out.bundle) << name;
    EXPECT_EQ(out.error, ztAssetBundles::kNoBundle) << name;
    EXPECT_FALSE(ztAssetBundles::IsBundleCached(name)) << name;
  }
  EXPECT_TRUE(h.log().Contains("the server answered 404"));

  // A network error passes on the transport's own text: nothing listens on the port any more.
  std::string closedUrl;
  {
    // The server lives just for this block, long enough to learn an address whose port is closed
    // afterwards.
    LoopbackHttpServer gone;
    closedUrl = gone.Url("/bundles/scenery_x");
  }
  Outcome down = LoadRemote(closedUrl);
  EXPECT_FALSE(down.bundle);
  // The wording depends on the transport, so the test asks only for some text that is not the
  // general bundle error.
  EXPECT_FALSE(down.error.empty());
  EXPECT_NE(down.error, ztAssetBundles::kNoBundle);

  EXPECT_EQ(LoadLocal("no-such-bundle").error, ztAssetBundles::kLocalFailed);
}

TEST_F(ztAssetBundlesTest, LocalBundlesComeFromTheStreamingFolderOnly) {
  overlay.Write("streaming/scenery_x", FixtureBundle("scenery_x"));
  Outcome ok = LoadLocal("scenery_x");
  ASSERT_TRUE(ok.bundle) << ok.error;
  EXPECT_EQ(ok.bundle->id(), "scenery_x");
  // A real, loadable bundle lies right outside the streaming folder. If the path with ".." were
  // followed, the load would succeed and the test would fail.
  overlay.Write("resources/secret.bundle", FixtureBundle("props_a"));
  for (const char* name : {"../resources/secret.bundle", "/etc/passwd", "sub/../../x", ""}) {
    Outcome refused = LoadLocal(name);
    EXPECT_FALSE(refused.bundle) << name;
    EXPECT_EQ(refused.error, ztAssetBundles::kLocalFailed) << name;
  }
}

TEST_F(ztAssetBundlesTest, ABundleWhoseFilesAreLoadedAlreadyIsRefused) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/scenery_x", Response::Text(FixtureBundle("scenery_x")));
  server.Serve("/bundles/scenery_x_again", Response::Text(FixtureBundle("scenery_x_again")));
  // Dropping the outcome does not unload the bundle. It stays loaded, which is what the second
  // load collides with.
  ASSERT_TRUE(LoadRemote("scenery_x").bundle);
  // The second bundle has another name and address but contains the same entry prefabs/Tree.json,
  // and a single shared entry is enough for a refusal.
  Outcome second = LoadRemote("scenery_x_again");
  EXPECT_FALSE(second.bundle);
  EXPECT_EQ(second.error, ztAssetBundles::kNoBundle);
  EXPECT_TRUE(h.log().Contains("entry 'prefabs/Tree.json' is already loaded from bundle"));
}

TEST_F(ztAssetBundlesTest, RefusedBundlesAreNeitherCachedNorLoaded) {
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string good = FixtureBundle("scenery_x");
  server.Serve("/bundles/scenery_x", Response::Text(good));
  // The bundle itself is well formed; it is refused because a prefab inside it names a component
  // type that is not registered.
  server.Serve("/bundles/unknown_type",
               Response::Text(MakeBundle("unknown_type", {{"prefabs/Evil.json", R"({"root": {"name": "E",
                   "components": [{"type": "ProcessLauncher"}]}})"}})));
  server.Serve("/bundles/dotdot", Response::Text(MakeBundle("dotdot", {{"resources/../../x.txt", "x"}})));
  // One byte above the limit, so the size alone decides, before the content matters.
  server.Serve("/bundles/huge", Response::Text(std::string(engine::BundleLimits::kMaxBundleBytes + 1, 'x')));

  // All refusals look the same to the caller, so each one is told apart by its own log text. The
  // cache check requires that no good load of the same name came earlier in the test.
  auto expectRefused = [&](const std::string& name, Outcome out, const std::string& logPart) {
    EXPECT_FALSE(out.bundle) << name;
    EXPECT_EQ(out.error, ztAssetBundles::kNoBundle) << name;
    EXPECT_FALSE(ztAssetBundles::IsBundleCached(name)) << name;
    EXPECT_TRUE(h.log().Contains(logPart)) << name << ": no log line with " << logPart;
  };
  expectRefused("unknown_type", LoadRemote("unknown_type"), "unknown component type 'ProcessLauncher'");
  expectRefused("dotdot", LoadRemote("dotdot"), "entry 'resources/../../x.txt': refused");
  expectRefused("huge", LoadRemote("huge"), "passed the size limit");

  // The caller's digest of the file: a wrong one refuses a good bundle.
  Outcome wrongHash;
  // The digest is valid in form but belongs to other content.
  ztAssetBundles::LoadRemoteBundleChecked(
      "scenery_x", engine::Sha256::Hex("another file"),
      [&](engine::AssetBundle* b) { wrongHash.bundle = b, wrongHash.done = true; },
      [&](const std::string& e) { wrongHash.error = e, wrongHash.done = true; });
  ASSERT_TRUE(StepUntil([&] { return wrongHash.done; }));
  expectRefused("scenery_x", wrongHash, "SHA-256 differs from the expected digest");
  Outcome wrongCrc;
  // The number as second argument selects the overload that compares a CRC; the served file does
  // not have this one.
  ztAssetBundles::LoadRemoteBundle(
      "scenery_x", 0x12345678u, [&](engine::AssetBundle* b) { wrongCrc.bundle = b, wrongCrc.done = true; },
      [&](const std::string& e) { wrongCrc.error = e, wrongCrc.done = true; });
  ASSERT_TRUE(StepUntil([&] { return wrongCrc.done; }));
  expectRefused("scenery_x", wrongCrc, "CRC-32");
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());

  // Comes last on purpose: it loads scenery_x for real, which would upset the checks above for an
  // empty cache and no loaded bundles.
  Outcome rightHash;
  ztAssetBundles::LoadRemoteBundleChecked(
      "scenery_x", engine::Sha256::Hex(good),
      [&](engine::AssetBundle* b) { rightHash.bundle = b, rightHash.done = true; },
      [&](const std::string& e) { rightHash.error = e, rightHash.done = true; });
  ASSERT_TRUE(StepUntil([&] { return rightHash.done; }));
  EXPECT_TRUE(rightHash.bundle) << rightHash.error;
}

TEST_F(ztAssetBundlesTest, NamesAndAddressesOutsideTheRulesAreNeverFetched) {
  ASSERT_TRUE(server.ok()) << server.error();
  // Names with a slash or a query and addresses with another scheme are refused. Plain http to a
  // foreign host is refused too, although the fixture's own server on this machine is accepted.
  for (const char* url : {"../secret", "a/b", "x?y=1", "http://example.com/scenery_x", "file:///etc/passwd"}) {
    Outcome out = LoadRemote(url);
    EXPECT_FALSE(out.bundle) << url;
    EXPECT_EQ(out.error, ztAssetBundles::kNoBundle) << url;
  }
  // The bare names would have reached this server. The foreign address would not, so its refusal
  // is proved by the log line instead.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(h.log().Contains("[asset-bundles] refused 'http://example.com/scenery_x'"));
}

TEST_F(ztAssetBundlesTest, AServerThatNeverAnswersLeavesTheLoadPendingUntilItIsDropped) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/bundles/slow", Response::Hold());
  Outcome out;
  auto progress = Remote("slow", out);
  // The wait is expected to run out: after 120 frames neither callback has run.
  EXPECT_FALSE(StepUntil([&] { return out.done; }, 120));
  EXPECT_EQ(progress->GetProgress(), 0.0f);
  EXPECT_FALSE(ztAssetBundles::IsBundleCached("slow"));
  // This must happen before the local outcome goes out of scope, because the callbacks of the
  // pending load still refer to it.
  h.Quit();  // the engine's end cancels it without callbacks
  EXPECT_EQ(out.calls, 0);
}

}  // namespace
}  // namespace kivra::test
