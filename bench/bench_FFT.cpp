// One analysis block as the metrology engine handles it: 1024 samples,
// windowed, then transformed. Run on the instrument to see the per-channel
// cost of a frequency-domain result.

#include "Common/drivers/math/FFT.h"
#include "Common/drivers/math/FFT_Templated.h"
#include "Common/drivers/math/Windowing.h"
#include "Common/drivers/math/WindowingTemplated.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {
constexpr int blockSize = 1024;

// A 60 Hz mains wave with a 5th harmonic, sampled so that a block holds a
// little more than 15 cycles (not a whole number, as in the field).
double sample(int i)
{
    const double t = i / 15360.0;
    return 170 * std::sin(2 * M_PI * 60 * t) + 8 * std::sin(2 * M_PI * 300 * t + 0.4);
}

struct FixedBlock
{
    FixedBlock()
    {
        for (int i = 0; i < blockSize; ++i)
            samples[i] = sample(i);
    }
    FFT_Templated<blockSize> fft;
    WindowingTemplated<blockSize> window{Windowing::wHanning};
    JArray<double, blockSize> samples;
    JArray<double, blockSize> windowed;
    JArray<Complex, blockSize> spectrum;
};

void fixedWindowAndFft(benchmark::State& state)
{
    const auto block = std::make_unique<FixedBlock>();
    for (auto _ : state) {
        block->windowed = block->samples;
        block->window.applyWindowInline(block->windowed);
        block->spectrum = block->fft.transform(block->windowed);
        benchmark::DoNotOptimize(block->spectrum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}
BENCHMARK(fixedWindowAndFft);

void fixedFftInline(benchmark::State& state)
{
    const auto block = std::make_unique<FixedBlock>();
    for (auto _ : state) {
        for (int i = 0; i < blockSize; ++i)
            block->spectrum[i] = Complex(block->samples[i], 0);
        block->fft.transformInline(block->spectrum);
        benchmark::DoNotOptimize(block->spectrum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}
BENCHMARK(fixedFftInline);

void listWindowAndFft(benchmark::State& state)
{
    const FFT fft(blockSize);
    const Windowing window(Windowing::wHanning, blockSize);
    QVector<double> samples(blockSize);
    for (int i = 0; i < blockSize; ++i)
        samples[i] = sample(i);
    for (auto _ : state) {
        const QVector<Complex> spectrum = fft.transform(window.applyWindow(samples));
        benchmark::DoNotOptimize(spectrum.constData());
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}
BENCHMARK(listWindowAndFft);

// Done once per acquisition request, not per block.
void fixedTableSetup(benchmark::State& state)
{
    for (auto _ : state) {
        auto block = std::make_unique<FixedBlock>();
        block->window.updateType(Windowing::wHamming);
        benchmark::DoNotOptimize(block.get());
    }
}
BENCHMARK(fixedTableSetup);
}

BENCHMARK_MAIN();
