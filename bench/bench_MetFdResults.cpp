// A fully populated frequency-domain result set of the field tester (ten
// channels, three power pairs, 51 harmonics and 1024 samples each) as the
// metrology engine builds it once per block, copies it into its signal and
// serialises it for a JSON client. One block of a 65 Hz signal lasts
// 1024 / (256 * 65) s = 61.5 ms: all of this must fit well inside it.

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/MetWaveform.h"
#include "Linux/drivers/CompactJsonWriter.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
constexpr int channels = 10;

struct Block
{
    Block()
    {
        for (int i = 0; i < 1024; ++i)
            samples[i] = 170 * std::sin(2 * M_PI * i / 256.0) + 0.001 * i;
        for (int h = 0; h < 51; ++h)
            harmonics[h] = Complex(120.0 / (h + 1), 0.1 * h);
    }
    MetWaveform samples;
    MetHarmonics harmonics;
};

template<typename Record>
void fillShared(Record& record, double seed)
{
    record.acRms = seed;
    record.phase = seed / 7;
    record.rmsFund = seed * 0.99;
    record.thd = 0.012;
    record.dc = 0.001;
    record.dcDistortion = seed / 0.001;
    record.trueRms = seed * 1.0001;
    record.seconds = 1024 / 15360.0;
}

template<typename Record>
void fillPowerShared(Record& record, double seed)
{
    record.vAcRms = 120 + seed;
    record.iAcRms = 5 + seed;
    record.vPhase = 0;
    record.iPhase = 30;
    record.phaseDiff = 30;
    record.realPower = record.vAcRms * record.iAcRms * 0.866;
    record.reactivePower = record.vAcRms * record.iAcRms * 0.5;
    record.apparentPower = record.vAcRms * record.iAcRms;
    record.pf = 0.866;
    record.trueRealPower = record.realPower;
    record.seconds = 1024 / 15360.0;
}

// Builds the set from one block's analysis, as the engine fills its records.
MetFdResults build(const Block& block)
{
    MetFdResults results;
    results.acquiring = true;
    results.chanInst.resize(channels);
    results.chanAvg.resize(channels);
    results.chanStdev.resize(channels);
    results.chanSum.resize(channels);
    for (int c = 0; c < channels; ++c) {
        MetFdChan& inst = results.chanInst[c];
        fillShared(inst, c + 1);
        inst.harms = block.harmonics.toQVector();
        inst.dataPoints = block.samples.toQVector();
        fillShared(results.chanAvg[c], c + 1);
        results.chanAvg[c].numSamples = 15;
        fillShared(results.chanStdev[c], 0.01 * c);
        results.chanStdev[c].numSamples = 15;
        fillShared(results.chanSum[c], c + 1);
        results.chanSum[c].numFds = 42.5;
        results.chanSum[c].harms = block.harmonics.toQVector();
    }
    for (int p = 0; p < 3; ++p) {
        MetFdPower& inst = results.powerInst[p];
        fillPowerShared(inst, p);
        inst.nthMeasurement = 12;
        inst.vHarms = block.harmonics.toQVector();
        inst.iHarms = block.harmonics.toQVector();
        inst.vDataPoints = block.samples.toQVector();
        inst.iDataPoints = block.samples.toQVector();
        fillPowerShared(results.powerAvg[p], p);
        results.powerAvg[p].numSamples = 15;
        fillPowerShared(results.powerStdev[p], 0.01 * p);
        results.powerStdev[p].numSamples = 15;
        MetFdPowerSummary& sum = results.powerSum[p];
        fillPowerShared(sum, p);
        sum.numFds = 42.5;
        sum.pulses = 3;
        sum.vHarms = block.harmonics.toQVector();
        sum.iHarms = block.harmonics.toQVector();
    }
    return results;
}

void buildFdResults(benchmark::State& state)
{
    const Block block;
    for (auto _ : state)
        benchmark::DoNotOptimize(build(block));
}
BENCHMARK(buildFdResults)->Unit(benchmark::kMicrosecond);

// The copy each queued signal and each requester receives.
void copyFdResults(benchmark::State& state)
{
    const MetFdResults results = build(Block());
    for (auto _ : state) {
        MetFdResults copy = results;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(copyFdResults)->Unit(benchmark::kMicrosecond);

// The "fdResults" member of a reply as a JSON object.
void toJsonFdResults(benchmark::State& state)
{
    const MetFdResults results = build(Block());
    for (auto _ : state)
        benchmark::DoNotOptimize(results.toJsonObj());
}
BENCHMARK(toJsonFdResults)->Unit(benchmark::kMillisecond);

// The same, down to the bytes on the wire.
void serialiseFdResults(benchmark::State& state)
{
    const MetFdResults results = build(Block());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = QJsonDocument(results.toJsonObj()).toJson(QJsonDocument::Compact);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(serialiseFdResults)->Unit(benchmark::kMillisecond);

// The same bytes as the JSON connections write them.
void writeFdResultsCompact(benchmark::State& state)
{
    const MetFdResults results = build(Block());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = CompactJsonWriter::write(results.toJsonObj());
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(writeFdResultsCompact)->Unit(benchmark::kMillisecond);

// Only the writing, of an object made once.
void writeFdObjectCompact(benchmark::State& state)
{
    const QJsonObject object = build(Block()).toJsonObj();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray text = CompactJsonWriter::write(object);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(writeFdObjectCompact)->Unit(benchmark::kMillisecond);

// What a client does with those bytes.
void parseFdResults(benchmark::State& state)
{
    const QByteArray text = QJsonDocument(build(Block()).toJsonObj()).toJson(QJsonDocument::Compact);
    for (auto _ : state)
        benchmark::DoNotOptimize(MetFdResults(QJsonDocument::fromJson(text).object()));
}
BENCHMARK(parseFdResults)->Unit(benchmark::kMillisecond);

// One block's whole share: build, copy into the signal, serialise for a client.
void buildCopySerialise(benchmark::State& state)
{
    const Block block;
    for (auto _ : state) {
        const MetFdResults results = build(block);
        const MetFdResults copy = results;
        const QByteArray text = QJsonDocument(copy.toJsonObj()).toJson(QJsonDocument::Compact);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(buildCopySerialise)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
