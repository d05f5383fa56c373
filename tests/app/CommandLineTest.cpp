// The player's command line: what each option sets and which values are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "player/CommandLine.h"

namespace kivra::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The value is copied into a string because the pointer from getenv may not survive the change
    // made next.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which differs from setting it to an empty text.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty old_ means the variable was not set before, so it is removed again.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct Parsed {
  CommandLine::Result result;
  std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
  std::ostringstream out, err;
  // Parse has to run before the streams are read, so the texts start empty and are filled in
  // below.
  Parsed p{CommandLine::Parse(args, out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
  // Without --data the folder comes from the environment, so it is fixed here to keep the result
  // the same on every machine.
  ScopedEnv xdg("XDG_DATA_HOME", "/var/tmp/xdg");
  auto p = Parse({});
  ASSERT_TRUE(p.result.options) << p.err;
  const PlayerOptions& o = *p.result.options;
  EXPECT_EQ(o.dataDir, std::filesystem::path("/var/tmp/xdg/kivra"));
  EXPECT_EQ(o.fps, 60);
  EXPECT_FALSE(o.realtime);
  EXPECT_TRUE(o.profile.empty());
  EXPECT_FALSE(o.seconds);
  EXPECT_FALSE(o.untilScene);
  EXPECT_FALSE(o.scriptFile);
  EXPECT_FALSE(o.servicesFile);
  EXPECT_FALSE(o.assetsDir);
}

TEST(CommandLineTest, EveryOptionIsRead) {
  // Here each value is an argument of its own, and --realtime takes none; the next test covers the
  // form with an equals sign.
  auto p = Parse({"--data", "/tmp/d", "--profile", "staging", "--services", "svc.json", "--fps", "30", "--realtime",
                  "--seconds", "2.5", "--until-scene", "menu", "--script", "s.kvs", "--assets", "fixtures"});
  ASSERT_TRUE(p.result.options) << p.err;
  const PlayerOptions& o = *p.result.options;
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.profile, "staging");
  EXPECT_EQ(o.servicesFile, std::filesystem::path("svc.json"));
  EXPECT_EQ(o.fps, 30);
  EXPECT_TRUE(o.realtime);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.untilScene, "menu");
  EXPECT_EQ(o.scriptFile, std::filesystem::path("s.kvs"));
  EXPECT_EQ(o.assetsDir, std::filesystem::path("fixtures"));
}

TEST(CommandLineTest, EqualsFormAndFpsLimitsAreAccepted) {
  // These are the two ends of the allowed range; their neighbours 0 and 1001 are refused in the
  // usage-error test.
  for (const char* fps : {"1", "1000"}) {
    auto p = Parse({"--data=/tmp/d", std::string("--fps=") + fps, "--seconds=0"});
    ASSERT_TRUE(p.result.options) << fps << ": " << p.err;
    EXPECT_EQ(p.result.options->fps, std::atoi(fps));
    EXPECT_EQ(p.result.options->seconds, 0.0);
  }
}

// Each case carries a part of the message it must cause, so a refusal for some other reason still
// fails the test.
TEST(CommandLineTest, UsageErrorsExitTwoWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--fps"}, "--fps"},
      {{"--fps", "0"}, "--fps must be a whole number from 1 to 1000, not '0'"},
      {{"--fps", "1001"}, "--fps must be a whole number from 1 to 1000, not '1001'"},
      {{"--fps", "29.97"}, "not '29.97'"},
      {{"--fps", "fast"}, "not 'fast'"},
      {{"--seconds", "-1"}, "--seconds must be a number of seconds, 0 or more, not '-1'"},
      {{"--seconds", "inf"}, "not 'inf'"},
      {{"--seconds", "ten"}, "not 'ten'"},
      {{"--data", ""}, "--data needs a non-empty value"},
      {{"--profile", ""}, "--profile needs a non-empty name"},
      {{"--until-scene", ""}, "--until-scene needs a scene name"},
      {{"--script", ""}, "--script needs a non-empty value"},
      {{"--fps", "30", "--fps", "60"}, "--fps"},
      {{"--data", "/a", "--data", "/b"}, "--data"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // A case without --data gets a folder, so the outcome does not depend on the environment.
    // Cases that have one are left alone, since a second --data is itself an error and would hide
    // the one under test.
    if (std::find(args.begin(), args.end(), "--data") == args.end()) args.insert(args.begin(), {"--data", "/tmp/d"});
    auto p = Parse(args);
    EXPECT_FALSE(p.result.options) << c.message;
    EXPECT_EQ(p.result.exitCode, 2) << c.message;
    EXPECT_NE(p.err.find("kivra: "), std::string::npos) << p.err;
    EXPECT_NE(p.err.find(c.message), std::string::npos) << "wanted '" << c.message << "' in: " << p.err;
  }
}

// Help returns no options but exit code 0, so missing options alone do not mean failure; the exit
// code tells the two apart.
TEST(CommandLineTest, HelpListsTheOptionsAndExitsZero) {
  auto p = Parse({"--help"});
  EXPECT_FALSE(p.result.options);
  EXPECT_EQ(p.result.exitCode, 0);
  // A new option must be added to this list by hand to be checked here.
  for (const char* option : {"--data", "--profile", "--services", "--fps", "--realtime", "--seconds", "--until-scene",
                             "--script", "--assets"})
    EXPECT_NE(p.out.find(option), std::string::npos) << option;
  // The help text goes to the normal output and leaves the error stream empty.
  EXPECT_TRUE(p.err.empty());
}

// Each block puts the environment back at its closing brace, so the four situations do not mix.
// Together they give the order: an absolute XDG_DATA_HOME, then .local/share under HOME, then no
// folder at all.
TEST(CommandLineTest, DefaultDataFolderFollowsTheUsersDataHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    // Both variables are set here, which shows that XDG_DATA_HOME wins over HOME.
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(CommandLine::DefaultDataDir(), std::filesystem::path("/srv/data/kivra"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(CommandLine::DefaultDataDir(), std::filesystem::path("/home/ada/.local/share/kivra"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(CommandLine::DefaultDataDir(), std::filesystem::path("/home/ada/.local/share/kivra"))
        << "a relative data home is ignored";
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_FALSE(CommandLine::DefaultDataDir());
    // With no default folder to fall back on, an empty command line becomes a usage error that
    // tells the user which option to give.
    auto p = Parse({});
    EXPECT_EQ(p.result.exitCode, 2);
    EXPECT_NE(p.err.find("give --data DIR"), std::string::npos) << p.err;
  }
}

}  // namespace
}  // namespace kivra::test
