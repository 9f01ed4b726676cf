/*
 * Checks which fault a single comparison shows against the limits of model A1, and how many
 * readings in a row it takes before that fault is reported. The table rows build their readings
 * from a reference and a TUT vector, so that the error channel always agrees with the two, and
 * pass them to the static firstFault. The other two tests feed a BoraltFaultCheck object, whose
 * answer also depends on the readings it was given before.
 */
#include "workers/BoraltFaultCheck.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/math/euclideanModulo.h"

#include <QTest>

#include <cmath>

// QTest keeps the table's cells as meta types, so addColumn and QFETCH do not compile for Reading
// without this. It has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(BoraltFaultCheck::Reading)

namespace {
using S = YarloStatus;

// A comparison with the given reference and TUT, TUT phase and RCF taken as
// the reference over the TUT, the error channel as their difference.
BoraltFaultCheck::Reading reading(double ref, double tut, double tutPhase = 0, S::YRL_OPERATING_MODE mode = S::YRL_MODE_NORMAL)
{
    // The reference lies along the x axis and the error is the TUT vector minus it. For reading(5,
    // 2.9), ex is -2.1 and ey 0, so the error magnitude is 2.1, just over the limit of 2; its
    // angle is 180 degrees, and 180 - 180 passes 0 as its phase.
    BoraltFaultCheck::Reading r;
    const double rad = tutPhase * M_PI / 180;
    const double ex = tut * std::cos(rad) - ref;
    const double ey = tut * std::sin(rad);
    const double errAngle = std::atan2(ey, ex) * 180 / M_PI;
    r.live = YarloBoralt(ref, std::hypot(ex, ey), tut, wrapPhase180(180 - errAngle), tutPhase, false);
    r.mode = mode;
    return r;
}
}

class tst_BoraltFaultCheck : public QObject
{
    Q_OBJECT

private slots:
    void firstFault_data();
    void firstFault();
    void reportedFromTheThirdConsecutive();
    void notCheckedWhileCalibratingOrUncalibrated();
};

void tst_BoraltFaultCheck::firstFault_data()
{
    QTest::addColumn<BoraltFaultCheck::Reading>("reading");
    QTest::addColumn<QString>("fault");
    const auto hot = [] {
        BoraltFaultCheck::Reading r = reading(1, 1);
        r.temperatures.ct[1] = 100.5;
        return r;
    };
    const auto distorted = [] {
        BoraltFaultCheck::Reading r = reading(0.6, 0.6);
        r.thdTut = 0.11;
        return r;
    };
    // A1: threshold 0.025, zero point 0.0005, reference limit 21, error limit 2.
    QTest::newRow("steady") << reading(5, 5) << "";
    QTest::newRow("reference over its limit") << reading(21, 21) << "Reference is too high!";
    QTest::newRow("error channel over its limit") << reading(5, 2.9) << "Error channel is too high!";
    QTest::newRow("open secondary") << reading(1, 0) << "Open secondary!";
    QTest::newRow("no reference") << reading(0, 1) << "Reference channel is invalid!";
    // 91 degrees is just past a quarter turn. The ratio picks the message: 0.5 / 0.5 is 1, while
    // 0.4 / 0.5 is 0.8 and adds the wrong ratio to the polarity fault. The same 0.8 in phase, 1 /
    // 1.25, is a plain ratio mismatch.
    QTest::newRow("polarity at RCF 1") << reading(0.5, 0.5, 91) << "Wrong polarity!";
    QTest::newRow("polarity at RCF 0.8") << reading(0.4, 0.5, 91) << "Wrong ratio and polarity!";
    QTest::newRow("ratio") << reading(1, 1.25) << "Ratio mismatch!";
    QTest::newRow("polarity below the threshold") << reading(0.02, 0.02, 180) << "";
    QTest::newRow("harmonics far above the threshold") << distorted() << "High distortion / harmonics!";
    QTest::newRow("sensor above 100") << hot() << "Temperature is high!";
    QTest::newRow("demag ignores the ratio") << reading(0.5, 1, 0, S::YRL_MODE_DEMAG) << "";
    // Outside demagnetisation a TUT above the threshold is enough for a
    // polarity fault; while demagnetising the reference must be above it.
    QTest::newRow("polarity from the TUT alone") << reading(0.02, 0.5, 120) << "Wrong ratio and polarity!";
    QTest::newRow("demag polarity needs the reference") << reading(0.02, 0.5, 120, S::YRL_MODE_DEMAG) << "";
    QTest::newRow("demag polarity") << reading(0.5, 0.5, 120, S::YRL_MODE_DEMAG) << "Wrong polarity!";
}

void tst_BoraltFaultCheck::firstFault()
{
    QFETCH(BoraltFaultCheck::Reading, reading);
    QFETCH(QString, fault);
    const ErrorCodeString found = BoraltFaultCheck::firstFault(reading, YarloModel::model_Boralt_A1());
    // An empty cell stands for the default ErrorCodeString, which is what firstFault returns when
    // it finds nothing.
    QCOMPARE(found, fault.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_YARLO_BORALT, fault));
}

void tst_BoraltFaultCheck::reportedFromTheThirdConsecutive()
{
    BoraltFaultCheck check;
    const YarloModel& model = YarloModel::model_Boralt_A1();
    const BoraltFaultCheck::Reading open = reading(1, 0);
    QCOMPARE(check.check(open, model, 0).errorCode, 0);
    QCOMPARE(check.check(open, model, 0).errorCode, 0);
    // One good reading clears the count. Without that the next open reading would already be the
    // third and report.
    QCOMPARE(check.check(reading(1, 1), model, 0).errorCode, 0);
    QCOMPARE(check.check(open, model, 0).errorCode, 0);
    QCOMPARE(check.check(open, model, 0).errorCode, 0);
    QCOMPARE(check.check(open, model, 0).errorCode, int(ERR_YARLO_BORALT));
    // The fault is not a single event: it goes on being returned while the readings stay bad.
    QCOMPARE(check.check(open, model, 0).errorCode, int(ERR_YARLO_BORALT));
}

void tst_BoraltFaultCheck::notCheckedWhileCalibratingOrUncalibrated()
{
    BoraltFaultCheck check;
    const YarloModel& model = YarloModel::model_Boralt_A1();
    BoraltFaultCheck::Reading open = reading(1, 0, 0, S::YRL_MODE_EXT_CALIBRATION);
    // Three rounds, because an open secondary is reported from the third reading on; with two the
    // test would pass even if calibration were not exempt.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(check.check(open, model, 0).errorCode, 0);
    // Back in normal mode, so that the invalid calibration alone has to hold the fault back.
    open.mode = S::YRL_MODE_NORMAL;
    open.calibrationInvalid = true;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(check.check(open, model, 0).errorCode, 0);
}

ORVANE_TEST_MAIN(tst_BoraltFaultCheck)
#include "tst_BoraltFaultCheck.moc"
