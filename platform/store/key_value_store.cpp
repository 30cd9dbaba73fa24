/*
 * Serves typed reads from an in-memory map and notes in changed_ which keys a flush has to write
 * or delete. Put and DeleteKey update both maps before telling onWrite, so a watcher sees the new
 * state. PlayerPrefs forwards its calls to the store that was set, or to one shared memory store.
 */
#include "platform/store/key_value_store.h"

namespace kh {

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Nothing is converted: after an integer 3 is put under a key, reading it here with fallback 1.5
  // gives 1.5.
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void KeyValueStore::Put(const std::string& key, StoreValue v) {
  values_[key] = std::move(v);
  changed_[key] = true;
  if (onWrite) onWrite(key, &values_[key]);
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) {
    // Replaces the true an earlier Put may have left, so the key flushes as a deletion. Deleting
    // an absent key records nothing.
    changed_[key] = false;
    if (onWrite) onWrite(key, nullptr);
  }
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  // Pending per-key entries can go because cleared_ covers them; a later Put is recorded on top of
  // it.
  changed_.clear();
  cleared_ = true;
}

bool MemoryStore::Flush() {
  if (onFlushStarting) onFlushStarting();
  // Cleared between the two watchers: dirty() still reports the changes in onFlushStarting and is
  // false by onFlushed.
  changed_.clear();
  cleared_ = false;
  ++flushCount;
  if (onFlushed) onFlushed();
  return true;
}

KeyValueStore& PlayerPrefs::Current() {
  // Without a store the game still runs; nothing persists.
  static MemoryStore fallback;
  return store_ ? *store_ : fallback;
}

std::int32_t PlayerPrefs::GetInt(const std::string& k, std::int32_t f) { return Current().GetInt(k, f); }
float PlayerPrefs::GetFloat(const std::string& k, float f) { return Current().GetFloat(k, f); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& f) {
  return Current().GetString(k, f);
}
bool PlayerPrefs::HasKey(const std::string& k) { return Current().HasKey(k); }
void PlayerPrefs::SetInt(const std::string& k, std::int32_t v) { Current().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Current().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Current().SetString(k, v); }
void PlayerPrefs::DeleteKey(const std::string& k) { Current().DeleteKey(k); }
void PlayerPrefs::Save() { Current().Flush(); }

}  // namespace kh
