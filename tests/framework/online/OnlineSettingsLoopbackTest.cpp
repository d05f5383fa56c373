// The online settings file fetched through the real transport (libcurl) from an HTTP server
// on this machine, as part of a whole start-up.

#include <gtest/gtest.h>

#include "engine/web/CurlTransport.h"
#include "engine/web/WebTransport.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/testkit/ResourceOverlay.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace kivra::test {
namespace {

using Zentor::ZtApi;

EngineHarness::Options WithOverlay(const ResourceOverlay& overlay) {
  EngineHarness::Options o;
  o.overlays = {overlay.dir()};
  return o;
}

class OnlineSettingsLoopbackTest : public ::testing::Test {
 protected:
  OnlineSettingsLoopbackTest() : h(WithOverlay(overlay)) {}

  // Frames are virtual and fast while the server answers in wall-clock time: between frames,
  // idle in the transport's own poll until there is socket activity.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    return h.StepUntilNetworked(done, maxFrames);
  }

  ResourceOverlay overlay;
  LoopbackHttpServer server;
  EngineHarness h;
};

TEST_F(OnlineSettingsLoopbackTest, StartUpReadsTheSettingsFileFromALocalServer) {
  ASSERT_TRUE(server.ok()) << server.error();
  const std::string file = ResourceOverlay::ReadShippedText("online/settings.xml");
  server.Serve("/kivra/settings.xml", LoopbackHttpServer::Response::Text(file));
  overlay.WriteProfile("Kivra_GooglePlay", {{"onlineSettingsURL", server.Url("/kivra/settings.xml?rnd=@@rnd@@")}});

  std::vector<std::string> loaded;
  ASSERT_TRUE(h.LoadFirstScene());
  ASSERT_NE(dynamic_cast<engine::CurlTransport*>(&engine::WebTransport::Current()), nullptr);
  ZtApi::OnSettingsFileLoaded().Subscribe([&](const std::string& text) { loaded.push_back(text); });
  ASSERT_TRUE(StepUntil([] { return ZtApi::IsInitDone(); }));

  ASSERT_EQ(loaded, std::vector<std::string>{file});
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/kivra/settings.xml");
  EXPECT_EQ(requests[0].query.rfind("rnd=", 0), 0u);
  EXPECT_NE(requests[0].query, "rnd=@@rnd@@");
  // The shipped file's value for this profile, over the shared and profile defaults.
  EXPECT_EQ(ZtApi::Settings()->GetVariable("zt_ads_cooldown"), "90");
  EXPECT_EQ(ZtApi::Settings()->GetVariable("zt_ads_startcooldown"), "45");
  EXPECT_FALSE(h.log().Contains("[zen-tor]"));
}

TEST_F(OnlineSettingsLoopbackTest, ServerThatNeverAnswersIsGivenUpAfterFiveSeconds) {
  ASSERT_TRUE(server.ok()) << server.error();
  server.Serve("/kivra/settings.xml", LoopbackHttpServer::Response::Hold());
  overlay.WriteProfile("Kivra_GooglePlay", {{"onlineSettingsURL", server.Url("/kivra/settings.xml")}});
  ASSERT_TRUE(h.LoadFirstScene());
  ASSERT_TRUE(StepUntil([&] { return h.log().Contains("[zen-tor] timeout on online settings!"); }, 2000));
  EXPECT_TRUE(StepUntil([] { return ZtApi::IsInitDone(); }));
}

}  // namespace
}  // namespace kivra::test
