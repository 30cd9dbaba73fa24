/*
 * Turns each write, deletion and flush of a key-value store into one line of text on a descriptor,
 * and reads such lines back. Install hangs callbacks on the store that encode the event and write
 * it at once. Keys and strings travel as hex, so a space or newline inside them cannot break the
 * line format.
 */
#include "app/diagnostics/store_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kh {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type keeps bytes above 127 from giving a negative index.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::optional<std::string> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char c = text[j];
      // Only the lower-case digits that Hex writes are accepted; "6B" is refused.
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    out += char(v);
  }
  return out;
}

void WriteAll(int fd, const std::string& line) {
  const char* p = line.data();
  size_t left = line.size();
  while (left) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the watcher went away: tracing is best effort
    p += n;
    left -= size_t(n);
  }
}

}  // namespace

std::string StoreTrace::Encode(const std::string& key, const StoreValue* value) {
  if (!value) return "D " + Hex(key) + "\n";
  std::string line = "W " + Hex(key);
  if (auto* i = std::get_if<std::int32_t>(value)) {
    line += " i " + std::to_string(*i);
  } else if (auto* f = std::get_if<float>(value)) {
    // The bits are copied, not the value converted, so the float comes back exactly: 1.0f is
    // written as 1065353216.
    std::uint32_t bits;
    std::memcpy(&bits, f, sizeof bits);
    line += " f " + std::to_string(bits);
  } else {
    line += " s " + Hex(std::get<std::string>(*value));
  }
  return line + "\n";
}

// Expects the line without the newline that Encode adds; with it, even "S" is refused.
std::optional<StoreTrace::Event> StoreTrace::Decode(const std::string& line) {
  Event e;
  if (line == "S" || line == "F") {
    e.kind = line[0];
    return e;
  }
  if (line.size() < 2 || line[1] != ' ' || (line[0] != 'W' && line[0] != 'D')) return std::nullopt;
  e.kind = line[0];
  size_t keyEnd = line.find(' ', 2);
  auto key = Unhex(line.substr(2, keyEnd == std::string::npos ? std::string::npos : keyEnd - 2));
  if (!key) return std::nullopt;
  e.key = *key;
  if (e.kind == 'D') return keyEnd == std::string::npos ? std::optional<Event>(e) : std::nullopt;
  // In "W 6b i 5" keyEnd is 4, the type is at 5, a space at 6 and the value starts at 7. An empty
  // string value leaves nothing after that space and still passes.
  if (keyEnd == std::string::npos || keyEnd + 3 > line.size() || line[keyEnd + 2] != ' ') return std::nullopt;
  char type = line[keyEnd + 1];
  std::string rest = line.substr(keyEnd + 3);
  if (type == 's') {
    auto bytes = Unhex(rest);
    if (!bytes) return std::nullopt;
    e.value = *bytes;
    return e;
  }
  char* end = nullptr;
  // Read as long long because float bits can exceed a signed 32-bit integer: -1.0f is 3212836864.
  long long n = std::strtoll(rest.c_str(), &end, 10);
  if (rest.empty() || *end) return std::nullopt;
  if (type == 'i') {
    e.value = std::int32_t(n);
  } else if (type == 'f') {
    std::uint32_t bits = std::uint32_t(n);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    e.value = f;
  } else {
    return std::nullopt;
  }
  return e;
}

void StoreTrace::Install(KeyValueStore& store, int fd) {
  // The descriptor is captured by value and not closed here, so it must stay open while the store
  // is in use.
  store.onWrite = [fd](const std::string& key, const StoreValue* value) { WriteAll(fd, Encode(key, value)); };
  store.onFlushStarting = [fd] { WriteAll(fd, "S\n"); };
  store.onFlushed = [fd] { WriteAll(fd, "F\n"); };
}

bool StoreTrace::InstallFromEnvironment(KeyValueStore& store) {
  const char* text = std::getenv("KEYHOLE_STORE_TRACE_FD");
  if (!text || !*text) return false;
  char* end = nullptr;
  long fd = std::strtol(text, &end, 10);
  // The upper bound is tested before the cast to int, and F_GETFD fails for a descriptor that is
  // not open.
  if (*end || fd < 0 || fd > 1 << 20 || ::fcntl(int(fd), F_GETFD) < 0) return false;
  Install(store, int(fd));
  return true;
}

}  // namespace kh
