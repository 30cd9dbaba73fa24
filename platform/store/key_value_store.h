// The persistent key-value store: typed integers, floats and strings under string keys. A value
// read with the wrong type reads as the default, as if absent. Writes are kept in memory and go
// to disk on Flush (the engine also flushes on its own schedule).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace kh {

using StoreValue = std::variant<std::int32_t, float, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }

  void SetInt(const std::string& key, std::int32_t value) { Put(key, value); }
  void SetFloat(const std::string& key, float value) { Put(key, value); }
  void SetString(const std::string& key, const std::string& value) { Put(key, value); }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last flush. Returns false (and logs) when the disk refused it;
  // the changes stay pending for the next try.
  virtual bool Flush() = 0;
  bool dirty() const { return !changed_.empty() || cleared_; }
  const std::map<std::string, StoreValue>& values() const { return values_; }

  // Watchers for crash tests and tracing: every write (null value for a deletion), the start of
  // a flush that will write (inside its transaction) and every completed flush. Unset by default.
  std::function<void(const std::string& key, const StoreValue* value)> onWrite;
  std::function<void()> onFlushStarting;
  std::function<void()> onFlushed;

 protected:
  void Put(const std::string& key, StoreValue v);
  std::map<std::string, StoreValue> values_;
  std::map<std::string, bool> changed_;  // key -> still present (false: deleted)
  bool cleared_ = false;
};

// Keeps everything in memory; Flush only forgets what changed. For tests.
class MemoryStore : public KeyValueStore {
 public:
  bool Flush() override;
  int flushCount = 0;
};

// The game's access point to the store in use (a service locator tests can point elsewhere).
class PlayerPrefs {
 public:
  static void SetStore(KeyValueStore* store) { store_ = store; }
  static KeyValueStore* store() { return store_; }

  static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void Save();

 private:
  static KeyValueStore& Current();
  static inline KeyValueStore* store_ = nullptr;
};

}  // namespace kh
