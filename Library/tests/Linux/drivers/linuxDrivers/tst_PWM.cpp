/*
 * Checks the sysfs PWM driver against files in a scratch tree instead of real hardware. A new tree
 * is built before each test function and each data row, so one row's writes don't reach the next.
 * The tests seed attribute files under the usual /sys paths, call the driver, then compare what it
 * wrote or what it reports back. The pure step calculation is also tested without files, because
 * the final file contents can't show the order of the writes.
 */
#include "Linux/drivers/linuxDrivers/PWM.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

#include <memory>

using Steps = QVector<PWM::Step>;
// Lets QTest carry a list of steps as a data column; the macro has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Steps)

namespace {
const QString kChip = QStringLiteral("/sys/class/pwm/pwmchip2");
const QString kPeriod = kChip + QStringLiteral("/pwm0/period");
const QString kDuty = kChip + QStringLiteral("/pwm0/duty_cycle");
}

class tst_PWM : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { root.reset(); }
    void exportsOnlyWhenChannelMissing();
    void frequencySteps_data();
    void frequencySteps();
    void setFrequencyKeepsRatio();
    void setDutyCycle_data();
    void setDutyCycle();
    void getDutyCycle_data();
    void getDutyCycle();
    void ownWritesReadBack_data();
    void ownWritesReadBack();
    void sameDutyNotWrittenAgain();
    void enableAndPolarity();

private:
    std::unique_ptr<ScratchRoot> root;
};

void tst_PWM::init()
{
    // The tree has to exist before a PWM is constructed, since the constructor already looks at
    // the chip's files.
    root = std::make_unique<ScratchRoot>();
    // A marker rather than an empty file, so that a test can tell "never written" from "written
    // with something".
    root->writeFile(kChip + "/export", "untouched");
    // These files also create the pwm0 directory, which makes channel 0 of chip 2 look exported.
    // The zeros mean no period has been set yet.
    for (const char* attribute : {"enable", "period", "duty_cycle", "polarity"})
        root->writeFile(kChip + "/pwm0/" + attribute, "0\n");
}

void tst_PWM::exportsOnlyWhenChannelMissing()
{
    PWM existing(2);
    QCOMPARE(root->readFile(kChip + "/export"), QByteArray("untouched"));

    // Chip 3 gets an export file but no pwm0 directory, so the constructor has to ask for channel
    // 0 by writing "0".
    root->writeFile("/sys/class/pwm/pwmchip3/export", "");
    PWM fresh(3);
    QCOMPARE(root->readFile("/sys/class/pwm/pwmchip3/export"), QByteArray("0"));
}

void tst_PWM::frequencySteps_data()
{
    QTest::addColumn<qint64>("period");
    QTest::addColumn<qint64>("duty");
    QTest::addColumn<double>("freq");
    QTest::addColumn<Steps>("steps");

    using S = PWM::Step;
    // The new period is 1e9 / 10000 = 100000 ns, below the old duty of 250000 ns. The kernel
    // refuses a period shorter than the duty, so the duty goes to 0 first and then to 25 % of the
    // new period, 25000.
    QTest::newRow("shorter period clears the duty first")
        << qint64(1000000) << qint64(250000) << 10000.0
        << Steps{{S::DutyCycle, 0}, {S::Period, 100000}, {S::DutyCycle, 25000}};
    // The old duty of 25000 fits in the new period, so no clearing step is needed. The new duty of
    // 250000 would not fit in the old period of 100000, hence period first.
    QTest::newRow("longer period: period first")
        << qint64(100000) << qint64(25000) << 1000.0
        << Steps{{S::Period, 1000000}, {S::DutyCycle, 250000}};
    // 1e9 / 3 is 333333333.33 and becomes 333333333; half of that ends in .5 and goes up to
    // 166666667.
    QTest::newRow("period rounds to nanoseconds")
        << qint64(1000) << qint64(500) << 3.0
        << Steps{{S::Period, 333333333}, {S::DutyCycle, 166666667}};
    // With a period of 0 there is no ratio to keep, so the duty comes out as 0 instead of the
    // result of a division by zero.
    QTest::newRow("no period yet") << qint64(0) << qint64(0) << 50.0
        << Steps{{S::Period, 20000000}, {S::DutyCycle, 0}};
    // Zero has no period (1e9 / 0), so the list stays empty and the current signal is left as it
    // is.
    QTest::newRow("zero frequency does nothing") << qint64(1000) << qint64(500) << 0.0 << Steps{};
    QTest::newRow("negative frequency does nothing") << qint64(1000) << qint64(500) << -5.0 << Steps{};
}

void tst_PWM::frequencySteps()
{
    QFETCH(qint64, period);
    QFETCH(qint64, duty);
    QFETCH(double, freq);
    QFETCH(Steps, steps);
    QCOMPARE(PWM::frequencySteps(period, duty, freq), steps);
}

void tst_PWM::setFrequencyKeepsRatio()
{
    root->writeFile(kPeriod, "1000000\n");
    root->writeFile(kDuty, "250000\n");
    // Same numbers as the first step row, this time through the files: 250000 of 1000000 becomes
    // 25000 of 100000.
    PWM(2).setFrequency(10000.0);
    QCOMPARE(root->readFile(kPeriod), QByteArray("100000"));
    QCOMPARE(root->readFile(kDuty), QByteArray("25000"));
}

