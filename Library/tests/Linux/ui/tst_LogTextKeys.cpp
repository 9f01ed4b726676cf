/*
 * Sends key codes to LogTextKeys::handle() and checks where the text cursor and the scroll bar of
 * a QPlainTextEdit end up. Each row of keys_data() runs keys() once on a fresh Shown, which starts
 * in the middle so that a move in either direction can be seen. The last test presses the page
 * keys far past both ends and then checks the captions.
 */
#include "Linux/ui/diagnostics/LogTextKeys.h"
#include "helpers/TestRegistry.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

// The log viewers' keys on a file of 200 lines shown 10 lines high, the
// cursor and the scroll bar in the middle.
class tst_LogTextKeys : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void scrollStopsAtTheEnds();
};

namespace {
struct Shown
{
    QPlainTextEdit text;

    Shown()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        text.setPlainText(lines.join(QLatin1Char('\n')));
        text.resize(400, 10 * text.fontMetrics().height());
        // The widget gets its pending resize when it is shown; the scroll bar's range, read below,
        // depends on that size.
        text.show();
        QTextCursor middle = text.textCursor();
        // The 200 lines make 1690 characters, the closing paragraph mark included, so the cursor
        // starts at 845, clear of both ends.
        middle.setPosition(text.document()->characterCount() / 2);
        text.setTextCursor(middle);
        // Set after the cursor, because placing the cursor may itself scroll the view.
        text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum() / 2);
    }
};
}

void tst_LogTextKeys::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("handled");
    // Where the cursor goes (-1 start, 1 end, 0 stays) and the scroll bar moves (pages).
    QTest::addColumn<int>("cursorTo");
    QTest::addColumn<int>("pages");
    QTest::newRow("F1 to the start") << int(Qt::Key_F1) << true << -1 << 0;
    QTest::newRow("F2 to the end") << int(Qt::Key_F2) << true << 1 << 0;
    QTest::newRow("F3 a page up") << int(Qt::Key_F3) << true << 0 << -1;
    QTest::newRow("F4 a page down") << int(Qt::Key_F4) << true << 0 << 1;
    // Unhandled keys must also leave the cursor and the view where they were, hence the two zeros.
    QTest::newRow("F5 is the page's") << int(Qt::Key_F5) << false << 0 << 0;
    QTest::newRow("Return is the page's") << int(Qt::Key_Return) << false << 0 << 0;
    QTest::newRow("PageUp is the page's") << int(Qt::Key_PageUp) << false << 0 << 0;
}

void tst_LogTextKeys::keys()
{
    QFETCH(int, key);
    QFETCH(bool, handled);
    QFETCH(int, cursorTo);
    QFETCH(int, pages);
    Shown shown;
    QScrollBar* bar = shown.text.verticalScrollBar();
    // With more than four pages of range the middle is over two pages from either end, so a move
    // of one page is not cut short.
    QVERIFY(bar->maximum() > 4 * bar->pageStep());
    const int cursor = shown.text.textCursor().position();
    const int scrolled = bar->value();

    QCOMPARE(LogTextKeys::handle(&shown.text, key), handled);
    const int end = shown.text.document()->characterCount() - 1;
    QCOMPARE(shown.text.textCursor().position(), cursorTo < 0 ? 0 : cursorTo > 0 ? end : cursor);
    // The jumps to start and end scroll the view along with the cursor, so the bar is compared
    // just for the rows that leave the cursor alone.
    if (cursorTo == 0)
        QCOMPARE(bar->value(), scrolled + pages * bar->pageStep());
}

void tst_LogTextKeys::scrollStopsAtTheEnds()
{
    Shown shown;
    QScrollBar* bar = shown.text.verticalScrollBar();
    for (int i = 0; i < 100; ++i)
        LogTextKeys::handle(&shown.text, Qt::Key_F4);
    QCOMPARE(bar->value(), bar->maximum());
    for (int i = 0; i < 100; ++i)
        LogTextKeys::handle(&shown.text, Qt::Key_F3);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(LogTextKeys::captions(),
             QStringList({"MOVE TO START", "MOVE TO END", "MOVE UP", "MOVE DOWN", QString()}));
}

ORVANE_TEST_MAIN(tst_LogTextKeys)
#include "tst_LogTextKeys.moc"
