#pragma once
// Member names of the configuration enumerations. The names are the stored form in the
// configuration asset and, for some enumerations, part of save keys or sound names, so they are
// spelled exactly as the members.
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Specialised next to each enumeration: typeName and members (in value order from 0).
template <typename E>
struct EnumNames;

template <typename E>
std::string_view EnumName(E value) {
  const auto& members = EnumNames<E>::members;
  auto index = static_cast<size_t>(value);
  return index < members.size() ? members[index] : std::string_view();
}

template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto& members = EnumNames<E>::members;
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// "A, B, C": for messages about an unknown member.
template <typename E>
std::string EnumMemberList() {
  std::string list;
  for (auto member : EnumNames<E>::members) {
    if (!list.empty()) list += ", ";
    list += member;
  }
  return list;
}
