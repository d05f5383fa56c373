/*
 * Starts the framework on a temporary overlay of the shipped assets, so that tests run the real ad
 * service against a scripted network. The build list is written while the fixture is constructed.
 * Launch then writes the settings, prepares the local services, loads the start-up scene and steps
 * frames until start-up is done. Tests therefore have to set profile, remoteValues,
 * frameworkFields and configure before Launch. The other helpers step frames until a condition
 * holds, or read results back from the log and the analytics records.
 */
#include "monetization/ads/support/AdsWorld.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebFake.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"
#include "monetization/ads/Ads.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {

namespace {

// Reads from the source tree and never from the overlay, so each test starts from the shipped
// content and not from an earlier result. A missing asset throws.
engine::Json Shipped(const std::string& relativePath) {
  std::ifstream in(std::filesystem::path(KIVRA_SOURCE_DIR) / "assets" / relativePath, std::ios::binary);
  if (!in) throw std::runtime_error("no shipped asset " + relativePath);
  std::stringstream text;
  text << in.rdbuf();
  return engine::Json::parse(text.str());
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Checked after the write, so a file that could not be opened is caught here too.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Works on top-level keys only: a nested object or array replaces the old one whole. A null value
// erases its key, and changes that are not an object leave the base as it was.
void Merge(engine::Json& base, const engine::Json& changes) {
  if (!changes.is_object()) return;
  for (auto it = changes.begin(); it != changes.end(); ++it) {
    if (it.value().is_null())
      base.erase(it.key());
    else
      base[it.key()] = it.value();
  }
}

std::string PlainScene(const std::string& objectName) {
  // The nested braces make an array holding one object: {"objects": [{"name": "ads-next-root"}]}.
  return engine::Json{{"objects", {{{"name", objectName}}}}}.dump();
}

}  // namespace

// WithOverlay writes into the overlay's directory, so overlay has to be built first. C++ follows
// the order of declaration in the class and not this list, so overlay must stay declared ahead of
// h.
AdsWorld::AdsWorld() : overlay("kivra-ads"), h(WithOverlay(overlay)) {}

EngineHarness::Options AdsWorld::WithOverlay(const TempDir& dir) {
  engine::Json build = Shipped("build.json");
  for (const char* scene : {"ads-next", "ads-ride"}) {
    build["scenes"].push_back(scene);
    Write(dir.path() / "scenes" / (std::string(scene) + ".json"), PlainScene(std::string(scene) + "-root"));
  }
  Write(dir.path() / "build.json", build.dump(2));
  EngineHarness::Options o;
  o.overlays = {dir.path()};
  return o;
}

void AdsWorld::WriteOverlay() {
  engine::Json core = Shipped("resources/Settings/CoreSettings.json");
  core["currentBuildProfile"] = "Settings/Profiles/AdsTest";
  engine::Json shared = engine::Json::array();
  // Drops the shipped defaults for the ad variables, so that they cannot compete with the profile
  // values a test sets.
  for (const auto& v : core["defaultSharedVariables"])
    if (!v.value("name", "").starts_with("zt_ads_")) shared.push_back(v);
  core["defaultSharedVariables"] = shared;
  Write(overlay.path() / "resources/Settings/CoreSettings.json", core.dump(2));

  engine::Json p = Shipped("resources/Settings/Profiles/Kivra_GooglePlay.json");
  Merge(p, {{"appLovingSdkKey", "test-sdk-key"},
            {"maxPlacementId", kInterstitialUnit},
            {"maxRwdPlacementId", kRewardedUnit},
            {"adCooldownTime", 0},
            {"adStartCooldownTime", 0},
            {"adsPriority", ""},
            {"enableExperienceAds", true},
            {"enableVRAtStart", false},
            {"defaultVariables", engine::Json::array()},
            {"flags", engine::Json::array()}});
  // Applied last so that a test's values win over the defaults above, and so that a null can
  // remove one of them.
  Merge(p, profile);
  Write(overlay.path() / "resources/Settings/Profiles/AdsTest.json", p.dump(2));
}

void AdsWorld::Launch(bool waitForProviders) {
  WriteOverlay();
  engine::WebFake::Install().Route("asset:///online/settings.xml*").Body("<settings><properties/></settings>");
  services::LocalAnalyticsPlatform::Current().SetDelay(0);
  auto& remote = services::LocalRemoteConfig::Current();
  remote.SetDelay(0);
  for (const auto& [key, value] : remoteValues) remote.SetValue(key, value);
  network().SetInitDelay(0.2);
  // Runs after the defaults so that a test can override them, and before the scene loads so that
  // the network is scripted in time for its first call.
  if (configure) configure();

  engine::Json scene = Shipped("scenes/startup.json");
  engine::Json& component = scene["objects"][0]["components"][0];
  // Keeps start-up from caching an interstitial or acting when ready, unless a test asks for it
  // through frameworkFields, which is merged next.
  Merge(component, {{"cacheAd", false}, {"actionReady", "Nothing"}});
  Merge(component, frameworkFields);
  ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "startup", 0));
  ASSERT_TRUE(StepUntil([] { return Zentor::ZtApi::IsInitDone(); }));
  if (waitForProviders) {
    Zentor::Ads* a = Zentor::Ads::Current();
    ASSERT_NE(a, nullptr);
    // Waits until each list has as many answers as providers. A provider that never answers makes
    // this fail, so such tests pass false.
    ASSERT_TRUE(StepUntil([a] {
      return a->doneCountInt == static_cast<int>(a->adProviders.size()) &&
             a->doneCountRwd == static_cast<int>(a->adProvidersRwdVideo.size());
    }));
  }
}

