/*
 * Fits the general converter-pair engine to this unit: the FPGA that clocks the converters, the
 * memory shared with the companion core, and the changes made to finished results. Construction
 * takes the shared window, hands over the clock source and then converts an old calibration file
 * if there is one. A start at line rate goes through divider, converter configuration and common
 * start, in that order. Once results are computed, the post-process hooks put probe figures in the
 * current channels when that mode is on.
 */
#include "MetrologyEngine.h"

#include "Common/drivers/RootPath.h"
#include "Projects/Kevaru/MetCalibrationOld.h"
#include "Linux/workers/SampleRingReader.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

#include <cmath>

MetrologyEngine* MetrologyEngine::singleton = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Kevaru//MET_Calibration.json");
const QString MetrologyEngine::legacyCalibrationFile = QStringLiteral("/home/root/Kevaru/ME_Calibration.json");

namespace {
constexpr quint32 recordWords = M4Shared::recordWords;
constexpr quint32 converterWordSize = 27;


// A lost record's place is held by the last one; the companion core's fault
// word is read once every 71,500 records.
SampleRingReader::Options fieldTesterReading()
{
    SampleRingReader::Options options;
    options.bridgeCountGaps = true;
    options.checkpointRecords = MetrologyEngine::errorCheckRecords;
    return options;
}

Complex phasor(double magnitude, double degrees)
{
    const double radians = degrees * M_PI / 180;
    return Complex(magnitude * std::cos(radians), magnitude * std::sin(radians));
}

double magnitude(const Complex& c)
{
    return std::hypot(c.a, c.b);
}

// atan2 gives -180 to 180 degrees; adding 360 and reducing again turns -90 into 270 and leaves 90
// as it is.
double angle360(const Complex& c)
{
    const double degrees = std::atan2(c.b, c.a) * 180 / M_PI;
    return std::fmod(std::fmod(degrees, 360) + 360, 360);
}

Complex sum(const Complex& x, const Complex& y)
{
    return Complex(x.a + y.a, x.b + y.b);
}
}

MetrologyEngine* MetrologyEngine::getInstance()
{
    if (!singleton)
        singleton = new MetrologyEngine();
    return singleton;
}

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_Clock> clockToUse)
    : Ad7768PairMetrologyEngine(calibrationFile, M4Shared::sampleRing(), fieldTesterReading(), std::move(clockToUse)),
      fpga(engineClock())
{
    shared = reinterpret_cast<M4Shared*>(sharedWindow());
    clockedBy(fpga);
    convertLegacyCalibration();
}

MetrologyEngine::~MetrologyEngine()
{
    // The flag for the companion core is cleared before the converters go off. The window may be
    // null, in which case there is no flag to clear.
    if (shared)
        M4Shared::storeRelease(shared->meEnabled, false);
    setAdcEnabled(false);
    if (singleton == this)
        singleton = nullptr;
}

// The legacy file goes only once its conversion is the calibration in force
// and on storage; a file that cannot be converted stays for a person to see.
void MetrologyEngine::convertLegacyCalibration()
{
    QFile legacy(RootPath::resolve(legacyCalibrationFile));
    if (!legacy.exists() || !legacy.open(QIODevice::ReadOnly))
        return;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(legacy.readAll(), &parseError);
    legacy.close();
    if (!document.isObject()) {
        qWarning() << Q_FUNC_INFO << "Legacy calibration kept, it is not a JSON object:" << legacy.fileName()
                   << parseError.errorString();
        return;
    }
    const MetCalibration_3_0_0 converted = MetCalibrationOld(document.object()).toMetCalibrationNew();
    bool accepted = false;
    // With a direct connection the lambda runs inside the emission, so a signal sent during
    // setCalibration has set accepted before it is tested. The lambda refers to a local variable,
    // so the connection must be cut before this method returns.
    const QMetaObject::Connection watch = connect(this, &I_MetrologyEngine::newMetCal, this,
                                                  [&accepted] { accepted = true; }, Qt::DirectConnection);
    setCalibration(MetCalibration_3_0_0(converted.toJsonObj()), true, eLambda());
    disconnect(watch);
    if (!accepted) {
        qWarning() << Q_FUNC_INFO << "Legacy calibration kept, its conversion was refused:" << legacy.fileName();
        return;
    }
    if (!legacy.remove())
        qWarning() << Q_FUNC_INFO << "Converted legacy calibration could not be removed:" << legacy.fileName();
}

