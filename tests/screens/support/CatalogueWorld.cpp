/*
 * Launches the app against a faked web and reads back what the catalogue did. LaunchToCatalogue
 * sets the framework fields and then goes through LaunchQuiet, which wraps the test's own
 * `configure` before it launches. A test therefore sets `onlineSettings` and `configure` before
 * either call.
 */
#include "screens/support/CatalogueWorld.h"

#include "engine/web/WebFake.h"
#include "screens/catalogue/FetchContent.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace kivra::test {

const char* const CatalogueWorld::kOnlineSettings = R"(<settings><properties/><channels>
  <channel title="Videos" icon="videos"><content title="One" url="https://v.example/1.mp4"/></channel>
  <channel title="Featured" icon="rollercoaster1" trx="ride-1"/>
  <channel title="A Scene" scene="steelrider"/>
</channels></settings>)";

void CatalogueWorld::LaunchQuiet() {
  // Copied before `configure` is replaced: the new function calls the old one, and reading the
  // member there would make it call itself without end.
  const std::function<void()> more = configure;
  configure = [this, more] {
    auto& web = engine::WebFake::Install();
    web.Clear();
    web.Route("asset:///online/settings.xml*").Body(onlineSettings);
    // Runs after Clear(), so that routes added by the test's own hook are not cleared away.
    if (more) more();
  };
  Launch(false);
}

void CatalogueWorld::LaunchToCatalogue() {
  frameworkFields["actionReady"] = "LoadScene";
  frameworkFields["startScene"] = FetchContent::kSceneName;
  LaunchQuiet();
  // A failed ASSERT leaves only this function, so the calling test goes on unless it checks
  // HasFatalFailure().
  ASSERT_TRUE(StepUntilScene(FetchContent::kSceneName));
}

bool CatalogueWorld::StepUntilScene(const std::string& scene, double seconds) {
  return StepUntil([this, scene] { return ActiveScene() == scene; }, seconds);
}

std::vector<std::string> CatalogueWorld::Titles() const {
  std::vector<std::string> out;
  for (const ChannelInfo& c : FetchContent::channels()) out.push_back(c.title);
  return out;
}

std::vector<std::string> CatalogueWorld::SentEvents() const {
  std::vector<std::string> out;
  for (const auto& r : services::LocalAnalyticsPlatform::Current().records())
    if (r.kind == services::AnalyticsRecord::Kind::Event) out.push_back(r.name);
  return out;
}

}  // namespace kivra::test
