/*
 * Feeds charger status codes to EVCC::checkEvseStatus and compares the text and the code that come
 * back. Each row pairs a status with the failure text expected of it, and one test body runs once
 * per row.
 */
#include "drivers/deviceDrivers/EVCC.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_EvseStatusCheck : public QObject
{
    Q_OBJECT

private slots:
    void statusCodes_data();
    void statusCodes();
};

void tst_EvseStatusCheck::statusCodes_data()
{
    QTest::addColumn<qint32>("status");
    QTest::addColumn<QString>("failure");
    QTest::newRow("not ready") << 0 << QString();
    QTest::newRow("ready") << 1 << QString();
    QTest::newRow("shutdown") << 2 << "Charger has shutdown!";
    QTest::newRow("utility interrupt") << 3 << "Charger has detected a utility interrupt event!";
    QTest::newRow("isolation monitoring") << 4 << QString();
    QTest::newRow("emergency shutdown") << 5 << "Charger has an emergency shutdown!";
    QTest::newRow("malfunction") << 6 << "Charger has malfunctioned!";
    QTest::newRow("reserved") << 11 << QString();
}

void tst_EvseStatusCheck::statusCodes()
{
    QFETCH(qint32, status);
    QFETCH(QString, failure);
    const ErrorCodeString result = EVCC::checkEvseStatus(status);
    QCOMPARE(result.errorString, failure);
    // No failure text must go with code 0, any failure text with code 2: status 4 gives 0, status
    // 5 gives 2.
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
}

ORVANE_TEST_GUILESS_MAIN(tst_EvseStatusCheck)
#include "tst_EvseStatusCheck.moc"
