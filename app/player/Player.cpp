/*
 * Turns command-line arguments into one run of the app and a process exit code. RunPlayer parses
 * the arguments and builds a Player; Run has Prepare check the input files, then starts the
 * engine, fills in its settings and loads the first scene, and Drive runs the frames for a time,
 * until a scene, or by script. Prepare must come first, because the later steps use what it leaves
 * in services_, sensors_ and script_. Failures are written to err_ and travel back up as return
 * codes.
 */
#include "player/Player.h"

#include <exception>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/LaunchOptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransport.h"
#include "engine/xr/XRSettings.h"
#include "player/ArgumentNumber.h"
#include "player/CommandLine.h"
#include "player/Console.h"
#include "player/FrameDriver.h"
#include "player/ScriptParser.h"
#include "player/ScriptRunner.h"
#include "services/ServicesConfig.h"
#include "services/backend/BackendOptions.h"

namespace kivra {

namespace {

// Length of a run that has neither a script nor a scene to wait for, when no seconds are given.
constexpr double kDefaultSeconds = 5.0;
// Time allowed for reaching untilScene, with or without a script, when no seconds are given.
constexpr double kDefaultSceneTimeout = 30.0;

}  // namespace

// The streams are kept as references, so both must outlive the player.
Player::Player(PlayerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

// Returns the exit code along with printing, so a caller can end with `return Usage(...)`.
int Player::Usage(const std::string& message) {
  err_ << "kivra: " << message << "\n";
  return 2;
}

// Returns nothing when the run may go on. The script's text is read before the data folder is
// created, so an unreadable script leaves no new folder behind.
std::optional<int> Player::Prepare() {
  std::error_code ec;
  if (options_.assetsDir && !std::filesystem::is_directory(*options_.assetsDir, ec))
    return Usage("the assets folder '" + options_.assetsDir->string() + "' does not exist");

  if (options_.servicesFile) {
    std::string error;
    if (!services::ServicesConfig::ReadFile(*options_.servicesFile, services_, error)) return Usage(error);
    if (services_.contains("sensors") && !sensors_.Read(services_["sensors"], error))
      return Usage("services file '" + options_.servicesFile->string() + "': " + error);
  }

  std::string scriptText;
  if (options_.scriptFile && !ScriptParser::ReadFile(*options_.scriptFile, scriptText))
    return Usage("cannot read the script '" + options_.scriptFile->string() + "'");

  // The result is judged by the is_directory test below, not by ec, so a folder that already
  // exists is fine. The test has its own error variable so that ec still holds the reason for the
  // message.
  std::filesystem::create_directories(options_.dataDir, ec);
  std::error_code statError;
  if (!std::filesystem::is_directory(options_.dataDir, statError)) {
    return Usage("cannot use the data folder '" + options_.dataDir.string() + "'" +
                 (ec ? ": " + ec.message() : std::string()));
  }

  // A bad line is a script failure rather than a usage error, and is found before any frame.
  if (options_.scriptFile) {
    auto parsed = ScriptParser::Parse(scriptText, options_.scriptFile->string());
    if (!parsed.ok) {
      err_ << parsed.error << "\n";
      return 1;
    }
    script_ = std::move(parsed.script);
  }
  return std::nullopt;
}

int Player::Run() {
  if (auto code = Prepare()) return *code;

  Console console(out_);
  engine::EngineOptions eo;
  eo.dataDir = options_.dataDir;
  // The 1.0 keeps the division in floating point: 60 fps gives about 0.0167 s a frame.
  eo.frameDuration = 1.0 / options_.fps;
  eo.realtime = options_.realtime;
  if (options_.realtime)
    // Idle on the network until the next frame is due, so replies are taken as they come.
    eo.idleUntil = [](std::chrono::steady_clock::time_point due) {
      engine::WebTransport::Current().WaitForActivity(due);
    };
  if (options_.assetsDir) eo.assetOverlays.push_back(*options_.assetsDir);

  // Declared outside the block because the block's end destroys the engine; the Flush after it
  // then also covers anything printed to the console during teardown.
  int code = 0;
  {
    engine::Engine engine(eo);
    // The launch, services, sensor, backend and XR settings are all in place before
    // LoadFirstScene, so the first scene starts with them.
    auto& launch = engine.Static<engine::LaunchOptions>();
    launch.profile = options_.profile;
    launch.servicesFile = options_.servicesFile.value_or(std::filesystem::path());
    launch.dataDir = options_.dataDir;
    launch.fps = options_.fps;
    launch.realtime = options_.realtime;
    services::ServicesConfig::Install(services_, options_.servicesFile.value_or(std::filesystem::path()));
    sensors_.Apply();
    auto& backend = engine.Static<services::backend::BackendOptions>();
    if (services_.contains("backend")) {
      std::string error;
      if (!backend.Apply(services_["backend"], error)) {
        console.Flush();
        // servicesFile can be dereferenced here: services_ starts as an empty object, so it has a
        // "backend" entry only after a file was read.
        err_ << "kivra: services file '" << options_.servicesFile->string() << "': backend: " << error << "\n";
        return 2;
      }
    }
    if (options_.backendStore) backend.storePath = *options_.backendStore;  // the command line wins
    if (services_.contains("xr")) engine::XRSettings::Configure(services_["xr"]);

    if (!engine.LoadFirstScene()) {
      console.Flush();
      err_ << "kivra: the first scene could not be loaded\n";
      code = 1;
    } else {
      code = Drive(engine, console);
    }
  }
  console.Flush();
  return code;
}

// Picks one of three runs: a plain timed one, a wait for a scene, or a script that may be followed
// by such a wait.
int Player::Drive(engine::Engine& engine, Console& console) {
  FrameDriver frames(engine);
  if (options_.untilScene) frames.SetStopScene(*options_.untilScene);

  // Call it only when untilScene is set, since it dereferences it. It prints the scene that is
  // active instead and returns exit code 1.
  auto sceneTimeout = [&]() {
    console.Flush();
    engine::Scene* active = engine.scenes().GetActiveScene();
    err_ << "kivra: scene '" << *options_.untilScene << "' was not the active scene within "
         << ArgumentNumber::Format(frames.limit().value_or(0.0)) << " s ("
         << (active ? "the active scene is '" + active->name() + "'" : std::string("there is no active scene"))
         << ")\n";
    return 1;
  };

  // With no script and no scene to reach, the run counts as done however it stopped, so the stop
  // reason is ignored.
  if (!script_) {
    if (!options_.untilScene) {
      frames.RunSeconds(options_.seconds.value_or(kDefaultSeconds));
      return 0;
    }
    frames.SetLimit(options_.seconds.value_or(kDefaultSceneTimeout));
    auto stop = frames.RunSeconds(*frames.limit());
    // Using up the time without reaching the scene is a failure, while the app quitting counts as
    // success.
    return stop == FrameDriver::Stop::Scene || stop == FrameDriver::Stop::Quit ? 0 : sceneTimeout();
  }

  // For a script, the seconds are an upper limit and not a length. With neither seconds nor
  // untilScene, no limit is set here.
  if (options_.seconds)
    frames.SetLimit(*options_.seconds);
  else if (options_.untilScene)
    frames.SetLimit(kDefaultSceneTimeout);

  ScriptRunner runner(engine, frames, console);
  auto outcome = runner.Run(*script_);
  switch (outcome.kind) {
    case ScriptRunner::Outcome::Kind::Failed:
      console.Flush();
      err_ << outcome.message << "\n";
      return 1;
    // Either way the run is over, so the wait for untilScene below is skipped.
    case ScriptRunner::Outcome::Kind::Quit:
    case ScriptRunner::Outcome::Kind::Stopped: return 0;
    case ScriptRunner::Outcome::Kind::Finished: break;
  }
  // Past this line a limit is set, because untilScene alone already gives the default one. Only
  // the rest of it is left: with a limit of 30 and now() at 12, the scene has 18 s.
  if (!options_.untilScene) return 0;
  // The script is done; the run still has to reach its scene within the limit.
  auto stop = frames.RunSeconds(*frames.limit() - frames.now());
  return stop == FrameDriver::Stop::Scene || stop == FrameDriver::Stop::Quit ? 0 : sceneTimeout();
}

// When parsing gives no options, its exit code is the result and no Player is built.
int RunPlayer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    auto parsed = CommandLine::Parse(args, out, err);
    if (!parsed.options) return parsed.exitCode;
    Player player(std::move(*parsed.options), out, err);
    return player.Run();
  } catch (const std::exception& e) {
    // Nothing should get here; if something does, say so rather than abort.
    out.flush();
    err << "kivra: stopped by an unexpected error: " << e.what() << "\n";
    return 1;
  }
}

int RunPlayer(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunPlayer(args, std::cout, std::cerr);
}

}  // namespace kivra
