#include "Common/drivers/HandshakeDigest.h"
#include "helpers/TestRegistry.h"

#include "helpers/KeccakOracle.h"

#include <QTest>

class tst_HandshakeDigest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { HandshakeDigest::setMarker(QString()); }
    void keccakNotSha3();
    void digestMatchesOracle();
    void markerIsASetting();
    void digestsFollowTheMarker();
    void equals_data();
    void equals();
};

// The original Keccak padding: SHA3-256 of the empty text would be a7ffc6f8...
void tst_HandshakeDigest::keccakNotSha3()
{
    QCOMPARE(HandshakeDigest::digest(QString()),
             QStringLiteral("c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"));
}

void tst_HandshakeDigest::digestMatchesOracle()
{
    const QStringList texts{QString(),
                            QStringLiteral("abc"),
                            QStringLiteral("127.0.0.1Rv3kT"),
                            QStringLiteral("::ffff:192.168.1.20Rv3kT"),
                            QStringLiteral("Zähler \u00b5A \u2713"),
                            QString(135, QLatin1Char('x')), // one byte short of a block
                            QString(136, QLatin1Char('x')), // exactly one block
                            QString(1000, QLatin1Char('y'))};
    KeccakOracle& oracle = KeccakOracle::instance();
    if (!oracle.available())
        QSKIP(qPrintable(oracle.skipReason()));
    for (const QString& text : texts)
        QCOMPARE(HandshakeDigest::digest(text), oracle.digest(text));
}

void tst_HandshakeDigest::markerIsASetting()
{
    QCOMPARE(HandshakeDigest::marker(), QStringLiteral("Rv3kT"));
    HandshakeDigest::setMarker(QStringLiteral("a1b2c"));
    QCOMPARE(HandshakeDigest::marker(), QStringLiteral("a1b2c"));
    HandshakeDigest::setMarker(QString());
    QCOMPARE(HandshakeDigest::marker(), QStringLiteral("Rv3kT"));
}

void tst_HandshakeDigest::digestsFollowTheMarker()
{
    const QString before = HandshakeDigest::handshake(QStringLiteral("10.0.0.5"));
    QCOMPARE(before, HandshakeDigest::digest(QStringLiteral("10.0.0.5Rv3kT")));
    QCOMPARE(HandshakeDigest::elevatedAccess("u", "c", "x", "n"), HandshakeDigest::digest("uRv3kTcRv3kTxRv3kTxRv3kTnRv3kT"));

    HandshakeDigest::setMarker(QStringLiteral("a1b2c"));
    QCOMPARE(HandshakeDigest::handshake(QStringLiteral("10.0.0.5")), HandshakeDigest::digest("10.0.0.5a1b2c"));
    QVERIFY(HandshakeDigest::handshake(QStringLiteral("10.0.0.5")) != before);
}

void tst_HandshakeDigest::equals_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("equal");
    const QString digest = HandshakeDigest::digest(QStringLiteral("abc"));
    QTest::newRow("same") << digest << digest << true;
    QTest::newRow("upper case") << digest.toUpper() << digest << false;
    QTest::newRow("last digit differs") << digest.left(63) + QLatin1Char(digest.endsWith('0') ? '1' : '0') << digest
                                        << false;
    QTest::newRow("prefix") << digest.left(32) << digest << false;
    QTest::newRow("longer") << digest + QLatin1Char('0') << digest << false;
    QTest::newRow("empty against digest") << QString() << digest << false;
    QTest::newRow("both empty") << QString() << QString() << true;
}

void tst_HandshakeDigest::equals()
{
    QFETCH(QString, received);
    QFETCH(QString, expected);
    QFETCH(bool, equal);
    QCOMPARE(HandshakeDigest::equals(received, expected), equal);
}

ORVANE_TEST_GUILESS_MAIN(tst_HandshakeDigest)
#include "tst_HandshakeDigest.moc"
