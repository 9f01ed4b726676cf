/*
 * Feeds function signatures to DbOperationName::shown as C strings and compares the text that
 * comes back. In the rows expecting a change, only the class name before the double colon differs;
 * return type, member name and parameters stay.
 */
#include "Common/database/DbOperationName.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// A store's operation is logged as the member of the handle that callers
// know; every other signature is logged as it is.
class tst_DbOperationName : public QObject
{
    Q_OBJECT

private slots:
    void shown_data();
    void shown();
};

void tst_DbOperationName::shown_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("reader") << QByteArray("Meter StationStore::getMeter(qint64, bool)")
                            << QByteArray("Meter DatabaseHandle::getMeter(qint64, bool)");
    // The return type has a class name of its own in angle brackets, which must be left as it is.
    QTest::newRow("template return type")
        << QByteArray("QVector<SiteScanChanResult> ResultStore::getSiteScanChanResultsBySiteScanTestResultKey(qint64)")
        << QByteArray("QVector<SiteScanChanResult> DatabaseHandle::getSiteScanChanResultsBySiteScanTestResultKey(qint64)");
    QTest::newRow("protected member") << QByteArray("void SequenceStore::createDefaultSequences()")
                                      << QByteArray("void DatabaseHandle::createDefaultSequences()");
    QTest::newRow("administration") << QByteArray("ErrorCodeString AdministrationStore::verifySchema()")
                                             << QByteArray("ErrorCodeString DatabaseHandle::verifySchema()");
    // Same return type as the row above, but DbSchemaCheck is not a store, so its name stays.
    QTest::newRow("helper") << QByteArray("ErrorCodeString DbSchemaCheck::verify()")
                            << QByteArray("ErrorCodeString DbSchemaCheck::verify()");
    // constData() of an empty QByteArray points to a terminated empty string, so shown gets no
    // null pointer here.
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_DbOperationName::shown()
{
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, expected);
    QCOMPARE(DbOperationName::shown(signature.constData()), expected);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbOperationName)
#include "tst_DbOperationName.moc"
