#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Projects/Yarlo/YarloMetrologyStructsOld.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <iterator>
#include <utility>

MetrologyEngine* MetrologyEngine::instance = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Yarlo//MET_Calibration.json");
const QString MetrologyEngine::oldCalibrationFile = QStringLiteral("/home/root/Yarlo/ME_Calibration.bin");

namespace {
constexpr quint32 metrologyEngineRingWords = M4Shared::meRingWords;
constexpr qint32 dmaReqGpio = 46;
constexpr quint32 wordSize = 27;
constexpr quint32 tagShift = 24;
constexpr quint32 counterShift = 21;
constexpr quint32 flagShift = 16;
constexpr double consoleFrequencies[] = {50.0, 60.0};

// The base sizes its channels from the program's count when it is built.
QString consoleCalibration()
{
    AdcChannelCount::set(MetrologyEngine::consoleAdcChannels);
    return MetrologyEngine::calibrationFile;
}

qint32 availableWords(quint32 write, quint32 read)
{
    const qint32 n = qint32(metrologyEngineRingWords);
    return ((qint32(write) - qint32(read)) % n + n) % n;
}

qint32 signExtend24(quint32 word)
{
    return qint32(word << 8) >> 8;
}
}

MetrologyEngine* MetrologyEngine::getInstance()
{
    if (!instance)
        instance = new MetrologyEngine();
    return instance;
}

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_Clock> clockToUse)
    : I_MetrologyEngine(consoleCalibration()),
      dmaReqPin(dmaReqGpio),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
    instance = this;
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    migrateOldCalibration();
}

MetrologyEngine::~MetrologyEngine()
{
    if (shared)
        shared->meEnabled.store(false, std::memory_order_release);
    setAdcEnabled(false);
    if (instance == this)
        instance = nullptr;
}

qint32 MetrologyEngine::getNumAvailableData() const
{
    if (!shared)
        return 0;
    return availableWords(shared->meWriteDataIndex.load(std::memory_order_acquire),
                          shared->meReadDataIndex.load(std::memory_order_relaxed));
}

QString MetrologyEngine::fillLevel() const
{
    return QString::number(getNumAvailableData() * 100.0 / metrologyEngineRingWords, 'f', 3) + QLatin1Char('%');
}

bool MetrologyEngine::isRawDataValid(const quint32* words, qint64 counter)
{
    bool valid = true;
    for (qint32 i = 0; i < numFpgaChannels; ++i) {
        const qint32 tag = qint8(words[i] >> tagShift);
        if (tag == i)
            continue;
        valid = false;
        if (counter != lastGotDataCounter) {
            const quint32 readIndex = shared ? shared->meReadDataIndex.load(std::memory_order_relaxed) : 0;
            qCritical().noquote() << Q_FUNC_INFO << "ME_ENGINE - Chan error:" << counter << "expecting:" << i
                                  << "got:" << tag << "buffer:" << fillLevel() << "index:" << readIndex << i;
        }
        break;
    }
    lastGotDataCounter = counter;
    return valid;
}

bool MetrologyEngine::_getNextAdcData(AdcData& adcData, StatusData& statusData)
{
    if (!shared)
        return false;
    M4Shared& ring = *shared;
    quint32 words[numFpgaChannels];
    for (;;) {
        // Acquire: the words up to the write index are complete once it is seen.
        const quint32 write = ring.meWriteDataIndex.load(std::memory_order_acquire);
        const quint32 read = ring.meReadDataIndex.load(std::memory_order_relaxed);
        if (availableWords(write, read) < numFpgaChannels)
            return false;
        for (qint32 i = 0; i < numFpgaChannels; ++i)
            words[i] = ring.meDataBuffer[(read + quint32(i)) % metrologyEngineRingWords].load(std::memory_order_relaxed);
        if (isRawDataValid(words, gotDataCounter)) {
            ring.meReadDataIndex.store((read + numFpgaChannels) % metrologyEngineRingWords, std::memory_order_release);
            break;
        }
        // Slide word by word until the reader is aligned on a sample again.
        ring.meReadDataIndex.store((read + 1) % metrologyEngineRingWords, std::memory_order_release);
    }

    for (qint32 c = 0; c < consoleAdcChannels; ++c)
        adcData[c] = -signExtend24(words[c]);
    const quint32 status0 = words[6];
    const quint32 status1 = words[7];
    const quint32 positions[numStatusFlags] = {status0 & 0xFF, (status0 >> 8) & 0xFF, (status0 >> 16) & 0xFF,
                                               status1 & 0xFF, (status1 >> 8) & 0xFF};
    for (qint32 k = 0; k < numStatusFlags; ++k)
        statusData[k] = Complex((status1 >> (flagShift + k)) & 1, double(positions[k]) / maxSubpt);

    const qint32 count = qint32((status1 >> counterShift) & 0x7);
    if (count != readCount && gotDataCounter != 0)
        qCritical().noquote() << Q_FUNC_INFO << "ME_ENGINE - CNT error:" << gotDataCounter << "expecting:"
                              << readCount << "got" << count << "buffer:" << fillLevel();
    ++gotDataCounter;
    readCount = (count + 1) % 8;
    return true;
}

