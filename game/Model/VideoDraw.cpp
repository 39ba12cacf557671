/*
 * Draws from one generator, seeded on the first call.
 */
#include "Model/VideoDraw.h"

#include <random>

namespace VideoDraw {

int Uniform() {
  static std::mt19937 engine{std::random_device{}()};
  // Both bounds are inclusive, hence Range - 1.
  return std::uniform_int_distribution<int>(0, Range - 1)(engine);
}

}  // namespace VideoDraw
