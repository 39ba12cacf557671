#pragma once
// Saved records and their JSON form. Each record lists its fields once, in a VisitFields
// function beside it (the way the configuration rows do): the stored names and order, and the
// range of values that play can produce. Writing and reading both walk that list.
//
// Reading goes field by field over a fallback record. A missing field keeps the fallback's
// value (a record saved by an older build). A field that cannot be used (the wrong type, a
// number too large for it, a value outside its range) also keeps the fallback's value, and is
// named in Problems(); every other field keeps its saved value.
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The values of a saved field that play can produce.
struct FieldRange {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  static constexpr FieldRange AtLeast(double min) { return {min, std::numeric_limits<double>::infinity()}; }
  static constexpr FieldRange Between(double min, double max) { return {min, max}; }
};

class RecordReader {
 public:
  explicit RecordReader(const nlohmann::ordered_json& record);

  void Field(const char* name, bool& value, FieldRange range = {});
  void Field(const char* name, int& value, FieldRange range = {});
  void Field(const char* name, float& value, FieldRange range = {});
  void Field(const char* name, double& value, FieldRange range = {});

  bool Ok() const { return problems_.empty(); }
  // One text per field that kept the fallback's value: "field money: expected a number, found
  // \"lots\"". A stored value that is not an object at all is one problem, and every field keeps
  // the fallback's value.
  const std::vector<std::string>& Problems() const { return problems_; }

  // The record over fallback, field by field; problems (when given) receives what Problems()
  // lists.
  template <typename Record>
  static Record Read(const nlohmann::ordered_json& json, const Record& fallback,
                     std::vector<std::string>* problems = nullptr) {
    Record record = fallback;
    RecordReader reader(json);
    VisitFields(record, [&](const char* name, auto& field, FieldRange range = {}) { reader.Field(name, field, range); });
    if (problems) *problems = reader.Problems();
    return record;
  }

  // The stored form: every listed field, in list order.
  template <typename Record>
  static nlohmann::ordered_json Write(const Record& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The list takes the record by reference so that reading and writing share it.
    VisitFields(const_cast<Record&>(record),
                [&](const char* name, auto& field, FieldRange = {}) { json[name] = Storable(field); });
    return json;
  }

  // JSON has no infinity or NaN: written as they are they would come back as null and the field
  // would be lost. Infinities are saved as the largest finite value, NaN as 0.
  static double Storable(double value);
  static float Storable(float value);
  static int Storable(int value) { return value; }
  static bool Storable(bool value) { return value; }

 private:
  const nlohmann::ordered_json* Find(const char* name);
  void Fail(const char* name, const std::string& expected, const nlohmann::ordered_json& found);
  // False (and a problem) when the number is outside the range.
  bool InRange(const char* name, double number, FieldRange range);

  const nlohmann::ordered_json& record_;
  bool isObject_ = false;
  std::vector<std::string> problems_;
};