// ---- converters ------------------------------------------------------------

void MetrologyEngine::_initializeHardware()
{
    fpga.setMClkDivider(Ad7768Pair::mclkDividerFor(60.0));
    fpga.setAdcsEnabled(true);
    if (shared) {
        M4Shared::storeRelaxed(shared->meWordSize, converterWordSize);
        M4Shared::storeRelaxed(shared->meNumChannels, recordWords);
        M4Shared::storeRelaxed(shared->meWriteDataIndex, quint32(0));
        M4Shared::storeRelaxed(shared->meReadDataIndex, quint32(0));
        // The layout and the cleared indexes are written first. The release store makes them
        // visible to a reader that acquires the flag, so it cannot see the engine enabled with old
        // indexes.
        M4Shared::storeRelease(shared->meEnabled, true);
    }
    converters().setUpLines();
}

ErrorCodeString MetrologyEngine::startAtLineRate(double fundamental)
{
    ErrorCodeString result = fpga.setMClkDivider(Ad7768Pair::mclkDividerFor(fundamental));
    // The later steps run even after an earlier one has failed, and the error returned is the
    // first in the order divider, configuration, start.
    const ErrorCodeString configured = converters().configureForLine();
    if (result.errorCode == ERR_NONE)
        result = configured;
    const ErrorCodeString started = converters().startTogether(fpga);
    return result.errorCode != ERR_NONE ? result : started;
}

ErrorCodeString MetrologyEngine::manuallyConfigureAdcs(quint8 fclkDiv, quint8 powMode, quint8 mclkDiv, quint8 decRate,
                                                       const eLambda& retLambda)
{
    ErrorCodeString result;
    const auto fallBack = [this] { _setSamplingRate(60.0, pointsPerCycle); };
    const auto configure = [&](int which) {
        return converters().configure(which, AD7768_Adc::POWER_MODE(powMode), AD7768_Adc::DCLK_DIV(mclkDiv),
                                    AD7768_Adc::DECIMATION_RATE(decRate));
    };
    // The version check fails before any setting is touched. A later failure may leave the divider
    // or one converter already changed, so those branches go back to sampling for 60 Hz.
    if (fpga.getFpgaVersion() < Version(1, 0, 1, 'r')) {
        result = ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("FPGA rev must be 1.0.1r or higher"));
    } else if (ErrorCodeString divider = fpga.setMClkDivider(fclkDiv); divider.errorCode != ERR_NONE) {
        fallBack();
        result = divider;
    } else if (ErrorCodeString first = configure(0); first.errorCode != ERR_NONE) {
        fallBack();
        result = first;
    } else if (ErrorCodeString second = configure(1); second.errorCode != ERR_NONE) {
        fallBack();
        result = second;
    } else {
        converters().startTogether(fpga);
        enterManualMode();
    }
    callReturnLambda(result, retLambda);
    return result;
}

