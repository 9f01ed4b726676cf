/*
 * Checks the ADC driver from both ends of a simulated SPI bus: the exact words it sends, and the
 * register contents they leave in a simulated chip. init() puts the chip on the bus and installs
 * the platform before a test constructs the driver. The tables hold driver calls as function
 * objects, so one test body can run them all and compare the bus log with the expected words. The
 * failure table changes when a fault appears, before or after the driver is constructed, and
 * checks how far a configuration gets.
 */
#include "Linux/drivers/deviceDrivers/AD7768_Adc.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimAd7768.h"
#include "Sim/SimPlatformFactory.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

using AdcOperation = std::function<SPI_ERROR(AD7768_Adc&)>;
// QTest columns travel through QVariant, which can hold a std::function only once its type is
// declared.
Q_DECLARE_METATYPE(AdcOperation)

namespace {
constexpr quint8 kBus = 1;
constexpr quint8 kCs = 0;
}

class tst_AD7768_Adc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registerWords_data();
    void registerWords();
    void configureReachesTheChip();
    void softResetRestoresDefaults();
    void failures_data();
    void failures();

private:
    QVector<quint16> sentWords() const;

    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimAd7768> chip;
};

void tst_AD7768_Adc::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    chip = std::make_shared<SimAd7768>();
    sim->spiBus(kBus)->addDevice(kCs, chip);
    PlatformFactory::set(sim);
}

void tst_AD7768_Adc::cleanup()
{
    PlatformFactory::set(nullptr);
}

// Each transfer is one 16-bit word in the processor's byte order.
QVector<quint16> tst_AD7768_Adc::sentWords() const
{
    // A transfer of the wrong length, word size or clock makes the result empty. Since every row
    // expects at least one word, such a transfer fails the comparison.
    QVector<quint16> words;
    for (const auto& transfer : sim->spiBus(kBus)->log()) {
        if (transfer.mosi.size() != 2 || transfer.bitsPerWord != 16 || transfer.speedHz != 1000000)
            return {};
        quint16 word = 0;
        std::memcpy(&word, transfer.mosi.constData(), sizeof(word));
        words.append(word);
    }
    return words;
}

void tst_AD7768_Adc::registerWords_data()
{
    QTest::addColumn<AdcOperation>("operation");
    QTest::addColumn<QVector<quint16>>("words");

    // The high byte is the register and the low byte its value, so 0x0422 writes 0x22 to register
    // 0x04. In 0x010B the low bits hold 3, as 256 = 32 * 2^3. Register 0x00 is set to 0xFF first
    // and cleared last, so the order of the words matters.
    QTest::newRow("configure, medium power")
        << AdcOperation([](AD7768_Adc& adc) {
               return adc.configure(AD7768_Adc::MED_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_8, AD7768_Adc::DECIMATION_256);
           })
        << QVector<quint16>{0x00FF, 0x010B, 0x0300, 0x0422, 0x0700, 0x0000};
    QTest::newRow("configure, fast power")
        << AdcOperation([](AD7768_Adc& adc) {
               return adc.configure(AD7768_Adc::FST_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_1, AD7768_Adc::DECIMATION_32);
           })
        << QVector<quint16>{0x00FF, 0x0108, 0x0300, 0x0433, 0x0703, 0x0000};
    // 1024 = 32 * 2^5 gives 5. The 0x08 bit seen in the configure rows is absent with the wide
    // band filter.
    QTest::newRow("mode B wide band")
        << AdcOperation([](AD7768_Adc& adc) { return adc.configModeB(AD7768_Adc::WIDE_BAND, AD7768_Adc::DECIMATION_1024); })
        << QVector<quint16>{0x0205};
    QTest::newRow("channels on mode B")
        << AdcOperation([](AD7768_Adc& adc) { return adc.setChannelMode(0xA5); }) << QVector<quint16>{0x03A5};
    // 0x80 is the sleep flag, 0x08 is LVDS, and low power mode adds nothing.
    QTest::newRow("sleep with LVDS")
        << AdcOperation([](AD7768_Adc& adc) { return adc.setPowerMode(true, AD7768_Adc::LOW_POWER_MODE, true); })
        << QVector<quint16>{0x0488};
    // A reset takes two writes to register 0x06, 0x03 and then 0x02; the order is part of the
    // check.
    QTest::newRow("soft reset")
        << AdcOperation([](AD7768_Adc& adc) { return adc.softReset(); }) << QVector<quint16>{0x0603, 0x0602};
    // 0x85 becomes 0x05: the top bit of the word would mark a read, so it is masked off the
    // register number.
    QTest::newRow("register number keeps the read flag clear")
        << AdcOperation([](AD7768_Adc& adc) { return adc.writeReg(0x85, 0x11); }) << QVector<quint16>{0x0511};
}

