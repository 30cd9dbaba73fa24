/*
 * Turns the command line into one options struct, or into an exit code and a message to print.
 * Option values pass through three stages: the parser fills the struct and a few locals, the
 * locals are copied over only if their option was typed, and implied settings are added. Only then
 * are combinations that contradict each other refused, so those checks also see what was implied.
 * The data folder is resolved last, from the environment if none was named.
 */
#include "app/app_options.h"

#include <charconv>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace kh {
namespace {

// A whole number from lo to hi; anything else is named as it was typed ("many", "2.5", "0").
CLI::Validator WholeNumber(long lo, long hi) {
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        long value = 0;
        const char* end = text.data() + text.size();
        // On overflow from_chars still steps past all the digits and leaves value at 0, so stop
        // equals end and the error code alone tells "99999999999999999999" from a real 0.
        auto [stop, error] = std::from_chars(text.data(), end, value);
        // "2.5" parses as 2 but stops at the dot, so stop != end rejects it. Leading spaces and a
        // plus sign fail too, as from_chars accepts neither.
        if (text.empty() || error == std::errc::invalid_argument || stop != end)
          return "'" + text + "' is not a whole number (" + range + ")";
        if (error == std::errc::result_out_of_range || value < lo || value > hi)
          return text + " is out of range (" + range + ")";
        // An empty string tells CLI11 that the value passed.
        return "";
      },
      "INT in [" + std::to_string(lo) + " - " + std::to_string(hi) + "]");
}

}  // namespace

std::string AppOptions::DefaultDataDir() {
  // A variable that is set but empty counts as unset, otherwise the folder would become "/keyhole"
  // at the file system's root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/keyhole";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/keyhole";
  return "";
}

