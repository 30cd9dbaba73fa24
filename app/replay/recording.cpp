/*
 * Turns a recorded run into JSON lines and back. Encode builds the text as a header line with the
 * run's settings, one line per frame, and a closing line with the frame count and a checksum. Save
 * writes that text, while Load reads a file and hands it to Parse. Parse works from the outside
 * in: closing line and checksum, then format and version, then settings, then the frames in order.
 * The first thing that does not fit ends it with a message and no recording. Encode and Parse must
 * change together, and kFormat tells one layout from another.
 */
#include "app/replay/recording.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kh {

using nlohmann::json;

namespace {
// 64-bit FNV-1a: enough to catch a cut or an edit, which is all the check is for.
std::uint64_t Checksum(const std::string& text) {
  // The start value and the multiplier are part of the file format: Parse recomputes the sum with
  // this function, so changing either makes it refuse the recordings already saved.
  std::uint64_t h = 1469598103934665603ull;
  // Read as unsigned char so that bytes from 0x80 up are not sign-extended into the high bits. The
  // multiplication wraps at 64 bits, which is well defined for unsigned values.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Sixteen digits padded with zeros, plus the terminating zero, fill the 17 bytes: 255 becomes
// 00000000000000ff.
std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Fields go by position, without names, to keep the frame lines short. EventFromJson reads the
// same eight places, so a field added or moved here has to be added or moved there too.
json EventToJson(const InputEvent& e) {
  return json::array({int(e.type), e.position.x, e.position.y, e.wheel.x, e.wheel.y, e.button,
                      e.fingerId, e.key});
}

bool EventFromJson(const json& j, InputEvent& e) {
  if (!j.is_array() || j.size() != 8) return false;
  for (const json& v : j)
    if (!v.is_number()) return false;
  int type = j[0].get<int>();
  // The range check takes MouseMove as the lowest type and Quit as the highest. The type is stored
  // as its number, so reordering the enum would change what saved events mean.
  if (type < int(InputEvent::Type::MouseMove) || type > int(InputEvent::Type::Quit)) return false;
  e.type = InputEvent::Type(type);
  e.position = {j[1].get<float>(), j[2].get<float>()};
  e.wheel = {j[3].get<float>(), j[4].get<float>()};
  e.button = j[5].get<int>();
  e.fingerId = j[6].get<int>();
  e.key = j[7].get<int>();
  return true;
}
}  // namespace

// The order here is what Parse relies on: header first, frames numbered from 0, and a closing line
// that the checksum does not cover, since it holds the checksum itself.
std::string Recording::Encode() const {
  json header = {{"keyhole", "recording"}, {"format", kFormat},   {"version", version},
                 {"seed", seed},           {"width", width},      {"height", height},
                 {"devKeys", devKeys},     {"fixedStep", fixedStep}, {"startTime", startTime}};
  header["level"] = level ? json(*level) : json(nullptr);
  json values = json::array();
  for (const auto& [key, value] : store) {
    // The name beside the key says which type the value had, so that an int comes back as an int
    // and a float as a float.
    if (auto* i = std::get_if<std::int32_t>(&value)) values.push_back({{"key", key}, {"int", *i}});
    else if (auto* f = std::get_if<float>(&value)) values.push_back({{"key", key}, {"float", *f}});
    else values.push_back({{"key", key}, {"string", std::get<std::string>(value)}});
  }
  header["store"] = values;
  std::string text = header.dump() + "\n";
  for (size_t i = 0; i < frames.size(); ++i) {
    json line = {{"f", i}, {"t", frames[i].now}};
    // Frames without input leave out "e"; Parse reads its absence as an empty list.
    if (!frames[i].events.empty()) {
      json events = json::array();
      for (const InputEvent& e : frames[i].events) events.push_back(EventToJson(e));
      line["e"] = events;
    }
    text += line.dump() + "\n";
  }
  json end = {{"end", frames.size()}, {"checksum", Hex(Checksum(text))}};
  return text + end.dump() + "\n";
}

bool Recording::Save(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary);
  std::string text = Encode();
  out << text;
  out.close();
  // Checked after close, because buffered text may reach the disk only then. A failed open leaves
  // the stream in a failed state too, so this one test covers opening, writing and closing.
  if (!out) {
    if (error) *error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

std::optional<Recording> Recording::Parse(const std::string& text, const std::string& source,
                                          const std::string& expectedVersion, std::string* error) {
  auto fail = [&](size_t line, const std::string& what) -> std::optional<Recording> {
    if (error) *error = source + (line ? ":" + std::to_string(line) : "") + ": " + what;
    return std::nullopt;
  };
  // The checksum first: whatever else a damaged file says is not to be believed.
  size_t lastStart = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
  if (text.empty() || text.back() != '\n')
    return fail(0, "not a whole recording (it does not end with its closing line: cut short?)");
  // The search began before the final newline, so it found the end of the line before the last.
  // For "H\nE\n" it finds index 1 and the closing line starts at 2. With a single line nothing is
  // found, the start is 0 and the body is empty.
  lastStart = lastStart == std::string::npos ? 0 : lastStart + 1;
  // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
  // below.
  json end = json::parse(text.substr(lastStart), nullptr, false);
  if (end.is_discarded() || !end.is_object() || !end.contains("end") || !end.contains("checksum") ||
      !end["checksum"].is_string())
    return fail(0, "not a whole recording (its closing line with the checksum is missing: cut short?)");
  std::string body = text.substr(0, lastStart);
  if (end["checksum"].get<std::string>() != Hex(Checksum(body)))
    return fail(0, "the checksum does not match: the recording was changed after it was written");

  Recording r;
  std::istringstream in(body);
  std::string lineText;
  size_t lineNo = 0;
  while (std::getline(in, lineText)) {
    ++lineNo;
    json j = json::parse(lineText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail(lineNo, "not a JSON object");
    if (lineNo == 1) {
      if (j.value("keyhole", "") != "recording") return fail(1, "not a Keyhole recording");
      if (j.value("format", 0) != kFormat)
        return fail(1, "recording format " + j.value("format", json(0)).dump() + ", this game reads format " +
                           std::to_string(kFormat));
      r.version = j.value("version", "");
      // Compared as exact text, and before the settings are read, so a recording from another
      // version is refused for that reason rather than for a setting it lacks.
      if (r.version != expectedVersion)
        return fail(1, "recorded by Keyhole " + r.version + "; this is Keyhole " + expectedVersion +
                           ", which may play the same input differently");
      // at() throws on a missing key and get() on a wrong type; both are json::exception, so one
      // handler covers all the settings.
      try {
        r.seed = j.at("seed").get<std::uint64_t>();
        r.width = j.at("width").get<int>();
        r.height = j.at("height").get<int>();
        r.devKeys = j.at("devKeys").get<bool>();
        r.fixedStep = j.at("fixedStep").get<double>();
        r.startTime = j.at("startTime").get<double>();
        if (!j.at("level").is_null()) r.level = j.at("level").get<int>();
        for (const json& v : j.at("store")) {
          std::string key = v.at("key").get<std::string>();
          // The contains test has to come first: v is const, and operator[] on a const object must
          // not be given a missing key.
          if (v.contains("int")) r.store[key] = v["int"].get<std::int32_t>();
          else if (v.contains("float")) r.store[key] = v["float"].get<float>();
          else r.store[key] = v.at("string").get<std::string>();
        }
      } catch (const json::exception& e) {
        return fail(1, std::string("a setting of the run is missing or of the wrong type (") + e.what() + ")");
      }
      continue;
    }
    // The number has to equal the count of frames read so far, so the third frame line must carry
    // 2. A gap or a repeat is refused.
    if (!j.contains("f") || !j["f"].is_number_unsigned() || j["f"].get<size_t>() != r.frames.size())
      return fail(lineNo, "frame " + std::to_string(r.frames.size()) + " expected here");
    if (!j.contains("t") || !j["t"].is_number()) return fail(lineNo, "the frame's clock reading is missing");
    RecordedFrame frame;
    frame.now = j["t"].get<double>();
    if (j.contains("e")) {
      if (!j["e"].is_array()) return fail(lineNo, "the frame's events are not a list");
      for (const json& e : j["e"]) {
        InputEvent event;
        if (!EventFromJson(e, event)) return fail(lineNo, "an input event of an unknown shape");
        frame.events.push_back(event);
      }
    }
    r.frames.push_back(std::move(frame));
  }
  if (lineNo == 0) return fail(0, "the recording is empty");
  // The closing line lies outside the checksummed body, so its count is checked separately. It is
  // the line after the last one read, hence lineNo + 1.
  if (!end["end"].is_number_unsigned() || end["end"].get<size_t>() != r.frames.size())
    return fail(lineNo + 1, "the closing line counts another number of frames");
  return r;
}

std::optional<Recording> Recording::Load(const std::string& path, const std::string& expectedVersion,
                                         std::string* error) {
  // Binary, as in Save, so no newline translation changes the bytes the checksum was taken over.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the recording " + path;
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), {});
  return Parse(text, path, expectedVersion, error);
}

}  // namespace kh
