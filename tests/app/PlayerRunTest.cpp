// The whole player, in-process: options, files, how long it runs and its exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "player/Player.h"
#include "support/TempDir.h"

namespace kivra::test {
namespace {

// The fixture root comes from the build as KIVRA_TEST_FIXTURES; the result is plain text because
// it goes in among the player's arguments.
std::string FixtureDir(const std::string& name) {
  return (std::filesystem::path(KIVRA_TEST_FIXTURES) / "player" / name).string();
}

// GoogleTest builds a new fixture object for each test, so a test gets its own temporary folder
// and sees no data or scripts left by another.
class PlayerRunTest : public ::testing::Test {
 protected:
  struct Run {
    // The value -1 differs from the codes the tests expect (0, 1 and 2), so a Run that was not
    // filled in cannot pass for a real result.
    int code = -1;
    std::string out, err;
    bool Printed(const std::string& text) const { return out.find(text) != std::string::npos; }
  };

  // Runs the player on a fixture with its own data folder.
  Run Play(const std::string& fixture, std::vector<std::string> args) {
    std::vector<std::string> all;
    // The default data folder is added only when the test names none, so a case that brings its
    // own --data does not pass the option twice. The subfolder is not created here: the first test
    // checks that it exists after the run.
    if (std::find(args.begin(), args.end(), "--data") == args.end()) all = {"--data", (dir / "data").string()};
    // An empty fixture name leaves out --assets, which makes the player run its built-in app. It
    // also lets a test pass an --assets of its own.
    if (!fixture.empty()) {
      all.push_back("--assets");
      all.push_back(FixtureDir(fixture));
    }
    all.insert(all.end(), args.begin(), args.end());
    // Output and errors are caught in separate streams, so a test can tell what the app printed
    // from what the player complained about.
    std::ostringstream out, err;
    Run r;
    r.code = RunPlayer(all, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  std::string Write(const std::string& name, const std::string& text) {
    auto path = dir / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the player reads it. Writing the same name again replaces the old content.
    std::ofstream(path) << text;
    return path.string();
  }

  TempDir dir{"kivra-player"};
};

TEST_F(PlayerRunTest, RunsFiveSecondsByDefaultPrintingTheLog) {
  auto r = Play("basic", {});
  EXPECT_EQ(r.code, 0) << r.err;
  // The scene line must be the very first output, so this compares the start of the text instead
  // of searching in it.
  EXPECT_TRUE(r.out.starts_with("0.000 I Loaded scene 'player-start' (build index 0)\n")) << r.out;
  // With no --fps the player runs 60 frames a second, so 5 seconds make 300 frames.
  EXPECT_TRUE(r.Printed("5.000 I director quits at 5.000 after 300 frames")) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data"));
}

TEST_F(PlayerRunTest, SecondsAndFpsSetTheRun) {
  auto r = Play("basic", {"--seconds", "2", "--fps", "10"});
  EXPECT_EQ(r.code, 0) << r.err;
  // 2 seconds at 10 frames a second make 20 frames; had --fps been ignored, the count would be
  // 120.
  EXPECT_TRUE(r.Printed("director quits at 2.000 after 20 frames")) << r.out;
}

TEST_F(PlayerRunTest, TheBuiltInAppStartsAtItsFirstScene) {
  auto r = Play("", {"--seconds", "0.5"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("0.000 I Loaded scene 'startup' (build index 0)")) << r.out;
}

TEST_F(PlayerRunTest, TheAppQuittingEndsTheRunWithZero) {
  auto r = Play("quits", {"--seconds", "10"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("I Application quit requested")) << r.out;
  // The fixture quits at half a second, which is 30 frames at 60 a second, long before the 10
  // second limit. Quitting early still counts as success.
  EXPECT_TRUE(r.Printed("0.500 I director quits at 0.500 after 30 frames")) << r.out;
}

TEST_F(PlayerRunTest, UntilSceneStopsAsSoonAsTheSceneIsActive) {
  // No --seconds is given, so the scene change at 1.000 is what ends the run.
  auto r = Play("timed", {"--until-scene", "player-menu"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("1.000 I Loaded scene 'player-menu' (build index 1)")) << r.out;
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(PlayerRunTest, UntilTheFirstSceneStopsAtOnce) {
  auto r = Play("basic", {"--until-scene", "player-start"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The scene is already active once it has loaded, so no frame runs at all. The quit message at
  // 0.000 shows that the app is still shut down in the normal way.
  EXPECT_TRUE(r.Printed("director quits at 0.000 after 0 frames")) << r.out;
}

TEST_F(PlayerRunTest, UntilSceneTimesOutAfterSecondsOrThirty) {
  // Nothing in this run loads player-menu, so --seconds acts as the time allowed for reaching the
  // scene, and running out of it gives 1 instead of the usual 0.
  auto r = Play("basic", {"--until-scene", "player-menu", "--seconds", "1.5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "kivra: scene 'player-menu' was not the active scene within 1.5 s (the active scene is 'player-start')\n");
  EXPECT_TRUE(r.Printed("director quits at 1.500")) << r.out;

  // Without --seconds the wait for a scene lasts 30 seconds, not the 5 of a plain run.
  auto d = Play("basic", {"--until-scene", "player-menu"});
  EXPECT_EQ(d.code, 1);
  EXPECT_NE(d.err.find("within 30 s"), std::string::npos) << d.err;
  EXPECT_TRUE(d.Printed("director quits at 30.000")) << d.out;
}

TEST_F(PlayerRunTest, ScriptDecidesHowLongTheRunIs) {
  auto r = Play("basic", {"--script", Write("s.kvs", "wait 1\nscene\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  // The line breaks on both sides make this match a whole printed line. A log line could not
  // match, since it starts with its time.
  EXPECT_TRUE(r.Printed("\nscene player-start (build index 0)\n")) << r.out;
  // The script takes 1 second, and the run ends with it instead of going on to the default 5.
  EXPECT_TRUE(r.Printed("director quits at 1.000")) << r.out;
}

TEST_F(PlayerRunTest, SecondsCapsAScript) {
  std::string script = Write("long.kvs", "wait 1\nwait 3\n");
  auto r = Play("basic", {"--script", script, "--seconds", "2"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, script + ":2: wait: the run reached its time limit of 2 s before the script ended\n");
  EXPECT_TRUE(r.Printed("director quits at 2.000")) << r.out;

  // A limit of exactly 4 seconds is enough: reaching the limit just as the script ends is not a
  // failure.
  auto fits = Play("basic", {"--script", script, "--seconds", "4"});
  EXPECT_EQ(fits.code, 0) << fits.err;
  EXPECT_TRUE(fits.Printed("director quits at 4.000")) << fits.out;
}

TEST_F(PlayerRunTest, ScriptAndUntilSceneStopAtTheScene) {
  // The first line asks for the scene itself, so the stop condition is met during the wait and the
  // last line must not print anything.
  std::string script = Write("go.kvs", "call Director PlayerTestDirector.Load player-menu\nwait 5\nscene\n");
  auto r = Play("basic", {"--script", script, "--until-scene", "player-menu"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Log lines also contain the word scene, but only output of the scene command has it at the
  // start of a line, hence the line break in the search text.
  EXPECT_FALSE(r.Printed("\nscene ")) << "the run stopped before the script's last line";
}

TEST_F(PlayerRunTest, AfterTheScriptTheRunStillWaitsForTheScene) {
  // The script is over after one frame, about 0.017 seconds, while the fixture changes scene at
  // 1.000. The player has to keep running frames in between.
  auto reached = Play("timed", {"--script", Write("a.kvs", "frames 1\n"), "--until-scene", "player-menu"});
  EXPECT_EQ(reached.code, 0) << reached.err;
  EXPECT_TRUE(reached.Printed("1.000 I Loaded scene 'player-menu'")) << reached.out;

  // The basic fixture does not change scene by itself, so here the time runs out after the script
  // has ended without a fault.
  auto missed =
      Play("basic", {"--script", Write("b.kvs", "frames 1\n"), "--until-scene", "player-menu", "--seconds", "1"});
  EXPECT_EQ(missed.code, 1);
  EXPECT_NE(missed.err.find("kivra: scene 'player-menu' was not the active scene within 1 s"), std::string::npos)
      << missed.err;
}

TEST_F(PlayerRunTest, QuitInAScriptEndsWithZero) {
  // The last line would fail if it ran, because no scene called nowhere is active. An exit code of
  // 0 therefore proves that quit ends the script on the spot.
  auto r = Play("basic", {"--script", Write("q.kvs", "wait 0.5\nquit\nexpect-scene nowhere\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("director quits at 0.500")) << r.out;
}

TEST_F(PlayerRunTest, AFailedExpectationExitsOneNamingTheLine) {
  std::string script = Write("f.kvs", "# check\nframes 1\nexpect-scene player-menu\nquit\n");
  auto r = Play("basic", {"--script", script});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, script + ":3: expect-scene: expected 'player-menu' but the active scene is 'player-start'\n");
  // One frame at 60 a second lasts 0.01667 seconds, which is printed as 0.017.
  EXPECT_TRUE(r.Printed("director quits at 0.017")) << "the app still shuts down: " << r.out;
}

TEST_F(PlayerRunTest, ABadScriptLineExitsOneBeforeAnythingRuns) {
  // The first line is valid, but the whole script is parsed before the app starts. That is why the
  // output stays empty, without even the line about the first scene.
  std::string script = Write("bad.kvs", "wait 1\nclik Ok\n");
  auto r = Play("basic", {"--script", script});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, script + ":2: unknown command 'clik'\n");
  EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(PlayerRunTest, AFirstSceneThatCannotLoadExitsOne) {
  // This failure is reported twice: the engine's own error line goes to the output, and the
  // player's summary goes to the error stream. The code is 1, not 2, because the command line
  // itself was usable.
  auto r = Play("broken", {"--seconds", "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.Printed(" E Scene 'player-broken' failed to load")) << r.out;
  EXPECT_EQ(r.err, "kivra: the first scene could not be loaded\n");
}

TEST_F(PlayerRunTest, UnusableFilesAreUsageErrors) {
  // The three files are wrong in different ways: JSON that breaks off, valid JSON that is not an
  // object, and a plain file offered as a folder.
  std::string notJson = Write("bad.json", "{\"sensors\": ");
  std::string array = Write("array.json", "[1, 2]");
  std::string file = Write("plain.txt", "x");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--script", (dir / "missing.kvs").string()},
       "kivra: cannot read the script '" + (dir / "missing.kvs").string() + "'"},
      {{"--script", dir.path().string()}, "kivra: cannot read the script '" + dir.path().string() + "'"},
      {{"--services", (dir / "missing.json").string()},
       "kivra: services file '" + (dir / "missing.json").string() + "' cannot be read"},
      {{"--services", notJson}, "kivra: services file '" + notJson + "' is not valid JSON"},
      {{"--services", array}, "kivra: services file '" + array + "' must hold a JSON object"},
      {{"--assets", (dir / "nowhere").string()},
       "kivra: the assets folder '" + (dir / "nowhere").string() + "' does not exist"},
      {{"--data", file}, "kivra: cannot use the data folder '" + file + "'"},
  };
  for (const auto& c : cases) {
    // The empty fixture name keeps Play from adding --assets, which one of the cases passes
    // itself.
    auto r = Play("", c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    // Only the start of the message is compared, so whatever text follows it is left open.
    EXPECT_TRUE(r.err.starts_with(c.message)) << "wanted '" << c.message << "' in: " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// The message gives the full dotted path of the wrong key, such as sensors.gyroscope.present, so
// that it can be found in a nested file.
TEST_F(PlayerRunTest, BadSensorSectionsAreUsageErrorsNamingTheKey) {
  struct Case {
    std::string json;
    std::string message;
  } cases[] = {
      {R"({"sensors": 5})", "sensors must be an object"},
      {R"({"sensors": {"lidar": true}})", "sensors has an unknown key 'lidar'"},
      {R"({"sensors": {"gyroscope": {"attitude": [0, 0, 1]}}})",
       "sensors.gyroscope.attitude must be 4 numbers [x, y, z, w]"},
      {R"({"sensors": {"gyroscope": {"present": "yes"}}})", "sensors.gyroscope.present must be true or false"},
      {R"({"sensors": {"gyroscope": {"rotationRate": [0, "a", 0]}}})",
       "sensors.gyroscope.rotationRate must be 3 numbers"},
      {R"({"sensors": {"gyroscope": {"tilt": 1}}})", "sensors.gyroscope has an unknown key 'tilt'"},
      {R"({"sensors": {"gyroscope": 1}})", "sensors.gyroscope must be true, false or an object"},
      {R"({"sensors": {"accelerometer": [0, 1]}})", "sensors.accelerometer must be 3 numbers [x, y, z]"},
      {R"({"sensors": {"accelerometer": {"acceleration": 1}}})",
       "sensors.accelerometer.acceleration must be 3 numbers"},
      {R"({"sensors": {"compass": "north"}})", "sensors.compass must be a heading in degrees or an object"},
      {R"({"sensors": {"compass": {"heading": true}}})", "sensors.compass.heading must be a heading in degrees"},
  };
  for (const auto& c : cases) {
    // The same file is overwritten on each pass, and the player reads it anew because each Play is
    // a complete run.
    std::string file = Write("services.json", c.json);
    auto r = Play("basic", {"--services", file});
    EXPECT_EQ(r.code, 2) << c.json;
    EXPECT_TRUE(r.err.starts_with("kivra: services file '" + file + "': " + c.message)) << r.err;
  }
}

TEST_F(PlayerRunTest, LaunchRecordServicesAndSensorsReachTheApp) {
  // The values differ from the defaults checked in the next test, so a setting that got lost on
  // the way would show. The heading of 450 degrees wraps round to 90, while the attitude is passed
  // on as written, without being scaled to unit length.
  std::string services = Write("services.json", R"({
    "sensors": {"gyroscope": {"present": true, "enabled": true, "attitude": [0, 0.5, 0, 0.5], "rotationRate": [1, 2, 3]},
                "accelerometer": [0, -0.5, 0.25], "compass": 450},
    "extra": {"answer": 42}})");
  // A limit of 0 seconds is enough here, since the script only makes a call and runs no frames.
  // For the same reason --realtime does not slow the test down.
  auto r = Play("basic", {"--services", services, "--profile", "staging", "--fps", "30", "--realtime", "--seconds", "0",
                          "--script", Write("r.kvs", "call Director PlayerTestReporter.Report\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("launch profile='staging' fps=30 realtime=true services='" + services + "' data='" +
                        (dir / "data").string() + "'"))
      << r.out;
  EXPECT_TRUE(r.Printed("sensors gyro=1 enabled=1 attitude=(0,0.5,0,0.5) rate=(1,2,3) accel=(0,-0.5,0.25) compass=90"))
      << r.out;
  EXPECT_TRUE(r.Printed(R"(services extra={"answer":42})")) << r.out;
}

TEST_F(PlayerRunTest, WithoutAServicesFileSectionsAreEmptyAndSensorsDefault) {
  // With no services file the gyroscope is present but switched off, its attitude is the identity
  // (0,0,0,1), and the accelerometer reads one unit downwards on y.
  auto r = Play("basic", {"--seconds", "0", "--script", Write("r.kvs", "call Director PlayerTestReporter.Report\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("launch profile='' fps=60 realtime=false services=''")) << r.out;
  EXPECT_TRUE(r.Printed("sensors gyro=1 enabled=0 attitude=(0,0,0,1) rate=(0,0,0) accel=(0,-1,0) compass=0")) << r.out;
  EXPECT_TRUE(r.Printed("services extra={}")) << r.out;
}

TEST_F(PlayerRunTest, AGyroscopeCanBeAbsent) {
  // A plain false is the short form for a missing gyroscope, in place of an object with present
  // set to false.
  std::string services = Write("services.json", R"({"sensors": {"gyroscope": false}})");
  auto r =
      Play("basic", {"--services", services, "--script", Write("r.kvs", "call Director PlayerTestReporter.Report\n")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.Printed("sensors gyro=0 enabled=0")) << r.out;
}

TEST_F(PlayerRunTest, UsageErrorsExitTwoBeforeTheAppStarts) {
  // 0 lies just below the allowed range of 1 to 1000. The empty output shows that the value is
  // refused before a scene loads.
  auto r = Play("basic", {"--fps", "0"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.out.empty());
  EXPECT_NE(r.err.find("--fps must be a whole number from 1 to 1000"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kivra::test
