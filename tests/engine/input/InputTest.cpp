// The input state: what feeding it does to what app code reads, frame by frame.

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;

// No scene is loaded: the tests feed input, step the harness's engine and read the result. Fed
// changes wait in a queue until a step takes them, so the number of steps between feeding and
// reading matters throughout.
class InputTest : public ::testing::Test {
 protected:
  EngineHarness h;
};

// What app code sees of one key in each Update.
class KeyWatcher : public engine::Behaviour {
 public:
  // One entry per Update, empty when the key did nothing, so an entry's index is also its frame.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetKeyDown(KeyCode::Space)) s += "down ";
    if (Input::GetKey(KeyCode::Space)) s += "held ";
    if (Input::GetKeyUp(KeyCode::Space)) s += "up ";
    seen.push_back(s);
  }
};

TEST_F(InputTest, UpdateSeesAPressOnTwoFramesInARow) {
  auto* watcher = engine::GameObject::Create("watcher")->AddComponent<KeyWatcher>();
  // An idle frame before the press gives the first, empty entry. The next three steps then give
  // the down frame, the up frame and a quiet one.
  h.Step();
  InputFeed::KeyPress(KeyCode::Space);
  h.Step(3);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"", "down held ", "up ", ""}));
}

TEST_F(InputTest, KeyDownLastsOneFrameWhileTheKeyStaysHeld) {
  // The overload that takes a name returns false for a name it doesn't know, so the assert also
  // checks the spelling.
  ASSERT_TRUE(InputFeed::KeyDown("space"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "fed input waits for the next frame";
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey("space"));
  // `anyKeyDown` reports a new press and `anyKey` a held key, so on the second frame below only
  // `anyKey` stays true.
  EXPECT_TRUE(Input::anyKeyDown());
  h.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, KeyUpLastsOneFrame) {
  InputFeed::KeyDown(KeyCode::Escape);
  h.Step();
  ASSERT_TRUE(InputFeed::KeyUp("escape"));
  h.Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  // On the frame of the release the key already reads as not held; up and held are not true
  // together here.
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  h.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressIsDownOnOneFrameAndUpOnTheNext) {
  // Queues the down and the up in one call. The up is put off to the next frame, otherwise app
  // code would miss one of the two.
  ASSERT_TRUE(InputFeed::KeyPress("return"));
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
  h.Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  h.Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

TEST_F(InputTest, TwoPressesOfOneKeyAreSeenOneAfterTheOther) {
  InputFeed::KeyPress(KeyCode::A);
  InputFeed::KeyPress(KeyCode::A);
  int downs = 0, ups = 0;
  // The four queued changes to one key take a frame each: down, up, down, up. The fifth frame
  // would expose a spurious extra one.
  for (int i = 0; i < 5; ++i) {
    h.Step();
    downs += Input::GetKeyDown(KeyCode::A);
    ups += Input::GetKeyUp(KeyCode::A);
  }
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(InputTest, DifferentKeysFedTogetherChangeOnTheSameFrame) {
  InputFeed::KeyDown(KeyCode::LeftShift);
  InputFeed::KeyDown(KeyCode::F2);
  // Only changes to the same key wait for each other, so a shortcut such as shift and F2 arrives
  // whole in one frame.
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyDown("f2"));
}

TEST_F(InputTest, KeyNamesAreReadIgnoringCaseInBothSpellings) {
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"escape", KeyCode::Escape},
      {"Escape", KeyCode::Escape},
      {"space", KeyCode::Space},
      {"return", KeyCode::Return},
      {"up", KeyCode::UpArrow},
      {"UpArrow", KeyCode::UpArrow},
      {"a", KeyCode::A},
      {"7", KeyCode::Alpha7},
      {"f2", KeyCode::F2},
      {"page up", KeyCode::PageUp},
      {"[4]", KeyCode::Keypad4},
      {"mouse 1", KeyCode::Mouse1},
      {"joystick button 0", KeyCode::JoystickButton0},
      {"joystick button 19", KeyCode::JoystickButton19},
  };
  for (const auto& c : cases) {
    auto key = engine::KeyCodeFromName(c.name);
    // A fatal assert, because the next line dereferences the optional.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  // The reverse lookup gives the lower-case spelling with spaces, even though names in the other
  // style are also read.
  EXPECT_EQ(engine::KeyCodeName(KeyCode::PageUp), "page up");
  EXPECT_FALSE(engine::KeyCodeFromName("hyper").has_value());
  EXPECT_FALSE(engine::KeyCodeFromName("").has_value());
}

TEST_F(InputTest, UnknownNamesAreRefusedByTheFeedAndLoggedByTheReader) {
  // The feed reports a bad name through its return value. The reader's false could also mean "not
  // held", so it logs an error as well.
  EXPECT_FALSE(InputFeed::KeyDown("hyper"));
  EXPECT_FALSE(InputFeed::KeyPress("none"));
  EXPECT_FALSE(Input::GetKey("hyper"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Input key named 'hyper' is unknown"));
}

TEST_F(InputTest, TapIsATouchForTwoFramesAndTheFirstMouseButton) {
  InputFeed::Tap(100, 200);
  // The touch is queued and stays invisible until a frame takes it, just like a key.
  EXPECT_EQ(Input::touchCount(), 0);
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  engine::Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 100);
  EXPECT_FLOAT_EQ(t.position.y, 200);
  // A touch also drives mouse button 0 and the mouse position, so code written for the mouse works
  // with taps.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 200);

  h.Step();
  // An ended touch stays in the list for one more frame so that readers can see its last phase;
  // the mouse button is already up by then.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, HeldTouchMovesStaysStillAndEnds) {
  int finger = InputFeed::TouchDown(10, 10);
  InputFeed::TouchMove(finger, 30, 15);  // waits a frame: the touch begins first
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  h.Step();
  engine::Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  // The delta is measured from the previous frame's position: (30 - 10, 15 - 10) = (20, 5).
  EXPECT_FLOAT_EQ(moved.deltaPosition.x, 20);
  EXPECT_FLOAT_EQ(moved.deltaPosition.y, 5);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 30);
  h.Step();
  // With nothing fed for the finger, the touch stays listed as stationary and its delta goes back
  // to zero.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0);
  EXPECT_TRUE(Input::GetMouseButton(0));
  InputFeed::TouchUp(finger);
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerGetsTheNextIdAndLeavesTheMouseAlone) {
  int first = InputFeed::TouchDown(1, 1);
  h.Step();
  InputFeed::TouchDown(50, 60);
  h.Step();
  // The first finger has id 0 and steers the mouse, so the second one at x = 50 leaves the mouse
  // at 1.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 1);
  InputFeed::TouchUp(first);
  // The first of these two frames shows the lifted finger as ended, the second drops it from the
  // list.
  h.Step();
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // The remaining touch moves down to index 0 but keeps id 1. Follow a finger by its `fingerId`,
  // not by its index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, TouchOutOfRangeLogsAndGivesADefault) {
  engine::Touch t = Input::GetTouch(3);
  // The default's id 0 is also the id of a real first finger, so callers need to check
  // `touchCount` and not the returned touch.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "no touch 3"));
}

TEST_F(InputTest, MousePositionAndTypedTextArriveWithTheNextFrame) {
  InputFeed::SetMousePosition(640, 360);
  InputFeed::TypeText("hi");
  InputFeed::KeyPress(KeyCode::X);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 0);
  h.Step();
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 640);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 360);
  // Typed text and the character of a pressed key join in the order fed: "hi" and then "x". The
  // string covers one frame and is empty on the next.
  EXPECT_EQ(Input::inputString(), "hix");
  h.Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, RawAxesFollowArrowsAndLetterKeys) {
  struct Case {
    KeyCode key;
    const char* axis;
    float value;
  } cases[] = {
      {KeyCode::RightArrow, "Horizontal", 1}, {KeyCode::D, "Horizontal", 1},     {KeyCode::LeftArrow, "Horizontal", -1},
      {KeyCode::A, "Horizontal", -1},         {KeyCode::UpArrow, "Vertical", 1}, {KeyCode::W, "Vertical", 1},
      {KeyCode::DownArrow, "Vertical", -1},   {KeyCode::S, "Vertical", -1},
  };
  for (const auto& c : cases) {
    InputFeed::KeyDown(c.key);
    h.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.value) << engine::KeyCodeName(c.key);
    // The other axis must not react to this key.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(std::string(c.axis) == "Horizontal" ? "Vertical" : "Horizontal"), 0);
    InputFeed::KeyUp(c.key);
    // The release needs its own frame before the next case, or the keys would add up: right and
    // then D, left and A.
    h.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), 0) << engine::KeyCodeName(c.key);
  }
  // The two keys come from different pairs, so the sum is taken over the arrows and letters
  // together: -1 + 1 = 0.
  InputFeed::KeyDown(KeyCode::LeftArrow);
  InputFeed::KeyDown(KeyCode::D);
  h.Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0) << "opposite keys cancel";
}

