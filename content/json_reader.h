// Strict reading of JSON content files: every read names its JSON path, so a wrong or missing
// field is reported as "file: $.clues[3].position: expected an array of 3 numbers".
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kh::content_json {

struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A JSON value with the path that leads to it.
class Node {
 public:
  Node(const nlohmann::json& j, std::string path) : j_(&j), path_(std::move(path)) {}
  const nlohmann::json& json() const { return *j_; }
  const std::string& path() const { return path_; }

  [[noreturn]] void Fail(const std::string& what) const;
  void ExpectObject() const;
  // Refuses keys outside `allowed`, which catches misspelt field names.
  void OnlyKeys(std::initializer_list<const char*> allowed) const;
  bool Has(const char* key) const;
  Node Field(const char* key) const;  // required
  std::vector<Node> Items() const;    // the value must be an array

  std::string String() const;
  std::string NonEmptyString() const;
  int Int() const;
  float Float() const;
  bool Bool() const;
  glm::vec3 Vec3() const;
  glm::vec2 Vec2() const;
  glm::vec4 Color() const;         // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1
  glm::vec3 Vec3OrScalar() const;  // a number n means (n, n, n)

  // Optional fields: the fallback when absent, strict when present.
  std::string String(const char* key, const std::string& fallback) const;
  int Int(const char* key, int fallback) const;
  float Float(const char* key, float fallback) const;
  bool Bool(const char* key, bool fallback) const;
  glm::vec3 Vec3(const char* key, glm::vec3 fallback) const;

 private:
  const nlohmann::json* j_;
  std::string path_;
};

// Parses text; a syntax error becomes "line L, column C: invalid JSON (<reason>)".
nlohmann::json ParseText(const std::string& text);
bool ReadFile(const std::string& path, std::string& text);

}  // namespace kh::content_json
