// "asset:" URLs read the files shipped inside the app.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/web/WebFake.h"
#include "engine/web/WebRequest.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

// Checks what `asset:` requests return one frame after they are sent. The fixture writes a small
// settings file into a temporary directory and hands that directory to the engine as an overlay,
// so a request can find it as if it had been shipped. The last test installs a fake transport, and
// the same URL is then answered by a route instead of the disk.
class WebAppAssetTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order, so assets_ must stay declared before h_: MakeOptions
  // uses its path while h_ is being built.
  WebAppAssetTest() : assets_("kivra-assets"), h_(MakeOptions()) {}
  EngineHarness::Options MakeOptions() {
    std::filesystem::create_directories(assets_.path() / "online");
    std::ofstream(assets_.path() / "online/settings.xml") << "<settings/>";
    EngineHarness::Options o;
    o.overlays = {assets_.path()};
    return o;
  }
  TempDir assets_;
  EngineHarness h_;
};

TEST_F(WebAppAssetTest, ServesShippedFilesAtTheNextFrameIgnoringTheQuery) {
  auto req = engine::WebRequest::Get("asset:///online/settings.xml?rnd=123")->Send();
  EXPECT_FALSE(req->isDone());
  h_.Step();
  ASSERT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), engine::WebRequest::Result::Success);
  EXPECT_EQ(req->responseCode(), 200);
  EXPECT_EQ(req->text(), "<settings/>");
}

TEST_F(WebAppAssetTest, MissingFilesAndEscapesFailAsConnectionErrors) {
  for (const char* url : {"asset:///online/none.xml", "asset:///../../etc/passwd", "asset:///"}) {
    auto req = engine::WebRequest::Get(url)->Send();
    h_.Step();
    ASSERT_TRUE(req->isDone()) << url;
    EXPECT_EQ(req->result(), engine::WebRequest::Result::ConnectionError) << url;
    EXPECT_TRUE(req->text().empty());
  }
}

TEST_F(WebAppAssetTest, TheCapStillApplies) {
  auto req = engine::WebRequest::Get("asset:///online/settings.xml");
  // The file is 11 bytes long, so a cap of 4 refuses it.
  req->SetMaxResponseBytes(4);
  req->Send();
  h_.Step();
  EXPECT_EQ(req->result(), engine::WebRequest::Result::DataProcessingError);
}

TEST_F(WebAppAssetTest, AnInstalledFakeAnswersAssetUrlsToo) {
  auto& fake = engine::WebFake::Install();
  // This body differs from the file on disk, so the text tells which source answered.
  fake.Route("asset:///online/*").Body("<settings><properties/></settings>");
  auto req = engine::WebRequest::Get("asset:///online/settings.xml")->Send();
  h_.Step();
  EXPECT_EQ(req->text(), "<settings><properties/></settings>");
}

}  // namespace
}  // namespace kivra::test
