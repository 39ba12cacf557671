#include "Model/RecordReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

RecordReader::RecordReader(const nlohmann::ordered_json& record) : record_(record) {
  if (!record_.is_object()) problem_ = "expected a record object, found " + record_.dump();
}

const nlohmann::ordered_json* RecordReader::Find(const char* name) {
  if (!Ok()) return nullptr;
  auto it = record_.find(name);
  return it == record_.end() ? nullptr : &*it;
}

void RecordReader::Fail(const char* name, const std::string& expected, const nlohmann::ordered_json& found) {
  std::string text = found.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  problem_ = std::string("field ") + name + ": expected " + expected + ", found " + text;
}

void RecordReader::Field(const char* name, bool& value) {
  const auto* v = Find(name);
  if (!v) return;
  if (!v->is_boolean()) return Fail(name, "true or false", *v);
  value = v->get<bool>();
}

void RecordReader::Field(const char* name, int& value) {
  const auto* v = Find(name);
  if (!v) return;
  bool fits = false;
  if (v->is_number_unsigned())
    fits = v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  else if (v->is_number_integer())
    fits = v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
           v->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return Fail(name, "an integer", *v);
  value = v->get<int>();
}

void RecordReader::Field(const char* name, float& value) {
  const auto* v = Find(name);
  if (!v) return;
  if (!v->is_number() || std::fabs(v->get<double>()) > FLT_MAX) return Fail(name, "a float", *v);
  value = static_cast<float>(v->get<double>());
}

void RecordReader::Field(const char* name, double& value) {
  const auto* v = Find(name);
  if (!v) return;
  if (!v->is_number()) return Fail(name, "a number", *v);
  value = v->get<double>();
}

double RecordReader::Storable(double value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value > 0 ? DBL_MAX : -DBL_MAX;
  return value;
}

float RecordReader::Storable(float value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return value > 0 ? FLT_MAX : -FLT_MAX;
  return value;
}
