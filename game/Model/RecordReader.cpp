/*
 * Checks saved JSON fields one at a time and turns numbers into storable ones. Read visits a
 * record's fields, and each visit reaches the Field overload for that type, which looks the name
 * up, tests the type, then the range, and assigns last. Any failed test adds a problem and leaves
 * the target as the fallback had it. The reader keeps a reference to the JSON, which must outlive
 * it.
 */
#include "Model/RecordReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/BoundedJson.h"

namespace {

// "6", "0.5", "-1e+300": a bound as a message shows it.
std::string NumberText(double number) {
  // Below 1e15 the cast to long long cannot overflow, and 6.0 shows as "6"; 0.5 fails the floor
  // test and goes through JSON formatting.
  if (number == std::floor(number) && std::fabs(number) < 1e15) return std::to_string(static_cast<long long>(number));
  return nlohmann::json(number).dump();
}

}  // namespace

RecordReader::RecordReader(const nlohmann::ordered_json& record) : record_(record), isObject_(record.is_object()) {
  if (!isObject_)
    problems_.push_back("expected a record object, found " + engine::BoundedJson::Describe(record_));
}

const nlohmann::ordered_json* RecordReader::Find(const char* name) {
  // A non-object looks the same as a missing field here, so the constructor's single problem is
  // not repeated for every field.
  if (!isObject_) return nullptr;
  auto it = record_.find(name);
  return it == record_.end() ? nullptr : &*it;
}

void RecordReader::Fail(const char* name, const std::string& expected, const nlohmann::ordered_json& found) {
  problems_.push_back(std::string("field ") + name + ": expected " + expected + ", found " +
                      engine::BoundedJson::Describe(found));
}

bool RecordReader::InRange(const char* name, double number, FieldRange range) {
  // Both bounds are inclusive: with AtLeast(1), a stored level of 1 passes and 0 gives "field
  // level: 0 is below its minimum 1".
  if (number >= range.min && number <= range.max) return true;
  const bool below = number < range.min;
  problems_.push_back(std::string("field ") + name + ": " + NumberText(number) + " is " +
                      (below ? "below its minimum " + NumberText(range.min)
                             : "above its maximum " + NumberText(range.max)));
  return false;
}

void RecordReader::Field(const char* name, bool& value, FieldRange) {
  const auto* v = Find(name);
  if (!v) return;
  if (!v->is_boolean()) return Fail(name, "true or false", *v);
  value = v->get<bool>();
}

void RecordReader::Field(const char* name, int& value, FieldRange range) {
  const auto* v = Find(name);
  if (!v) return;
  bool fits = false;
  // Unsigned must be tested first, because is_number_integer is also true for it:
  // 18446744073709551615 read as int64 would become -1 and seem to fit. A stored 3.0 is floating
  // point and is refused.
  if (v->is_number_unsigned())
    fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  else if (v->is_number_integer())
    fits = v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           v->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return Fail(name, "an integer", *v);
  const int number = v->get<int>();
  if (InRange(name, number, range)) value = number;
}

void RecordReader::Field(const char* name, float& value, FieldRange range) {
  const auto* v = Find(name);
  if (!v) return;
  // Compared as a double before narrowing: 1e39 is a valid double but has no finite float value.
  if (!v->is_number() || std::fabs(v->get<double>()) > FLT_MAX) return Fail(name, "a float", *v);
  const double number = v->get<double>();
  if (InRange(name, number, range)) value = static_cast<float>(number);
}

void RecordReader::Field(const char* name, double& value, FieldRange range) {
  const auto* v = Find(name);
  if (!v) return;
  if (!v->is_number()) return Fail(name, "a number", *v);
  const double number = v->get<double>();
  if (InRange(name, number, range)) value = number;
}

double RecordReader::Storable(double value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
  return value;
}

// Clamps to the float limit, which Field accepts on reading back because it refuses only
// magnitudes above FLT_MAX.
float RecordReader::Storable(float value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value > 0 ? FLT_MAX : -FLT_MAX;
  return value;
}
