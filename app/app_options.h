// The command line of `keyhole`: what a run does, read once at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kh {

struct AppOptions {
  std::string dataDir;  // save store keyhole.db and analytics log analytics.jsonl
  bool headless = false;
  std::optional<long> frames;
  std::optional<int> level;  // the game controller's custom level number, on every load
  std::optional<std::uint64_t> seed;
  std::string script;  // "-" reads standard input
  std::string report;  // "-" writes standard output
  bool autoplay = false;
  int autoplayLevels = 1;  // levels the bot wins before a run without --frames stops
  bool devKeys = false;
  bool fps = false;  // the frame-rate readout from the start
  bool checkContent = false;
  std::string catalogue;  // a catalogue file to play (and check) instead of the shipped one
  bool demo = false;
  bool bench = false;  // print the speed and size figures and exit
  // Record what a player would hear to this WAV file (a headless bot run of level 1 unless told
  // otherwise), print its levels, and draw them to renderAudioPicture when that is given.
  std::string renderAudio;
  std::string renderAudioPicture;
  bool dataDirGiven = false;
  std::string record;  // write what makes this run repeatable to this file
  std::string replay;  // play a recording back instead of taking input
  bool verbose = false;  // information lines too, not only warnings and errors
  std::string screenshotDir;
  int width = 720;
  int height = 1280;
  // --width or --height was given: the window is made exactly so, even larger than the display.
  bool sizeGiven = false;
  // Nothing was asked for, on a machine with no display: play the short offscreen demo.
  bool offscreenDemo = false;

  struct Parsed;
  // Reads the command line. On --help, a bad option or a bad value, `exitCode` is set and
  // `message` holds what to print (help on standard output, errors on standard error).
  static Parsed Parse(int argc, const char* const* argv);
  // The data folder when --data-dir is not given: $XDG_DATA_HOME/keyhole, else
  // ~/.local/share/keyhole; empty when neither variable is set.
  static std::string DefaultDataDir();
};

struct AppOptions::Parsed {
  AppOptions options;
  std::optional<int> exitCode;
  std::string message;
};

}  // namespace kh
