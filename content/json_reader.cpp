/*
 * Turns JSON text into a tree and reads typed values out of it, raising ReadError when a value
 * does not fit. ReadFile fetches the bytes, ParseText builds the tree, and a Node pairs a pointer
 * into that tree with the path to its value. Field and Items hand out child nodes with longer
 * paths, on which the typed readers are then called. Nodes own no JSON, so the tree must outlive
 * them.
 */
#include "content/json_reader.h"

#include <cmath>
#include <fstream>
#include <glm/vec2.hpp>
#include <sstream>

namespace kh::content_json {

void Node::Fail(const std::string& what) const { throw ReadError(path_ + ": " + what); }

void Node::ExpectObject() const {
  if (!j_->is_object()) Fail("expected an object");
}

void Node::OnlyKeys(std::initializer_list<const char*> allowed) const {
  ExpectObject();
  for (auto it = j_->begin(); it != j_->end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      std::string list;
      for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
      throw ReadError(path_ + "." + it.key() + ": unknown field (expected one of: " + list + ")");
    }
  }
}

// A key whose value is null still counts as present, so an optional field set to null fails its
// typed read instead of taking the fallback.
bool Node::Has(const char* key) const { return j_->is_object() && j_->contains(key); }

Node Node::Field(const char* key) const {
  ExpectObject();
  auto it = j_->find(key);
  if (it == j_->end()) throw ReadError(path_ + "." + key + ": missing required field");
  return Node(*it, path_ + "." + key);
}

std::vector<Node> Node::Items() const {
  if (!j_->is_array()) Fail("expected an array");
  std::vector<Node> out;
  for (size_t i = 0; i < j_->size(); ++i)
    out.emplace_back((*j_)[i], path_ + "[" + std::to_string(i) + "]");
  return out;
}

std::string Node::String() const {
  if (!j_->is_string()) Fail("expected a string");
  return j_->get<std::string>();
}
std::string Node::NonEmptyString() const {
  std::string s = String();
  if (s.find_first_not_of(" \t\r\n") == std::string::npos) Fail("expected a non-empty string");
  return s;
}
int Node::Int() const {
  if (j_->is_number_integer() || j_->is_number_unsigned()) {
    auto v = j_->get<long long>();
    if (v < -2147483647LL || v > 2147483647LL) Fail("integer out of range");
    return int(v);
  }
  // A whole number written as a float is accepted: 3.0 reads as 3, while 2.5 falls through to the
  // failure below. The magnitude is tested before the cast because converting a double that int
  // cannot hold is undefined.
  if (j_->is_number_float()) {
    double d = j_->get<double>();
    if (std::floor(d) == d && std::abs(d) < 2147483647.0) return int(d);
  }
  Fail("expected an integer");
}
float Node::Float() const {
  if (!j_->is_number()) Fail("expected a number");
  double d = j_->get<double>();
  if (!std::isfinite(d)) Fail("expected a finite number");
  return float(d);
}
bool Node::Bool() const {
  if (!j_->is_boolean()) Fail("expected true or false");
  return j_->get<bool>();
}
glm::vec3 Node::Vec3() const {
  if (!j_->is_array() || j_->size() != 3) Fail("expected an array of 3 numbers");
  auto items = Items();
  return {items[0].Float(), items[1].Float(), items[2].Float()};
}
glm::vec2 Node::Vec2() const {
  if (!j_->is_array() || j_->size() != 2) Fail("expected an array of 2 numbers");
  auto items = Items();
  return {items[0].Float(), items[1].Float()};
}
glm::vec3 Node::Vec3OrScalar() const {
  if (j_->is_number()) return glm::vec3(Float());
  // Vec3 would refuse this too, but its message does not offer the single number.
  if (!j_->is_array() || j_->size() != 3) Fail("expected a number or an array of 3 numbers");
  return Vec3();
}
glm::vec4 Node::Color() const {
  const char* expected = "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1";
  if (j_->is_string()) {
    std::string s = j_->get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(expected);
    unsigned v[4] = {0, 0, 0, 255};
    // For "#ff8000" i takes 0, 2 and 4, giving 255, 128 and 0, and alpha keeps its preset 255.
    // Nine characters add i = 6, which fills alpha.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      std::string pair = s.substr(i + 1, 2);
      // The digits are tested first because std::stoul accepts a sign or leading space, stops
      // early on "1g", and throws something other than ReadError on "gg".
      if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) Fail(expected);
      v[i / 2] = unsigned(std::stoul(pair, nullptr, 16));
    }
    return {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, float(v[3]) / 255.0f};
  }
  if (j_->is_array() && (j_->size() == 3 || j_->size() == 4)) {
    auto items = Items();
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < items.size(); ++i) {
      c[int(i)] = items[i].Float();
      if (c[int(i)] < 0.0f || c[int(i)] > 1.0f) items[i].Fail("expected a colour channel in 0..1");
    }
    return c;
  }
  Fail(expected);
}

// The readers with a fallback treat a value that is not an object as having no fields, so callers
// run OnlyKeys or ExpectObject on the node first.
std::string Node::String(const char* key, const std::string& fallback) const {
  return Has(key) ? Field(key).String() : fallback;
}
int Node::Int(const char* key, int fallback) const {
  return Has(key) ? Field(key).Int() : fallback;
}
float Node::Float(const char* key, float fallback) const {
  return Has(key) ? Field(key).Float() : fallback;
}
bool Node::Bool(const char* key, bool fallback) const {
  return Has(key) ? Field(key).Bool() : fallback;
}
glm::vec3 Node::Vec3(const char* key, glm::vec3 fallback) const {
  return Has(key) ? Field(key).Vec3() : fallback;
}

nlohmann::json ParseText(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser reports a byte offset; turn it into a line and column a person can find.
    size_t offset = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string reason = e.what();
    // Drops the library's own prefix, which would give the position a second time; without that
    // phrase the whole message stays.
    if (auto p = reason.find("syntax error"); p != std::string::npos) reason = reason.substr(p);
    throw ReadError("line " + std::to_string(line) + ", column " + std::to_string(column) +
                    ": invalid JSON (" + reason + ")");
  }
}

// Binary mode keeps line endings as stored. When the file cannot be opened, text is left
// untouched.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

}  // namespace kh::content_json
