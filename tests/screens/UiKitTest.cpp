// The screens' UI kit: toasts in real time and across scene loads, the picture loader with its
// cache and failures, the tip loop, the squarish-screen scale, the visibility switch and the
// scene event sender.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Screen.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebFake.h"
#include "framework/donethat/DoneThatAPI.h"
#include "screens/support/CatalogueWorld.h"
#include "screens/ui/EasyTrackEvent.h"
#include "screens/ui/SelectVisibilityHandler.h"
#include "screens/ui/SpriteLoader.h"
#include "screens/ui/UIAdjustScale43.h"
#include "screens/ui/UITipLoop.h"
#include "screens/ui/UIToast.h"
#include "screens/ui/UIUtil.h"
#include "support/TestImages.h"

namespace kivra::test {
namespace {

// Each test builds its objects by hand on a quiet launch with a fake web, then advances the world
// by frames (`h.Step`) or by seconds (`StepSeconds`) and reads the result. Components do their
// start work in a step, not in `AddComponent`, so a test sets their fields between the two.
class UiKitTest : public CatalogueWorld {
 protected:
  void SetUp() override {
    LaunchQuiet();
    web_ = &engine::WebFake::Install();
  }

  // Searches afresh on every call, so its size tells which toasts still exist. Pointers from an
  // earlier list must not be used once their toast may have ended.
  std::vector<UIToast*> Toasts() { return engine::FindObjectsOfType<UIToast>(); }
  // An unset icon reference counts as hidden, so a false result does not prove that the icon
  // exists.
  static bool Shown(const engine::Ref<engine::Image>& icon) { return icon && icon->gameObject()->activeSelf(); }

  // An object with an image (and its placeholder picture) under the active scene.
  engine::GameObject* Picture(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Tests compare sprite pointers with `placeholder_`: an equal pointer means the loader left
    // the picture alone.
    go->AddComponent<engine::Image>()->sprite = engine::Ref<engine::Sprite>(placeholder_);
    return go;
  }
  SpriteLoader* Load(engine::GameObject* go, const std::string& url) {
    auto* loader = go->AddComponent<SpriteLoader>();
    loader->spriteURL = url;
    return loader;
  }
  engine::Sprite* SpriteOf(engine::GameObject* go) { return go->GetComponent<engine::Image>()->sprite.get(); }
  engine::WebFake& Web() { return *web_; }
  std::string PngBody() { return MakePng(3, 2); }

  // Null until `SetUp` has run; `Web()` dereferences it without a check.
  engine::WebFake* web_ = nullptr;
  engine::Texture2D placeholderTexture_{8, 8};
  // Must stay declared after `placeholderTexture_`: members initialise in declaration order, and
  // the sprite is created from that texture's address.
  engine::Sprite* placeholder_ = engine::Sprite::Create(&placeholderTexture_, engine::Rect(0, 0, 8, 8));
};

TEST_F(UiKitTest, AToastShowsItsTextAndIconAndEndsAfterItsTimeInRealSeconds) {
  // Game time stands still at scale 0, so a toast that waited on it would never end and the last
  // check would fail.
  engine::Time::SetTimeScale(0);
  UIUtil::ShowToastMessage("Failed to load ride!");
  auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  UIToast* toast = toasts[0];
  // The copy starts after the call has given it its text.
  EXPECT_EQ(toast->text->text, "");
  h.Step();
  EXPECT_EQ(toast->text->text, "Failed to load ride!");
  EXPECT_TRUE(Shown(toast->imgWarning));
  EXPECT_FALSE(Shown(toast->imgOK));
  // Brackets the default duration: the toast is still there after 2.9 s and gone after 3.1 s, not
  // counting the frame stepped above.
  StepSeconds(2.9);
  EXPECT_EQ(Toasts().size(), 1u);
  StepSeconds(0.2);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(UiKitTest, ToastsOfEachKindRunSideBySideAndOutliveSceneLoads) {
  UIUtil::ShowToastMessage("Saved", true, 1.0f);
  UIUtil::ShowToastMessage("Offline", false, 4.0f);
  h.Step();
  auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 2u);
  for (UIToast* t : toasts) {
    // Matched by text rather than by index, so the test does not depend on the order in which the
    // search returns the toasts.
    EXPECT_EQ(Shown(t->imgOK), t->_txt == "Saved") << t->_txt;
    EXPECT_EQ(Shown(t->imgWarning), t->_txt == "Offline") << t->_txt;
  }
  ASSERT_TRUE(h.LoadScene("menu"));
  // The waits follow the two durations: 1.1 s is past the 1 s toast only, and 3 s more makes 4.1
  // s, past the 4 s one.
  StepSeconds(1.1);
  toasts = Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]->_txt, "Offline");
  StepSeconds(3);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(UiKitTest, SquarishScreensAreFourByThreeOrSquarerAndNothingHasANotch) {
  struct Case {
    int width, height;
    bool squarish;
  };
  // 1024x768 is exactly 4:3 (1.33) and pins the limit as inclusive; 1280x720 and 1920x1080 are
  // both 1.78 and fall outside it.
  for (const Case& c :
       {Case{1024, 768, true}, Case{1280, 720, false}, Case{1000, 1000, true}, Case{1920, 1080, false}}) {
    engine::Screen::SetResolution(c.width, c.height);
    EXPECT_EQ(UIUtil::Is43OrLower(), c.squarish) << c.width << "x" << c.height;
  }
  EXPECT_FALSE(UIUtil::HasNotch());
}

TEST_F(UiKitTest, TheSquarishScaleFollowsChangesOfTheScreenShapeOnly) {
  engine::Screen::SetResolution(1280, 720);
  engine::GameObject* go = engine::GameObject::Create("Panel");
  go->AddComponent<engine::RectTransform>()->SetLocalScale(engine::Vector3(2, 2, 2));
  auto* adjust = go->AddComponent<UIAdjustScale43>();
  adjust->scaleIf43 = engine::Vector3(0.5f, 0.5f, 1);
  h.Step();
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));
  engine::Screen::SetResolution(1024, 768);
  h.Step();
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 1));
  // Between changes the element's scale is its own.
  go->transform()->SetLocalScale(engine::Vector3(3, 3, 3));
  // The shape is still 4:3 in this frame, so a component that wrote its scale every frame would
  // overwrite the 3.
  h.Step();
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(3, 3, 3));
  engine::Screen::SetResolution(1280, 720);
  h.Step();
  // Leaving the squarish shape restores the scale from before it, 2, and not the 3 set in the
  // meantime.
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(2, 2, 2));

  // Without a RectTransform the component is already disabled when `AddComponent` returns, before
  // any frame has run.
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  EXPECT_FALSE(plain->AddComponent<UIAdjustScale43>()->enabled());
}

