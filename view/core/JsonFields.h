#pragma once
// Reading the fields of our JSON asset formats (flipbooks, object templates)
// with the path of every value, so a file of the wrong shape is refused
// with one line that says where: "animations/stand/frames/2/cell: expected
// an integer". The readers throw JsonShapeError; the formats' parse
// functions catch it at their boundary and report it.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "view/core/Math.h"

namespace view {

class JsonShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value and where it sits in its document.
class JsonAt {
 public:
  JsonAt(const nlohmann::json& value, std::string path) : m_value(&value), m_path(std::move(path)) {}

  const nlohmann::json& Value() const { return *m_value; }
  const std::string& Path() const { return m_path; }
  [[noreturn]] void Fail(std::string_view what) const;

  // The object's member, or none; a non-object here fails.
  std::optional<JsonAt> Member(std::string_view key) const;
  JsonAt Required(std::string_view key) const;
  JsonAt Element(std::size_t index) const;
  std::size_t Size() const;  // of an array or object
  // Fails unless every member name is one of `allowed` (typos in a template
  // are refused rather than silently ignored).
  void OnlyMembers(std::initializer_list<std::string_view> allowed) const;

  bool IsObject() const { return m_value->is_object(); }
  bool IsArray() const { return m_value->is_array(); }
  const nlohmann::json& Object() const;
  const nlohmann::json& Array() const;
  float Number() const;
  int Integer() const;
  bool Bool() const;
  const std::string& String() const;
  // [x, y] / [x, y, z].
  Vec2 Vector2() const;
  Vec3 Vector3() const;
  // "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
  Color Colour() const;

  // Optional members with a default.
  float Number(std::string_view key, float fallback) const;
  int Integer(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string String(std::string_view key, std::string fallback) const;
  Vec2 Vector2(std::string_view key, Vec2 fallback) const;
  Vec3 Vector3(std::string_view key, Vec3 fallback) const;
  Color Colour(std::string_view key, Color fallback) const;

 private:
  const nlohmann::json* m_value;
  std::string m_path;
};

}  // namespace view