Zentor::Ads& AdsWorld::ads() {
  Zentor::Ads* a = Zentor::Ads::Current();
  if (!a) throw std::runtime_error("the ad service does not exist");
  return *a;
}

double AdsWorld::Now() { return h.engine().time().realtimeSinceStartup; }

bool AdsWorld::StepUntil(const std::function<bool()>& predicate, double seconds) {
  // Turns seconds into frames at 60 a second, so 15 seconds allow 900 steps. The cast cuts off
  // fractions of a frame.
  return h.StepUntil(predicate, static_cast<int>(seconds * 60));
}

std::string AdsWorld::ActiveScene() {
  engine::Scene* s = h.engine().scenes().GetActiveScene();
  return s ? s->name() : std::string();
}

void AdsWorld::CacheInterstitial() {
  ads().CacheAd();
  // A failed assertion leaves only this helper; the calling test goes on with its next line.
  ASSERT_TRUE(StepUntil([this] { return ads().HasAd(); })) << "no interstitial was cached";
}

void AdsWorld::CacheRewarded() {
  ads().CacheRewardedVideo();
  ASSERT_TRUE(StepUntil([this] { return ads().HasRewardedVideo(); })) << "no rewarded video was cached";
}

void AdsWorld::TurnVROn() {
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  ASSERT_NE(vr, nullptr);
  vr->EnableVR(true);
  ASSERT_TRUE(StepUntil([vr] { return vr->IsVREnabled(); }, 15)) << "stereo did not come on";
}

std::vector<std::string> AdsWorld::LoadedScenes() {
  std::vector<std::string> out;
  // The name runs from the end of this prefix to the next quote. In "Loaded scene 'ads-next'" it
  // starts at 14 and the quote is at 22, which gives 8 characters.
  const std::string prefix = "Loaded scene '";
  for (const auto& line : h.log().Messages())
    if (line.starts_with(prefix))
      out.push_back(line.substr(prefix.size(), line.find('\'', prefix.size()) - prefix.size()));
  return out;
}

std::vector<services::AnalyticsRecord> AdsWorld::Events(const std::string& name) {
  return services::LocalAnalyticsPlatform::Current().Events(name);
}

std::string AdsWorld::Param(const services::AnalyticsRecord& record, const std::string& name) {
  // The first parameter with the name wins. A missing one gives an empty text, which looks the
  // same as a parameter sent empty.
  for (const auto& p : record.parameters) {
    if (p.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    std::ostringstream out;
    // The stream's default precision keeps six significant digits, so longer values come back
    // rounded.
    out << std::get<double>(p.value);
    return out.str();
  }
  return "";
}

}  // namespace kivra::test