ErrorCodeString MetrologyEngine::_setAdcEnabled(bool enabled)
{
    if (!fpga.isEnabled())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA is off"));
    fpga.setAdcsEnabled(false);
    if (!enabled)
        return ErrorCodeString();
    // The clock follows the acquisition's frequency: a 50 Hz acquisition
    // must not fall back to 60 Hz when the converters restart.
    clock->sleepMs(1);
    _setSamplingRate(adcSamplingRate / pointsPerCycle, pointsPerCycle);
    clock->sleepMs(1);
    fpga.setAdcsEnabled(true);
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_reSyncAdcs()
{
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    if (std::find(std::begin(consoleFrequencies), std::end(consoleFrequencies), fundamental)
        == std::end(consoleFrequencies))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Fundamental frequency can only be 50 or 60 Hz"));
    if (pointsPerCycle != I_MetrologyEngine::pointsPerCycle)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("pointsPerCycle must be 256"));
    return fpga.setMclk(fundamental, pointsPerCycle, YarloFpga::dec_256);
}

void MetrologyEngine::updateTemperatures(const YarloTemperatures& temperatures)
{
    QVector<double> adcTemps(consoleAdcChannels);
    QVector<double> ctTemps(consoleAdcChannels, YarloTemperatures::notRead);
    for (qint32 c = 0; c < consoleAdcChannels; ++c)
        adcTemps[c] = temperatures.adc[c];
    for (qint32 c = 0; c < 3; ++c)
        ctTemps[3 + c] = temperatures.ct[c];
    applyTempCorrections(adcTemps, ctTemps);
}

void MetrologyEngine::migrateOldCalibration()
{
    const QString oldPath = RootPath::resolve(oldCalibrationFile);
    QFile file(oldPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();

    ME_CAL_STRUCT old;
    ErrorCodeString result = ME_CAL_STRUCT::fromFileBytes(bytes, old);
    const MetCalibration_2_0_1 older = old.toMetCalibrationNew();
    if (result.errorCode == ERR_NONE)
        result = older.isValid();
    // The current layout converts the older one from its JSON form.
    MetCalibration converted(older.toJsonObj());
    if (result.errorCode == ERR_NONE && converted.chan.size() != consoleAdcChannels)
        result = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting %1 channels").arg(consoleAdcChannels));
    if (result.errorCode == ERR_NONE) {
        for (qint32 c = 0; c < consoleAdcChannels; ++c)
            converted.chan[c]._chanIndex = c;
        result = converted.isValid();
    }
    if (result.errorCode == ERR_NONE)
        result = MetCalibrationFile::save(calFilePath, converted);
    if (result.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << "Old calibration" << oldPath << "not converted:" << result.toString();
        return;
    }
    setCalibration(converted, false, {});
    if (!QFile::remove(oldPath))
        qWarning() << Q_FUNC_INFO << "Converted, but cannot remove" << oldPath;
    else
        qInfo() << Q_FUNC_INFO << "Converted old calibration" << oldPath;
}

void MetrologyEngine::_initializeHardware()
{
    _setAdcEnabled(false);
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
    if (!shared) {
        qCritical() << Q_FUNC_INFO << "No shared memory: the sample ring cannot be read";
        return;
    }
    // The writer fills the ring only while meEnabled is set: clear it
    // before the indexes change and set it after.
    shared->meEnabled.store(false, std::memory_order_release);
    clock->sleepMs(1);
    shared->meWriteDataIndex.store(0, std::memory_order_relaxed);
    shared->meReadDataIndex.store(0, std::memory_order_relaxed);
    shared->meWordSize = wordSize;
    shared->meNumChannels = numFpgaChannels;
    shared->meEnabled.store(true, std::memory_order_release);
}
