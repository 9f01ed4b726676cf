// One analysis block as the metrology engine handles it: 1024 samples,
// windowed, then transformed. Run on the instrument to see the per-channel
// cost of a frequency-domain result. Built against FFTW (libfftw3-dev), it
// also times FFTW's real-input transform of the same windowed block and
// prints how many times slower each of ours is, measured in the same run.

#include "Common/drivers/math/FFT.h"
#include "Common/drivers/math/FFT_Templated.h"
#include "Common/drivers/math/Windowing.h"
#include "Common/drivers/math/WindowingTemplated.h"

#include <benchmark/benchmark.h>

#ifdef ORVANE_BENCH_FFTW
#include <fftw3.h>
#endif

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// What the engine runs for each channel of each block.
void engineWindowedReal(benchmark::State& state)
{
    const auto block = std::make_unique<FixedBlock>();
    const double* coefficients = block->window.getCoefficients().data();
    for (auto _ : state) {
        block->fft.transformWindowed(block->samples.data(), coefficients, block->spectrum);
        benchmark::DoNotOptimize(block->spectrum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}
BENCHMARK(engineWindowedReal);

// The full complex transform of the windowed block, as the engine did before.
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

#ifdef ORVANE_BENCH_FFTW
// A plain FFTW real-input transform of the same block with the same window:
// the window applied while copying into the plan's input.
void fftwWindowedR2c(benchmark::State& state)
{
    const auto block = std::make_unique<FixedBlock>();
    double* in = fftw_alloc_real(blockSize);
    fftw_complex* out = fftw_alloc_complex(blockSize / 2 + 1);
    const fftw_plan plan = fftw_plan_dft_r2c_1d(blockSize, in, out, FFTW_MEASURE);
    const double* coefficients = block->window.getCoefficients().data();
    for (auto _ : state) {
        for (int i = 0; i < blockSize; ++i)
            in[i] = block->samples[i] * coefficients[i];
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    state.SetItemsProcessed(state.iterations() * blockSize);
}
BENCHMARK(fftwWindowedR2c);
#endif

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

// Keeps each benchmark's time per iteration so that the ratios can be told.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto yardstick = nanoseconds.find("fftwWindowedR2c");
        if (yardstick == nanoseconds.end() || yardstick->second <= 0) {
            std::printf("No FFTW run to compare with (libfftw3-dev, and fftwWindowedR2c not filtered out).\n");
            return;
        }
        for (const char* name : {"engineWindowedReal", "fixedWindowAndFft", "listWindowAndFft"}) {
            const auto ours = nanoseconds.find(name);
            if (ours != nanoseconds.end())
                std::printf("%-20s %8.3f us = %5.2f x FFTW r2c (%.3f us)\n", name, ours->second / 1000,
                            ours->second / yardstick->second, yardstick->second / 1000);
        }
    }

private:
    std::map<std::string, double> nanoseconds;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
