// Cost of the deterministic elementary functions next to the C library's, per call.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace {

// The function is a template argument, so its address is known at compile time and the call may be
// inlined. The loop's own work is the same for the functions compared.
template <float (*F)(float)>
void unary(benchmark::State& state) {
    float x = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F(x));
        x += 0.37f;
        // Wrapping to -50 keeps the argument within -50 to 50 and brings in negative values.
        if (x > 50.0f) x = -50.0f;
    }
}

float libSin(float x) {
    return std::sin(x);
}
float libExp(float x) {
    // The factor keeps the exponent between -5 and 5, far from float overflow; ourExp scales
    // alike.
    return std::exp(x * 0.1f);
}
float ourExp(float x) {
    return eng::mathf::exp(x * 0.1f);
}
float ourLogAbs(float x) {
    // Arguments stay between 1 and 51, where the logarithm is defined.
    return eng::mathf::log(std::fabs(x) + 1.0f);
}

void eulerRoundTrip(benchmark::State& state) {
    float a = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Quat::euler(a, 2.0f * a, 3.0f * a).eulerAngles());
        a += 0.7f;
    }
}

}  // namespace

BENCHMARK(unary<eng::mathf::sin>)->Name("mathf_sin");
BENCHMARK(unary<libSin>)->Name("libm_sinf");
BENCHMARK(unary<ourExp>)->Name("mathf_exp");
BENCHMARK(unary<libExp>)->Name("libm_expf");
BENCHMARK(unary<ourLogAbs>)->Name("mathf_log");
BENCHMARK(eulerRoundTrip);
