/*
 * Checks the translation between a board's own error codes and the common ones, in both directions
 * for each row. The translation depends on the board's address, so the same code may change for
 * one address and pass unchanged for another.
 */
#include "Linux/drivers/serial/BppCodeNumbering.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_BppCodeNumbering : public QObject
{
    Q_OBJECT

private slots:
    void numbering_data();
    void numbering();
};

void tst_BppCodeNumbering::numbering_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("common");
    const int ownBoards[] = {16, 18};
    for (int address : ownBoards) {
        QTest::addRow("%d: 205", address) << address << 205 << 214;
        QTest::addRow("%d: 211", address) << address << 211 << 204;
        QTest::addRow("%d: 213", address) << address << 213 << 218;
        QTest::addRow("%d: 8000", address) << address << 8000 << 9000;
        QTest::addRow("%d: 8001", address) << address << 8001 << 9001;
        QTest::addRow("%d: 8002", address) << address << 8002 << 9002;
        // Codes outside the table pass through, and 0 has to stay 0.
        QTest::addRow("%d: 0", address) << address << 0 << 0;
        QTest::addRow("%d: 207", address) << address << 207 << 207;
    }
    // Other addresses already use the common codes, so 8001 must not become 9001 here.
    QTest::newRow("19 keeps 8001") << 19 << 8001 << 8001;
    QTest::newRow("170 keeps 205") << 170 << 205 << 205;
}

void tst_BppCodeNumbering::numbering()
{
    QFETCH(int, address);
    QFETCH(int, board);
    QFETCH(int, common);
    QCOMPARE(BppCodeNumbering::toCommon(quint8(address), board), common);
    // The reverse call needs the mapping to be one to one: 205 gives 214, and 214 must give 205
    // again.
    QCOMPARE(BppCodeNumbering::toBoard(quint8(address), common), board);
}

ORVANE_TEST_GUILESS_MAIN(tst_BppCodeNumbering)
#include "tst_BppCodeNumbering.moc"