void MetrologyEngine::configChanged(const KevaruConfig_2_0_0& config)
{
    // pnRev is a fixed-size array, so the length is bounded in case it holds no terminator.
    const QString revision = QString::fromLatin1(config.mainBoardPN.pnRev,
                                                 int(qstrnlen(config.mainBoardPN.pnRev, sizeof config.mainBoardPN.pnRev)));
    // The first two characters are compared as text: 0C sorts below 0D and gives the reversed
    // enable, while 0D and 1A do not.
    const bool reverse = revision.left(2) < QLatin1String("0D");
    if (reverse == reverseAdc1EnableBit)
        return;
    reverseAdc1EnableBit = reverse;
    setAdc1EnableActiveLow(reverse);
    // Converters already running are switched off and on so that the enable line takes up the new
    // polarity.
    if (fpga.isEnabled()) {
        setAdcEnabled(false);
        setAdcEnabled(true);
    }
}

void MetrologyEngine::updateTemperatures(const KevaruTemperatures& temps)
{
    QVector<double> adcTemps(maxAdcChannels, KevaruTemperatures::notRead);
    QVector<double> ctTemps(maxAdcChannels, KevaruTemperatures::notRead);
    // Channels 0 to 5 take the first converter's temperature and 6 to 8 the second's. The CT
    // temperatures go to the current channels, 3 to 5, and entries without a sensor stay notRead.
    for (int c = 0; c < 9; ++c)
        adcTemps[c] = c < 6 ? temps.adc0 : temps.adc1;
    for (int p = 0; p < 3; ++p)
        ctTemps[3 + p] = temps.ct[p];
    applyTempCorrections(adcTemps, ctTemps);
}

void MetrologyEngine::setProbesAsCurrentChansReq(bool enabled)
{
    probesAsCurrentChans = enabled;
}

// ---- probes standing in for the current channels ----------------------------

// A power pair whose current is a probe: the probe's entries stand in for
// the current channel of the same phase. Power results are left as they are.
template<typename Results>
void MetrologyEngine::copyProbesOverCurrents(Results& results) const
{
    for (const MetPowerPair& pair : acqStruc.powerPair) {
        // Only enabled pairs on channels 6 to 8 count. An i1 of 7 overwrites channel 4, undoing
        // the shift of three that MeterAcquisitions::forMeter applies.
        if (!pair.ena || pair.i1 < 6 || pair.i1 > 8)
            continue;
        const int from = pair.i1;
        const int to = pair.i1 - 3;
        results.chanInst[to] = results.chanInst[from];
        results.chanAvg[to] = results.chanAvg[from];
        results.chanStdev[to] = results.chanStdev[from];
        results.chanSum[to] = results.chanSum[from];
    }
}

void MetrologyEngine::_tdComputePostProcess(MetTdResults& results)
{
    if (probesAsCurrentChans)
        copyProbesOverCurrents(results);
}

void MetrologyEngine::_fdComputePostProcess(MetFdResults& results)
{
    if (!probesAsCurrentChans)
        return;
    // The copy has to come first: it gives channel 3 the probe's own figures before the sum below
    // replaces them in channel 6.
    copyProbesOverCurrents(results);
    // Channel 6 becomes the vector sum of the probes on B and C.
    MetFdChan& a = results.chanInst[6];
    const MetFdChan& b = results.chanInst[7];
    const MetFdChan& c = results.chanInst[8];
    // The probes add as vectors: 5 A at 0 degrees and 5 A at 120 degrees make 5 A at 60 degrees,
    // where adding magnitudes would give 10 A.
    const Complex fund = sum(phasor(b.rmsFund, b.phase), phasor(c.rmsFund, c.phase));
    // acRms is a magnitude alone, so the channel's phase serves as its angle in the sum.
    a.acRms = magnitude(sum(phasor(b.acRms, b.phase), phasor(c.acRms, c.phase)));
    a.rmsFund = magnitude(fund);
    a.phase = angle360(fund);
    MetFdChanStat& avg = results.chanAvg[6];
    const Complex avgSum = sum(phasor(results.chanAvg[7].acRms, results.chanAvg[7].phase),
                               phasor(results.chanAvg[8].acRms, results.chanAvg[8].phase));
    avg.acRms = magnitude(avgSum);
    avg.phase = angle360(avgSum);
}
