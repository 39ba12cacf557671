#pragma once
// The precompiled header of every test executable (see CMakeLists.txt): the heavy headers that
// nearly every test file includes, parsed once per build instead of once per file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
