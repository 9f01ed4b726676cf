// One analysis block as the metrology engine handles it: 1024 samples,
// windowed, then transformed. Run on the instrument to see the per-channel
// cost of a frequency-domain result. Built against FFTW (libfftw3-dev), it
// also times FFTW's real-input transform of the same windowed block and
// prints how many times slower each of ours is, measured in the same run
// (--benchmark_repetitions=20 --benchmark_enable_random_interleaving=true
// keeps the fastest of each on a busy machine), and how far the bins of
// each kernel are from FFTW's. FFTW plans by measuring, so on a loaded
// machine its plan, and the ratio, change from run to run.

#include "Common/drivers/math/FFT.h"
#include "Common/drivers/math/FFT_Templated.h"
#include "Common/drivers/math/Windowing.h"
#include "Common/drivers/math/WindowingTemplated.h"

#include <benchmark/benchmark.h>

#ifdef ORVANE_BENCH_FFTW
#include <fftw3.h>
#endif

#include <cmath>
#include <algorithm>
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
    alignas(64) WindowingTemplated<blockSize> window{Windowing::wHanning};
    alignas(64) JArray<double, blockSize> samples;
    JArray<double, blockSize> windowed;
    alignas(64) JArray<Complex, blockSize> spectrum;
};

using Kernel = FFT_Templated<blockSize>::Kernel;

void windowedReal(benchmark::State& state, Kernel kernel)
{
    const auto block = std::make_unique<FixedBlock>();
    block->fft.useKernel(kernel);
    const double* coefficients = block->window.getCoefficients().data();
    for (auto _ : state) {
        block->fft.transformWindowed(block->samples.data(), coefficients, block->spectrum);
        benchmark::DoNotOptimize(block->spectrum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * blockSize);
}

// What the engine runs for each channel of each block: the wide kernel where
// this processor has one.
void engineWindowedReal(benchmark::State& state)
{
    windowedReal(state, Kernel::Wide);
}
BENCHMARK(engineWindowedReal);

// The plain kernel: what a processor without 4-wide registers (the
// instrument's) runs.
void engineWindowedRealPlain(benchmark::State& state)
{
    windowedReal(state, Kernel::Plain);
}
BENCHMARK(engineWindowedRealPlain);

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

// How far each kernel's bins 0 to 512 are from FFTW's (scaled by 1 / 1024),
// relative to the largest bin.
void printFftwAgreement()
{
    const auto block = std::make_unique<FixedBlock>();
    double* in = fftw_alloc_real(blockSize);
    fftw_complex* out = fftw_alloc_complex(blockSize / 2 + 1);
    const fftw_plan plan = fftw_plan_dft_r2c_1d(blockSize, in, out, FFTW_ESTIMATE);
    const double* coefficients = block->window.getCoefficients().data();
    for (int i = 0; i < blockSize; ++i)
        in[i] = block->samples[i] * coefficients[i];
    fftw_execute(plan);
    for (const Kernel kernel : {Kernel::Wide, Kernel::Plain}) {
        if (!block->fft.useKernel(kernel))
            continue;
        block->fft.transformWindowed(block->samples.data(), coefficients, block->spectrum);
        double largest = 0;
        double worst = 0;
        for (int k = 0; k <= blockSize / 2; ++k) {
            const double re = out[k][0] / blockSize;
            const double im = out[k][1] / blockSize;
            largest = std::max(largest, std::hypot(re, im));
            worst = std::max(worst, std::hypot(block->spectrum[k].a - re, block->spectrum[k].b - im));
        }
        std::printf("%s kernel: bins within %.2g of FFTW's, relative to the largest\n",
                    kernel == Kernel::Wide ? "wide" : "plain", worst / largest);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}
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

// Keeps each benchmark's times per iteration so that the ratios can be told:
// by CPU time, which other work on a shared machine disturbs least, and by
// wall time; with --benchmark_repetitions, the fastest repetition of each
// (or the median, where only the aggregates are reported).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With only the aggregates shown, the median stands for the runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = run.run_name.function_name;
            const Times now{run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
            const auto known = times.find(name);
            if (known == times.end())
                times[name] = now;
            else
                known->second = {std::min(known->second.cpu, now.cpu), std::min(known->second.wall, now.wall)};
        }
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto yardstick = times.find("fftwWindowedR2c");
        if (yardstick == times.end() || yardstick->second.cpu <= 0) {
            std::printf("No FFTW run to compare with (libfftw3-dev, and fftwWindowedR2c not filtered out).\n");
            return;
        }
        const Times& fftw = yardstick->second;
        std::printf("FFTW r2c with the window: %.3f us CPU, %.3f us wall\n", fftw.cpu / 1000, fftw.wall / 1000);
        for (const char* name :
             {"engineWindowedReal", "engineWindowedRealPlain", "fixedWindowAndFft", "listWindowAndFft"}) {
            const auto ours = times.find(name);
            if (ours != times.end())
                std::printf("%-24s %8.3f us CPU = %5.2f x FFTW (wall: %5.2f x)\n", name, ours->second.cpu / 1000,
                            ours->second.cpu / fftw.cpu, ours->second.wall / fftw.wall);
        }
    }

private:
    struct Times
    {
        double cpu;
        double wall;
    };
    std::map<std::string, Times> times;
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
#ifdef ORVANE_BENCH_FFTW
    printFftwAgreement();
#endif
    benchmark::Shutdown();
    return 0;
}
