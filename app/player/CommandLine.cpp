/*
 * Reads the player's options in two passes: CLI11 splits the arguments into raw text, then the
 * code here checks each given value and fills a PlayerOptions. Options that were not given leave
 * the defaults of PlayerOptions alone, apart from the data folder, which is looked up in the
 * environment. A failure in either pass prints one message with a hint and yields exit code 2
 * without options.
 */
#include "player/CommandLine.h"

#include <cstdlib>
#include <ostream>

#include <CLI/CLI.hpp>

#include "player/ArgumentNumber.h"

namespace kivra {

namespace {

constexpr const char* kHelpHint = "Run 'kivra --help' to see the options.";

// Thrown by the checks in Parse and caught at its end, so one place formats the message and sets
// the exit code.
struct Usage {
  std::string message;
};

// Throws Usage on an empty value, so it may only be called inside the second try block of Parse.
std::filesystem::path RequirePath(const std::string& option, const std::string& value) {
  if (value.empty()) throw Usage{option + " needs a non-empty value"};
  return std::filesystem::path(value);
}

}  // namespace

// An empty variable counts as unset. With XDG_DATA_HOME=data and HOME=/h, the relative value is
// passed over and the result is /h/.local/share/kivra. Empty when neither variable gives a folder.
std::optional<std::filesystem::path> CommandLine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "kivra";  // a relative value is ignored, as the convention says
  }
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/kivra";
  return std::nullopt;
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"Runs the Kivra app from its first scene, printing its log; a script can drive it.", "kivra"};
  // Numbers are bound as text too, so ArgumentNumber decides what is valid and messages can quote
  // what was typed. CLI11 keeps references to these variables, so they must outlive the parse
  // call.
  std::string data, profile, services, fps, seconds, untilScene, script, assets, backend;
  bool realtime = false;
  auto* dataOpt = app.add_option("--data", data, "data folder (default $XDG_DATA_HOME/kivra or ~/.local/share/kivra)")
                      ->type_name("DIR");
  auto* profileOpt = app.add_option("--profile", profile, "build profile to run with")->type_name("NAME");
  auto* servicesOpt = app.add_option("--services", services, "services file (a JSON object)")->type_name("FILE");
  auto* fpsOpt = app.add_option("--fps", fps, "frames per second of the clock, 1..1000 (default 60)")->type_name("N");
  app.add_flag("--realtime", realtime, "pace frames to the wall clock");
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "app time to run (default 5; with --until-scene 30; with a script: a cap)")
          ->type_name("S");
  auto* untilOpt = app.add_option("--until-scene", untilScene, "stop once this scene is active")->type_name("NAME");
  auto* scriptOpt = app.add_option("--script", script, "script of commands to run")->type_name("FILE");
  auto* assetsOpt = app.add_option("--assets", assets, "folder laid over the built-in assets")->type_name("DIR");
  auto* backendOpt =
      app.add_option("--backend", backend, "the local backend's store file (default: backend.db in the data folder)")
          ->type_name("FILE");

  // The pointers refer to the strings in args, which must stay unchanged until parsing is done.
  // The first element stands for the program name, which CLI11 does not treat as an option.
  std::vector<const char*> argv;
  argv.push_back("kivra");
  for (const auto& a : args) argv.push_back(a.c_str());

  Result result;
  // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help would
  // be reported as a usage error. It returns the untouched result: no options, exit code 0.
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    err << "kivra: " << e.what() << "\n" << kHelpHint << "\n";
    result.exitCode = 2;
    return result;
  }

  PlayerOptions o;
  try {
    // count() tells a given option from an omitted one, so an empty --data is an error and does
    // not fall back to the default folder.
    if (dataOpt->count()) {
      o.dataDir = RequirePath("--data", data);
    } else {
      auto fallback = DefaultDataDir();
      if (!fallback) throw Usage{"no data folder: neither XDG_DATA_HOME nor HOME is set; give --data DIR"};
      o.dataDir = *fallback;
    }
    if (profileOpt->count()) {
      if (profile.empty()) throw Usage{"--profile needs a non-empty name"};
      o.profile = profile;
    }
    if (servicesOpt->count()) o.servicesFile = RequirePath("--services", services);
    if (fpsOpt->count()) {
      auto n = ArgumentNumber::ParseInteger(fps);
      // The range is checked on the 64-bit value, before the cast to int, so 5000000000 is refused
      // and not cut down to some other rate.
      if (!n || *n < 1 || *n > 1000) throw Usage{"--fps must be a whole number from 1 to 1000, not '" + fps + "'"};
      o.fps = static_cast<int>(*n);
    }
    o.realtime = realtime;
    if (secondsOpt->count()) {
      auto s = ArgumentNumber::ParseDouble(seconds);
      // ParseDouble has already ruled out infinities and NaN, so only the sign is left to check; 0
      // is allowed.
      if (!s || *s < 0) throw Usage{"--seconds must be a number of seconds, 0 or more, not '" + seconds + "'"};
      o.seconds = *s;
    }
    if (untilOpt->count()) {
      if (untilScene.empty()) throw Usage{"--until-scene needs a scene name"};
      o.untilScene = untilScene;
    }
    if (scriptOpt->count()) o.scriptFile = RequirePath("--script", script);
    if (assetsOpt->count()) o.assetsDir = RequirePath("--assets", assets);
    if (backendOpt->count()) o.backendStore = RequirePath("--backend", backend);
  } catch (const Usage& u) {
    err << "kivra: " << u.message << "\n" << kHelpHint << "\n";
    result.exitCode = 2;
    return result;
  }
  // Set only here, so a result that holds options has passed every check above.
  result.options = std::move(o);
  return result;
}

}  // namespace kivra
