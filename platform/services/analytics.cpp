/*
 * Delivers the initialisation result to registered callbacks and records finished games, in memory
 * first and then, given a path, as JSON lines appended to a file. Initialise stores its outcome so
 * that a callback registered later hears the same result at once. Current hands out one shared
 * local instance without a path while no other is set.
 */
#include "platform/services/analytics.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace kh {

Analytics& Analytics::Current() {
  static LocalAnalytics fallback;
  return current_ ? *current_ : fallback;
}

int LocalAnalytics::RegisterInitCallback(InitCallback cb) {
  int id = nextId_++;
  if (initialised_) {
    if (cb) cb(success_, false);
  }
  callbacks_.emplace_back(id, std::move(cb));
  return id;
}

void LocalAnalytics::UnregisterInitCallback(int id) {
  std::erase_if(callbacks_, [id](const auto& p) { return p.first == id; });
}

void LocalAnalytics::Initialise(bool success) {
  initialised_ = true;
  success_ = success;
  // The flags above are already set, so a callback registered from inside another is told at once,
  // though this copy lacks it. The copy keeps the loop valid while callbacks_ changes.
  auto copy = callbacks_;
  for (auto& [id, cb] : copy)
    if (cb) cb(success, false);
}

void LocalAnalytics::GameFinished(bool levelCompleted, float score, int levelNumber) {
  reports.push_back({levelCompleted, score, levelNumber});
  if (path_.empty()) return;
  nlohmann::json line = {
      {"event", "game_finished"},
      {"levelCompleted", levelCompleted},
      {"score", score},
      {"levelNumber", levelNumber},
      {"time", std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count()}};
  FILE* f = std::fopen(path_.c_str(), "a");
  if (!f) {
    if (!warned_) Log::Warning("Analytics: cannot append to {0}", path_);
    warned_ = true;  // once a run: the folder will not become writable by itself
    return;
  }
  std::string text = line.dump() + "\n";
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace kh
