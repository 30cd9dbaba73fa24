// A line-per-event trace of the save store, written to a file descriptor named by the environment
// variable KEYHOLE_STORE_TRACE_FD, so that a watching process (the crash tests) knows every value
// the game wrote and which of them a flush has put on disk. One write(2) per line, unbuffered, so
// a killed process has lost nothing it traced.
//
//   W <key-hex> i <decimal>      an integer written
//   W <key-hex> f <bits-hex>     a float written (its IEEE bits as a decimal integer, exact)
//   W <key-hex> s <bytes-hex>    a string written
//   D <key-hex>                  a key deleted
//   S                            a flush began its transaction
//   F                            the flush is on disk
#pragma once

#include <optional>
#include <string>

#include "platform/store/key_value_store.h"

namespace kh {

class StoreTrace {
 public:
  // Installs the watchers on `store` when KEYHOLE_STORE_TRACE_FD names an open descriptor.
  // Returns whether it did.
  static bool InstallFromEnvironment(KeyValueStore& store);
  static void Install(KeyValueStore& store, int fd);

  // One parsed line.
  struct Event {
    char kind = 0;  // 'W', 'D', 'S', 'F'
    std::string key;
    std::optional<StoreValue> value;  // set for 'W'
  };
  static std::string Encode(const std::string& key, const StoreValue* value);
  static std::optional<Event> Decode(const std::string& line);
};

}  // namespace kh