void tst_PWM::setDutyCycle_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QByteArray>("duty");

    QTest::newRow("quarter") << 25.0 << QByteArray("250000");
    // 33.33333 % of 1000000 ns is 333333.3, and the file takes whole nanoseconds.
    QTest::newRow("rounded") << 33.33333 << QByteArray("333333");
    QTest::newRow("above 100 % is the full period") << 150.0 << QByteArray("1000000");
    QTest::newRow("below 0 % is zero") << -5.0 << QByteArray("0");
}

void tst_PWM::setDutyCycle()
{
    QFETCH(double, percent);
    QFETCH(QByteArray, duty);
    root->writeFile(kPeriod, "1000000\n");
    PWM(2).setDutyCycle(percent);
    QCOMPARE(root->readFile(kDuty), duty);
}

void tst_PWM::getDutyCycle_data()
{
    QTest::addColumn<QByteArray>("period");
    QTest::addColumn<QByteArray>("duty");
    QTest::addColumn<double>("percent");

    QTest::newRow("quarter") << QByteArray("200000\n") << QByteArray("50000\n") << 25.0;
    QTest::newRow("no period yet") << QByteArray("0\n") << QByteArray("0\n") << 0.0;
    // An empty period column stands for a missing file, not an empty one; the test body removes
    // the file and doesn't write it again.
    QTest::newRow("unreadable period") << QByteArray() << QByteArray("50000\n") << 0.0;
}

void tst_PWM::getDutyCycle()
{
    QFETCH(QByteArray, period);
    QFETCH(QByteArray, duty);
    QFETCH(double, percent);
    QFile::remove(root->path(kPeriod));
    if (!period.isEmpty())
        root->writeFile(kPeriod, period);
    root->writeFile(kDuty, duty);
    QCOMPARE(PWM(2).getDutyCycle(), percent);
}

// The duty read back is what this channel wrote, whatever the file says
// since; a write the file did not take is not remembered.
void tst_PWM::ownWritesReadBack_data()
{
    QTest::addColumn<bool>("frequencyFirst");
    QTest::addColumn<bool>("dutyFileThere");
    QTest::addColumn<double>("percent");

    QTest::newRow("its own duty") << false << true << 25.0;
    // At 2000 Hz the period is 500000 ns and 25 % of it is 125000. Both remembered values are
    // needed: using the 7 or the 3 from the files would give another percentage.
    QTest::newRow("its own period and duty") << true << true << 25.0;
    // With the duty file gone the write fails, so nothing is remembered and the getter falls back
    // to the file, which can't be read and counts as 0.
    QTest::newRow("a refused duty is read from the file") << false << false << 0.0;
}

void tst_PWM::ownWritesReadBack()
{
    QFETCH(bool, frequencyFirst);
    QFETCH(bool, dutyFileThere);
    QFETCH(double, percent);
    root->writeFile(kPeriod, "1000000\n");
    if (!dutyFileThere)
        QFile::remove(root->path(kDuty));
    PWM pwm(2);
    if (frequencyFirst)
        pwm.setFrequency(2000.0);
    pwm.setDutyCycle(25.0);
    // Overwrites the files behind the driver's back, so a getter that read them again would be
    // noticed.
    if (frequencyFirst)
        root->writeFile(kPeriod, "7\n");
    if (dutyFileThere)
        root->writeFile(kDuty, "3\n");
    QCOMPARE(pwm.getDutyCycle(), percent);
}

// The duty it holds from this channel is not written again; another is.
void tst_PWM::sameDutyNotWrittenAgain()
{
    root->writeFile(kPeriod, "1000000\n");
    PWM pwm(2);
    pwm.setDutyCycle(25.0);
    // If the second call wrote again, it would replace this marker with 250000.
    root->writeFile(kDuty, "marker");
    pwm.setDutyCycle(25.0);
    QCOMPARE(root->readFile(kDuty), QByteArray("marker"));
    pwm.setDutyCycle(50.0);
    QCOMPARE(root->readFile(kDuty), QByteArray("500000"));
}

void tst_PWM::enableAndPolarity()
{
    PWM pwm(2);
    pwm.setEnabled(true);
    QCOMPARE(root->readFile(kChip + "/pwm0/enable"), QByteArray("1"));
    QVERIFY(pwm.isEnabled());
    pwm.setEnabled(false);
    QCOMPARE(root->readFile(kChip + "/pwm0/enable"), QByteArray("0"));
    QVERIFY(!pwm.isEnabled());

    pwm.setInverted(true);
    QCOMPARE(root->readFile(kChip + "/pwm0/polarity"), QByteArray("inversed"));
    pwm.setInverted(false);
    QCOMPARE(root->readFile(kChip + "/pwm0/polarity"), QByteArray("normal"));

    // A missing enable file has to read as disabled, even on a channel object that worked before.
    QFile::remove(root->path(kChip + "/pwm0/enable"));
    QVERIFY(!pwm.isEnabled());
}

ORVANE_TEST_GUILESS_MAIN(tst_PWM)
#include "tst_PWM.moc"
