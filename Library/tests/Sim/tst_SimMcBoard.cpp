#include "Sim/SimMcBoard.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Linux/drivers/serial/BppFrame.h"

#include <QTest>

// What a board on a line keeps of what it heard.
class tst_SimMcBoard : public QObject
{
    Q_OBJECT

private slots:
    void recordKeepsTheNewestTraffic();
};

// A board polled for hours keeps a bounded record, and the newest request is
// always the last in it.
void tst_SimMcBoard::recordKeepsTheNewestTraffic()
{
    SimMcBoard board{SimMcBoardState(4)};
    int answers = 0;
    const SimMcBoard::Answer count = [&answers](const QByteArray&, int) { ++answers; };
    const int polls = 4 * SimMcBoard::keptRequests; // past both bounds
    for (int poll = 0; poll < polls; ++poll) {
        const QByteArray frame = BppFrame::encode(4, MC_CMN_COM_CHECK, quint8(poll), QByteArray(1, char(poll >> 8)));
        board.hear(frame.constData(), frame.size(), count);
    }
    QCOMPARE(answers, polls);
    const QVector<BppFrame> requests = board.requests();
    QVERIFY(requests.size() >= SimMcBoard::keptRequests);
    QVERIFY(requests.size() <= 2 * SimMcBoard::keptRequests);
    QCOMPARE(requests.last().cmd1, quint8(polls - 1));
    QCOMPARE(requests.last().body, QByteArray(1, char((polls - 1) >> 8)));

    const QByteArray heard = board.received();
    const QByteArray last = BppFrame::encode(4, MC_CMN_COM_CHECK, quint8(polls - 1), QByteArray(1, char((polls - 1) >> 8)));
    QVERIFY(heard.size() >= SimMcBoard::keptBytes);
    QVERIFY(heard.size() <= 2 * SimMcBoard::keptBytes);
    QVERIFY(heard.endsWith(last));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcBoard)
#include "tst_SimMcBoard.moc"