TEST_F(InputTest, SmoothedAxisEasesInAndFallsBack) {
  InputFeed::KeyDown(KeyCode::RightArrow);
  h.Step();
  // The axis moves 3 units a second at 60 frames a second, so 0.05 a frame. The 19 further frames
  // make 20, and 20 * 0.05 = 1.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5);
  h.Step(19);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  InputFeed::KeyUp(KeyCode::RightArrow);
  InputFeed::KeyDown(KeyCode::LeftArrow);
  h.Step();
  // The value was 1, so easing from there would give 0.95; instead it drops to 0 and takes one
  // step the other way.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60.0f, 1e-5) << "reversing starts from rest";
  InputFeed::KeyUp(KeyCode::LeftArrow);
  h.Step(40);
  // The fall must stop at exactly 0 and not swing past it, however many frames follow.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, UnknownAxisLogsAndReadsZero) {
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Input axis 'Throttle' is not set up"));
}

TEST_F(InputTest, StateStartsFreshWithEachEngine) {
  InputFeed::KeyDown(KeyCode::Space);
  h.Step();
  ASSERT_TRUE(Input::GetKey(KeyCode::Space));
  // The key is never released here: a new engine must not inherit keys held in the old one.
  h.Relaunch();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  InputFeed::KeyPress(KeyCode::Space);
  h.Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "the new engine's frame hook is installed";
}

TEST_F(InputTest, ScreenDefaultsAndCanBeSet) {
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
  EXPECT_FLOAT_EQ(engine::Screen::dpi(), 320.0f);
  engine::Screen::SetResolution(1080, 2340);
  engine::Screen::SetDpi(440);
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 2340);
  EXPECT_FLOAT_EQ(engine::Screen::dpi(), 440.0f);
  // A size that isn't positive is refused, leaving the earlier width in force.
  engine::Screen::SetResolution(0, -5);
  EXPECT_EQ(engine::Screen::width(), 1080) << "sizes must be positive";
}

}  // namespace
}  // namespace kivra::test
