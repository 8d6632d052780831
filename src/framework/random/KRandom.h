#pragma once
// Casual randomness that need not be reproducible (number and collection extensions): one
// process-wide generator seeded from the system's entropy on first use. Main thread only.
#include <random>

namespace Tovrik::Common::Utility {

class KRandom {
  public:
    static std::mt19937_64& random();
    // (max - min) * d + min with d in [0, 1) in single precision; the bounds' order is not checked.
    static float Range(float min, float max);
    // Uniform in [low, high) of the bounds in ascending order; low when they are equal.
    static int Range(int min, int max);
    // The next double in [0, 1).
    static double NextDouble();
    static int RangeTriangle(int min, int max, int mean);
    static float RangeTriangle(float min, float max, float mean);

  private:
    static double NextTriangularDouble(double min, double max, double mean);
};

}  // namespace Tovrik::Common::Utility