TEST_F(UiKitTest, ATipLoopShowsEachTipInTurnForItsLoopsThenHidesThemAll) {
  engine::GameObject* root = engine::GameObject::Create("Tips");
  std::vector<engine::GameObject*> tips;
  for (const char* name : {"A", "B", "C"}) tips.push_back(engine::GameObject::Create(name, root));
  auto* tipLoop = root->AddComponent<UITipLoop>();
  for (auto* t : tips) tipLoop->loop.push_back(engine::Ref<engine::GameObject>(t));
  tipLoop->itemTime = 2;
  tipLoop->loops = 2;
  // Joins the names of all active tips, so two tips visible at once would read "AB" and break the
  // expected sequence.
  auto shown = [&] {
    std::string out;
    for (auto* t : tips)
      if (t->activeSelf()) out += t->name();
    return out;
  };
  h.Step();
  std::string seen;
  // Three tips times two loops give six samples. Each is taken before its 2 s wait, so the first
  // one reads the tip shown by the start frame.
  for (int i = 0; i < 6; ++i) {
    seen += shown() + " ";
    StepSeconds(2);
  }
  EXPECT_EQ(seen, "A B C A B C ");
  EXPECT_EQ(shown(), "");
  // Two more item times pass, to show that the finished loop does not begin again.
  StepSeconds(4);
  EXPECT_EQ(shown(), "");
}

TEST_F(UiKitTest, ATipOfNoTimeStillShowsForOneFrame) {
  engine::GameObject* root = engine::GameObject::Create("Tips");
  engine::GameObject* a = engine::GameObject::Create("A", root);
  engine::GameObject* b = engine::GameObject::Create("B", root);
  auto* tipLoop = root->AddComponent<UITipLoop>();
  tipLoop->loop = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
  tipLoop->itemTime = 0;
  tipLoop->loops = 1;
  h.Step();
  // With no item time each step moves on by one tip: A after the first, B after the second, none
  // after the third.
  EXPECT_TRUE(a->activeSelf() && !b->activeSelf());
  h.Step();
  EXPECT_TRUE(!a->activeSelf() && b->activeSelf());
  h.Step();
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
}

