// The framework's dice: one seeded generator, so runs repeat exactly.
#pragma once

#include <random>

namespace shooter {

inline std::mt19937& Dice() {
  static std::mt19937 gen(20240607u);
  return gen;
}
// The run's seed starts the dice again; seed 1, the default, gives the
// sequence the framework has always rolled.
inline void SeedDice(unsigned seed) {
  Dice().seed(20240606u + seed);
}
inline float Random01() {
  return std::uniform_real_distribution<float>(0.f, 1.f)(Dice());
}
inline float RandomRange(float a, float b) {
  return a + (b - a) * Random01();
}

}  // namespace shooter