void tst_AD7768_Adc::registerWords()
{
    QFETCH(AdcOperation, operation);
    QFETCH(QVector<quint16>, words);
    AD7768_Adc adc(kBus, kCs);
    QCOMPARE(operation(adc), SPI_ERR_NONE);
    QCOMPARE(sentWords(), words);
}

// Looks at the chip's final state, not at the words: 128 = 32 * 2^2 gives 0x08 + 2 = 0x0A, and
// division by 4 is coded as 1.
void tst_AD7768_Adc::configureReachesTheChip()
{
    AD7768_Adc adc(kBus, kCs);
    QCOMPARE(adc.configure(AD7768_Adc::MED_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_4, AD7768_Adc::DECIMATION_128),
             SPI_ERR_NONE);
    QCOMPARE(chip->registerValue(0x00), quint8(0x00));
    QCOMPARE(chip->registerValue(0x01), quint8(0x0A));
    QCOMPARE(chip->registerValue(0x03), quint8(0x00));
    QCOMPARE(chip->registerValue(0x04), quint8(0x22));
    QCOMPARE(chip->registerValue(0x07), quint8(0x01));
}

void tst_AD7768_Adc::softResetRestoresDefaults()
{
    AD7768_Adc adc(kBus, kCs);
    // Moves registers 0x04 and 0x01 away from their defaults first, or the reset would have
    // nothing visible to undo.
    QCOMPARE(adc.setPowerMode(false, AD7768_Adc::FST_POWER_MODE, false), SPI_ERR_NONE);
    QCOMPARE(adc.configModeA(AD7768_Adc::WIDE_BAND, AD7768_Adc::DECIMATION_32), SPI_ERR_NONE);
    QCOMPARE(adc.softReset(), SPI_ERR_NONE);
    QCOMPARE(chip->softResets(), 1);
    QCOMPARE(chip->registerValue(0x04), quint8(0x00));
    QCOMPARE(chip->registerValue(0x01), quint8(0x0D));
}

// A fault of -1 selects the unpowered chip; other values are bus faults, applied before or after
// the driver is constructed as vanishAfterOpen says.
void tst_AD7768_Adc::failures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("vanishAfterOpen");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("transfers");

    QTest::newRow("no device node") << int(SimSpiFault::Vanished) << false << int(SPI_ERR_NOT_INITIALIZED) << 0;
    QTest::newRow("first write fails: nothing more is sent")
        << int(SimSpiFault::Vanished) << true << int(SPI_ERR_WRITE) << 1;
    // SPI has no acknowledge, so the driver can't notice a dead chip: six words go out and the
    // call succeeds.
    QTest::newRow("unpowered chip takes nothing") << -1 << false << int(SPI_ERR_NONE) << 6;
}

void tst_AD7768_Adc::failures()
{
    QFETCH(int, fault);
    QFETCH(bool, vanishAfterOpen);
    QFETCH(int, result);
    QFETCH(int, transfers);
    if (fault < 0)
        chip->setFault(SimAd7768Fault::Unpowered);
    else if (!vanishAfterOpen)
        sim->spiBus(kBus)->setFault(kCs, static_cast<SimSpiFault>(fault));
    AD7768_Adc adc(kBus, kCs);
    if (vanishAfterOpen)
        sim->spiBus(kBus)->setFault(kCs, static_cast<SimSpiFault>(fault));

    QCOMPARE(int(adc.configure(AD7768_Adc::MED_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_8, AD7768_Adc::DECIMATION_256)),
             result);
    QCOMPARE(sim->spiBus(kBus)->log().size(), transfers);
    // A configuration that reached the chip would have left 0x22 here, so 0x00 shows that nothing
    // arrived.
    QCOMPARE(chip->registerValue(0x04), quint8(0x00));
}

ORVANE_TEST_GUILESS_MAIN(tst_AD7768_Adc)
#include "tst_AD7768_Adc.moc"