TEST_F(UiKitTest, ATipLoopWhoseTagsAreDoneOrThatHasNoTipsShowsNothingAndEnds) {
  // Recorded before the loop's first step, because the loop checks its tags when it starts.
  Zentor::DoneThatAPI::DoneThat("trxtab", false);
  engine::GameObject* root = engine::GameObject::Create("Tips");
  engine::GameObject* tip = engine::GameObject::Create("A", root);
  auto* done = root->AddComponent<UITipLoop>();
  done->loop.push_back(engine::Ref<engine::GameObject>(tip));
  done->ignoreIfDoneThat = {"trxtab"};
  // A loop without tips has nothing to wait for; if it kept cycling inside one frame, the step
  // below would never return.
  engine::GameObject::Create("Empty")->AddComponent<UITipLoop>();  // endless, without tips
  h.Step(3);
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(UiKitTest, TheVisibilitySwitchShowsOneSideAndSkipsAnAbsentOne) {
  engine::GameObject* on = engine::GameObject::Create("On");
  engine::GameObject* off = engine::GameObject::Create("Off");
  auto* handler = engine::GameObject::Create("Switch")->AddComponent<SelectVisibilityHandler>();
  handler->startSelected = true;
  handler->showWhenSelcted = engine::Ref<engine::GameObject>(on);
  handler->showWhenUnselected = engine::Ref<engine::GameObject>(off);
  h.Step();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  handler->Select(false);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  // With this side cleared, `Select(true)` can only hide the other one; the empty reference must
  // be skipped, not dereferenced.
  handler->showWhenSelcted = {};
  handler->Select(true);
  EXPECT_FALSE(off->activeSelf());
}

TEST_F(UiKitTest, TheEventSenderSendsItsEventAtStartOrWhenCalled) {
  auto* atStart = engine::GameObject::Create("A")->AddComponent<EasyTrackEvent>();
  atStart->actionAtStart = EasyTrackEvent::EventAction::TrackEvent;
  atStart->eventName = "open-shop";
  // `actionAtStart` keeps its default here, so the step sends nothing for this sender even though
  // it has a name.
  auto* idle = engine::GameObject::Create("B")->AddComponent<EasyTrackEvent>();
  idle->eventName = "never-at-start";
  h.Step();
  // Names are normalised on the way out: "open-shop" is logged as "open_shop", and
  // "Clicked.Button" further down as "clicked_button".
  EXPECT_EQ(Events("open_shop").size(), 1u);
  EXPECT_TRUE(Events("never_at_start").empty());
  idle->TrackEvent("Clicked.Button");
  EXPECT_EQ(Events("clicked_button").size(), 1u);
}

TEST_F(UiKitTest, ThePictureLoaderDownloadsOnceAndCachesForTheProcess) {
  Web().Route("https://img.example/a.png").Body(PngBody());
  engine::GameObject* first = Picture("First");
  engine::GameObject* second = Picture("Second");
  Load(first, "https://img.example/a.png");
  Load(second, "https://img.example/a.png");
  h.Step(3);
  // Both started before either had cached it: both downloaded, one entry is kept and shown.
  EXPECT_EQ(Web().RequestsTo("https://img.example/a.png").size(), 2u);
  // An exact count, so the test relies on the process-wide cache being empty when it begins.
  EXPECT_EQ(SpriteLoader::CacheSize(), 1);
  engine::Sprite* sprite = SpriteOf(first);
  ASSERT_NE(sprite, placeholder_);
  // The same pointer, not merely an equal picture: both images share the one cached sprite.
  EXPECT_EQ(SpriteOf(second), sprite);
  EXPECT_EQ(sprite->texture->width, 3);
  EXPECT_EQ(sprite->texture->height, 2);
  EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.0f);

  engine::GameObject* later = Picture("Later");
  Load(later, "https://img.example/a.png");
  h.Step();
  EXPECT_EQ(SpriteOf(later), sprite);
  // Still the two earlier requests: the later picture came from the cache, within a single step.
  EXPECT_EQ(Web().RequestsTo("https://img.example/a.png").size(), 2u);
}

TEST_F(UiKitTest, AFailedPictureKeepsThePlaceholderAndCachesNothing) {
  Web().Route("https://img.example/missing.png").Status(404).Body("not found");
  Web().Route("https://img.example/broken.png").Body("GIF89a not a png");
  // A PNG opens with an 8-byte signature and a 25-byte header chunk, so 40 bytes keep the
  // picture's size but cut off its pixel data.
  Web().Route("https://img.example/cut.png").Body(PngBody().substr(0, 40));
  Web().Route("https://img.example/slow.png").Never();
  for (const char* url :
       {"https://img.example/missing.png", "https://img.example/broken.png", "https://img.example/cut.png",
        "https://img.example/slow.png", "file:///etc/passwd", "channels/icon"}) {
    SCOPED_TRACE(url);
    engine::GameObject* go = Picture("P");
    Load(go, url);
    // Waits past the loader's own timeout, the only thing that can end the request that is never
    // answered; the other cases just wait along.
    StepSeconds(SpriteLoader::kTimeoutSeconds + 1);
    EXPECT_EQ(SpriteOf(go), placeholder_);
    engine::Destroy(go);
  }
  EXPECT_EQ(SpriteLoader::CacheSize(), 0);
  // The fake would have recorded a request, so an empty list shows the address was refused before
  // anything was sent.
  EXPECT_TRUE(Web().RequestsTo("file:*").empty());
  EXPECT_TRUE(h.log().Contains("picture 'file:///etc/passwd' is not a web address; not loaded"));
}

}  // namespace
}  // namespace kivra::test