AppOptions::Parsed AppOptions::Parse(int argc, const char* const* argv) {
  Parsed parsed;
  // The parser writes through this reference straight into the result, so an early return carries
  // whatever was filled in by then.
  AppOptions& o = parsed.options;
  CLI::App app{"Keyhole: find the hidden objects in each room of the hotel.", "keyhole"};
  app.get_formatter()->column_width(34);
  // These locals receive numbers whose options are optionals in the struct; the zeros never reach
  // it unless typed.
  long frames = 0;
  int level = 0;
  std::uint64_t seed = 0;

  app.add_option("--data-dir", o.dataDir, "Folder of the save store (keyhole.db) and analytics log (analytics.jsonl); default $XDG_DATA_HOME/keyhole or ~/.local/share/keyhole");
  app.add_flag("--headless", o.headless, "No window: a fixed 1/60 s step, input only from --script or --autoplay");
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")->check(WholeNumber(1, 1000000000));
  auto* levelOpt = app.add_option("--level", level, "Play level N instead of the saved level (on every load)")->check(WholeNumber(1, 1000000));
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random numbers");
  app.add_option("--script", o.script, "Automation script to play ('-' reads standard input)");
  app.add_option("--report", o.report, "Write the JSON state report here when the run stops ('-' is standard output)");
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "Let the bot play: it reads the clue list, pans, zooms and taps");
  // Given without --autoplay, this is a parse error and ends with exit code 2.
  app.add_option("--autoplay-levels", o.autoplayLevels, "Levels the bot wins before the run stops (when --frames is not given)")
      ->check(WholeNumber(1, 100000))
      ->needs(autoplay);
  app.add_flag("--dev-keys", o.devKeys,
               "Enable the developer keys R (retry), C (win), F (fail) and F3 (frame-rate readout)");
  app.add_flag("--fps", o.fps, "Show the frame-rate readout from the start");
  app.add_flag("--check-content", o.checkContent, "Check every shipped level and UI file, print what is wrong, and exit");
  app.add_option("--catalogue", o.catalogue, "Play (or with --check-content, check) the rooms of this catalogue file instead of the shipped ones");
  app.add_flag("--bench", o.bench, "Measure start-up, level loads, frame times and memory on every level; print them and exit");
  auto* renderAudio = app.add_option("--render-audio", o.renderAudio, "Play a headless bot run of level 1 with sound on, write what a player would hear to FILE.wav and print its levels");
  app.add_option("--render-audio-picture", o.renderAudioPicture, "With --render-audio: also draw the recording's waveform and loudness over time to FILE.png")
      ->needs(renderAudio);
  app.add_option("--record", o.record, "Write what makes this run repeatable (seed, version, level, store values, every input event and frame time) to FILE");
  app.add_option("--replay", o.replay, "Play a recording back (in a window, or with --headless without one) and end in the state it ended in");
  app.add_flag("--demo", o.demo, "Show the rendering demo scene instead of the game");
  app.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots (script screenshots with a relative name, and the bot's)");
  app.add_flag("--verbose", o.verbose, "Print the game's information lines too (as KEYHOLE_LOG=debug does); by default only warnings and errors");
  auto* widthOpt = app.add_option("--width", o.width, "Window width in pixels")->check(WholeNumber(64, 8192));
  auto* heightOpt = app.add_option("--height", o.height, "Window height in pixels")->check(WholeNumber(64, 8192));

  try {
    // CallForHelp derives from ParseError, so its handler has to come first or --help would be
    // reported as an error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.exitCode = 0;
    parsed.message = app.help();
    return parsed;
  } catch (const CLI::ParseError& e) {
    parsed.exitCode = 2;
    parsed.message = std::string("keyhole: ") + e.what() + "\nRun 'keyhole --help' for the options.";
    return parsed;
  }
  if (framesOpt->count()) o.frames = frames;
  if (levelOpt->count()) o.level = level;
  // A typed --seed 0 is kept as a chosen seed, distinct from no seed at all.
  if (seedOpt->count()) o.seed = seed;
  o.sizeGiven = widthOpt->count() || heightOpt->count();
  // Must be read before the default is filled in below, after which dataDir is no longer empty.
  o.dataDirGiven = !o.dataDir.empty();
  if (!o.renderAudio.empty()) {
    // A fixed run: the same level, seed and steps every time, so two recordings can be compared.
    o.headless = true;
    // A script takes the bot's place here; turning on both would trip the --autoplay and --script
    // check below.
    if (o.script.empty()) o.autoplay = true;
    if (!o.level) o.level = 1;
    if (!o.seed) o.seed = 1;
  }

  auto usage = [&](const std::string& text) {
    parsed.exitCode = 2;
    parsed.message = "keyhole: " + text + "\nRun 'keyhole --help' for the options.";
    return parsed;
  };
  // Frames, a script, the bot, a content check or a replay each satisfy this. --render-audio
  // passes too, having just ensured a script or the bot.
  if (o.headless && !o.frames && o.script.empty() && !o.autoplay && !o.checkContent && o.replay.empty())
    return usage("--headless has no window to close: give --frames, --script or --autoplay to say when the run ends");
  if (o.autoplay && !o.script.empty()) return usage("--autoplay and --script both want the controls; choose one");
  if (!o.replay.empty() && (o.autoplay || !o.script.empty() || !o.record.empty() || !o.renderAudio.empty()))
    return usage("--replay plays the recorded input: it takes no --autoplay, --script, --record or --render-audio");
  if (!o.catalogue.empty() && (!o.record.empty() || !o.replay.empty()))
    return usage("--record and --replay play the shipped rooms; they take no --catalogue");
  // Counts what was typed rather than testing the optionals, which can also hold implied values.
  if (!o.replay.empty() && (levelOpt->count() || seedOpt->count()))
    return usage("--replay takes the level and the seed from the recording");
  // Left until here so that --help and usage errors work without HOME. With HOME=/home/u and no
  // XDG_DATA_HOME the result is /home/u/.local/share/keyhole.
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (o.dataDir.empty()) return usage("no data folder: set HOME or XDG_DATA_HOME, or give --data-dir");
  return parsed;
}

}  // namespace kh
