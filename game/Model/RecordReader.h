#pragma once
// Reads a saved record's fields over a fallback record. A missing field keeps the fallback's
// value (a record saved by an older build); a field of the wrong type makes the whole record
// unreadable, and Problem() names that field.
#include <string>

#include <nlohmann/json.hpp>

class RecordReader {
 public:
  explicit RecordReader(const nlohmann::ordered_json& record);

  void Field(const char* name, bool& value);
  void Field(const char* name, int& value);
  void Field(const char* name, float& value);
  void Field(const char* name, double& value);

  bool Ok() const { return problem_.empty(); }

  // JSON has no infinity or NaN: written as they are they would come back as null and make the
  // whole record unreadable. Infinities are saved as the largest finite value, NaN as 0.
  static double Storable(double value);
  static float Storable(float value);
  const std::string& Problem() const { return problem_; }

 private:
  const nlohmann::ordered_json* Find(const char* name);
  void Fail(const char* name, const std::string& expected, const nlohmann::ordered_json& found);

  const nlohmann::ordered_json& record_;
  std::string problem_;
};
