// The console's statistics per comparison: one BoraltStatsCalculator and one
// BurdenStatsCalculator add per metrology result, 15 a second. The summary
// pair holds seconds x 15 records; an add to a full ring must cost the same
// however long the ring is. Each case adds 10^6 records to an already full ring.

#include "Projects/Yarlo/BoraltStatsCalculator.h"
#include "Projects/Yarlo/BurdenStatsCalculator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
constexpr int adds = 1000000;

std::vector<YarloBoralt> comparisons()
{
    std::vector<YarloBoralt> records;
    for (int i = 0; i < 64; ++i)
        records.emplace_back(5, 0.005 + i * 1e-5, 4.995 - i * 1e-5, -180 + i * 0.01, 359.9 + i * 0.003, false);
    return records;
}

std::vector<YarloBurden> burdens()
{
    std::vector<YarloBurden> records;
    for (int i = 0; i < 64; ++i)
        records.emplace_back(4.6 + i * 0.001, 5, 53.13 + i * 0.01);
    return records;
}

template<typename Calculator, auto makeRecords>
void addToFullRing(benchmark::State& state)
{
    const auto records = makeRecords();
    Calculator calculator(qint32(state.range(0)));
    for (qint32 i = 0; i < state.range(0); ++i)
        calculator.computeStats(records[size_t(i) % records.size()]);
    size_t next = 0;
    for (auto _ : state) {
        calculator.computeStats(records[next]);
        next = (next + 1) % records.size();
    }
    benchmark::DoNotOptimize(calculator.getAverage());
    state.SetItemsProcessed(state.iterations());
}

// Live ring 5, the longest hold-and-measure (9 s x 15), and a ring far longer than any.
BENCHMARK(addToFullRing<BoraltStatsCalculator, comparisons>)->Arg(5)->Arg(135)->Arg(100000)->Iterations(adds);
BENCHMARK(addToFullRing<BurdenStatsCalculator, burdens>)->Arg(15)->Arg(135)->Arg(100000)->Iterations(adds);
}

BENCHMARK_MAIN();
