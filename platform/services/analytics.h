// The publisher's analytics SDK as the game sees it: an initialisation-finished callback and a
// game-finished report. The local back end appends one JSON line per report to a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kh {

class Analytics {
 public:
  using InitCallback = std::function<void(bool success, bool isGDPR)>;
  struct Report {
    bool levelCompleted;
    float score;
    int levelNumber;
  };

  virtual ~Analytics() = default;
  // Returns an id for UnregisterInitCallback. A registration after initialisation is called at once.
  virtual int RegisterInitCallback(InitCallback cb) = 0;
  virtual void UnregisterInitCallback(int id) = 0;
  virtual void GameFinished(bool levelCompleted, float score, int levelNumber) = 0;

  static Analytics& Current();
  static void SetCurrent(Analytics* a) { current_ = a; }

 private:
  static inline Analytics* current_ = nullptr;
};

// Keeps reports in memory (tests) and, with a path, appends them as JSON lines.
class LocalAnalytics : public Analytics {
 public:
  explicit LocalAnalytics(std::string path = "") : path_(std::move(path)) {}
  int RegisterInitCallback(InitCallback cb) override;
  void UnregisterInitCallback(int id) override;
  void GameFinished(bool levelCompleted, float score, int levelNumber) override;
  // Finishes initialisation: every registered callback hears (success, false).
  void Initialise(bool success = true);

  std::vector<Report> reports;

 private:
  std::string path_;
  std::vector<std::pair<int, InitCallback>> callbacks_;
  int nextId_ = 1;
  bool initialised_ = false;
  bool success_ = true;
  bool warned_ = false;
};

}  // namespace kh
