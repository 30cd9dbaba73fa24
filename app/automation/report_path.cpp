/*
 * Reads values out of a JSON report and compares them with text from a script. Lookup walks the
 * dotted path one part at a time with a pointer into the caller's report and copies only the value
 * it ends on; Matches then decides whether such a value equals the expected text.
 */
#include "app/automation/report_path.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kh {
namespace {

// Nine digits at most keeps the later strtoul in range; a longer run of digits is treated as an
// entry name.
bool IsIndex(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<nlohmann::json> ReportPath::Lookup(const nlohmann::json& report, const std::string& path,
                                                 std::string* why) {
  const nlohmann::json* node = &report;
  std::string walked;
  std::stringstream parts(path);
  std::string part;
  auto missing = [&](const std::string& text) -> std::optional<nlohmann::json> {
    if (why) *why = text;
    return std::nullopt;
  };
  while (std::getline(parts, part, '.')) {
    std::string here = walked.empty() ? part : walked + "." + part;
    if (node->is_object()) {
      auto it = node->find(part);
      if (it == node->end()) return missing("the report has no '" + here + "'");
      node = &*it;
    } else if (node->is_array()) {
      // "size" and all-digit parts are tried first, so an entry with such a name cannot be reached
      // by name.
      if (part == "size") {
        return nlohmann::json(node->size());
      } else if (IsIndex(part)) {
        size_t i = std::strtoul(part.c_str(), nullptr, 10);
        if (i >= node->size())
          return missing("'" + walked + "' has " + std::to_string(node->size()) + " entries, no " + part);
        node = &(*node)[i];
      } else {
        const nlohmann::json* found = nullptr;
        // The first entry with the name wins. The contains test has to precede the const
        // operator[], which must not be used on a missing key.
        for (const auto& e : *node)
          if (e.is_object() && e.contains("name") && e["name"] == part) {
            found = &e;
            break;
          }
        if (!found) return missing("'" + walked + "' has no entry named '" + part + "'");
        node = found;
      }
    } else {
      return missing("'" + walked + "' is a single value, it has no '" + part + "'");
    }
    walked = here;
  }
  return *node;
}

bool ReportPath::Matches(const nlohmann::json& actual, const std::string& expected) {
  nlohmann::json want = nlohmann::json::parse(expected, nullptr, /*allow_exceptions=*/false);
  if (want.is_discarded()) want = expected;
  if (actual.is_number() && want.is_number()) {
    double a = actual.get<double>(), b = want.get<double>();
    // The margin is 0.0001 up to a magnitude of 1 and then grows with the expected value: 2000
    // accepts 1999.9.
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
  }
  // The script text 12 parses as a number, yet it has to match a report string "12", so the raw
  // text is compared.
  if (actual.is_string() && !want.is_string()) return actual.get<std::string>() == expected;
  return actual == want;
}

}  // namespace kh
