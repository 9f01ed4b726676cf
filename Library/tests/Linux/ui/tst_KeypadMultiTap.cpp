/*
 * Tests the two keypad helpers on bare widgets, without a popup: KeypadMultiTap, which turns
 * repeated presses of a key into letters and signs, and KeypadComboSearch, which picks a combo box
 * item from typed digits. Both depend on the time between presses, so the tests advance a
 * simulated clock installed in UiElapsedTimer, and a limit can be checked to the millisecond.
 */
#include "Linux/ui/KeypadComboSearch.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/KeypadMultiTap.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Sim/SimClock.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// "2@0" is the 2 key at 0 ms; R is the Right arrow, B Backspace.
int keyOf(QChar c)
{
    switch (c.unicode()) {
    case '-':
        return Qt::Key_Minus;
    case '.':
        return Qt::Key_Period;
    case 'R':
        return Qt::Key_Right;
    case 'B':
        return Qt::Key_Backspace;
    default:
        // Relies on the digit keys being consecutive: '7' gives Qt::Key_0 + 7, which is Qt::Key_7.
        // Other characters are not rejected, so the rows must keep to digits and the signs listed
        // above.
        return Qt::Key_0 + (c.unicode() - '0');
    }
}
}

class tst_KeypadMultiTap : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void digitReplacesFullSelection();
    void minusKeepsFullSelection();
    void repetitionAfterClearedSelectionInserts();
    void completerFollowsText();
    void comboSearch_data();
    void comboSearch();
    void comboSearchTextExpires();

private:
    std::shared_ptr<SimClock> clock;
};

void tst_KeypadMultiTap::init()
{
    clock = std::make_shared<SimClock>();
    clock->advance(100000);
    UiElapsedTimer::setClock(clock);
}

void tst_KeypadMultiTap::cleanup()
{
    UiElapsedTimer::setClock(nullptr);
}

// Presses are separated by one blank, and each time counts from the start of the row, not from the
// press before. Times must not decrease within a row.
void tst_KeypadMultiTap::typing_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("text");
    // The first press types the digit and later ones replace it in turn: 2, A, B, C, then 2 again.
    QTest::newRow("2 four times is C") << "2@0 2@100 2@200 2@300" << "C";
    QTest::newRow("2 five times wraps to 2") << "2@0 2@100 2@200 2@300 2@400" << "2";
    QTest::newRow("2 six times is A") << "2@0 2@100 2@200 2@300 2@400 2@500" << "A";
    QTest::newRow("7 five times is S") << "7@0 7@100 7@200 7@300 7@400" << "S";
    QTest::newRow("9 five times is Z") << "9@0 9@100 9@200 9@300 9@400" << "Z";
    QTest::newRow("0 three times is 0") << "0@0 0@100 0@200" << "0";
    QTest::newRow("0 four times is 0") << "0@0 0@100 0@200 0@300" << "0";
    QTest::newRow("0 five times is a blank") << "0@0 0@100 0@200 0@300 0@400" << " ";
    QTest::newRow("minus cycles to percent") << "-@0 -@10 -@20 -@30" << "%";
    QTest::newRow("point cycles to hash") << ".@0 .@10 .@20 .@30" << "#";
    QTest::newRow("1 cycles to backslash") << "1@0 1@10 1@20" << "\\";
    // The gaps are 900 ms each, so the third press still repeats although 1800 ms have passed
    // since the first.
    QTest::newRow("window counts from the previous press") << "2@0 2@900 2@1800" << "B";
    // The limit itself is outside the window: a gap of 1000 ms starts a new character, while 999
    // ms in the next row still replaces the old one.
    QTest::newRow("a pause of one second types anew") << "2@0 2@1000" << "22";
    QTest::newRow("just inside the window repeats") << "2@0 2@999" << "A";
    QTest::newRow("pause restarts the cycle") << "2@0 2@100 2@1100 2@1200" << "AA";
    // Two states are kept apart here: whether the last character may be overwritten, and how far
    // the key's cycle has got. The arrow resets only the first, so the next press adds an "A" and
    // leaves the "2" standing.
    QTest::newRow("arrow ends the repetition, not the cycle") << "2@0 R@100 2@200" << "2A";
    QTest::newRow("other key in between keeps its cycle") << "2@0 3@100 2@200" << "23A";
    // Backspace removes the "A", but the cycle goes on from there, so the next press writes "B"
    // and not "2".
    QTest::newRow("backspace then the same key") << "2@0 2@100 B@200 2@300" << "B";
}

void tst_KeypadMultiTap::typing()
{
    QFETCH(QString, presses);
    QFETCH(QString, text);
    KeypadMultiTap multiTap;
    QLineEdit edit;
    const qint64 start = clock->nowMs();
    for (const QString& press : presses.split(QLatin1Char(' '))) {
        // Turns the row's absolute time into a step for the clock: with 2@900 after 2@0 it
        // advances by 900. The first two characters, key and @, are skipped to read the number.
        clock->advance(start + press.mid(2).toLongLong() - clock->nowMs());
        const int key = keyOf(press.at(0));
        const bool consumed = multiTap.edit(&edit, key);
        QCOMPARE(consumed, KeypadMultiTap::isTableKey(key));
        // Arrow and Backspace are not in the table, so edit() leaves them and the line edit must
        // get them itself, as it would from a real keyboard.
        if (!consumed)
            QTest::keyClick(&edit, Qt::Key(key));
    }
    QCOMPARE(edit.text(), text);
}

void tst_KeypadMultiTap::digitReplacesFullSelection()
{
    KeypadMultiTap multiTap;
    QLineEdit edit(QStringLiteral("1234"));
    edit.selectAll();
    QVERIFY(multiTap.edit(&edit, Qt::Key_5));
    QCOMPARE(edit.text(), QStringLiteral("5"));
    QCOMPARE(edit.cursorPosition(), 1);
}

// Unlike a digit, minus does not replace a fully selected text. selectAll() leaves the cursor at
// the end even after it was moved to 0, and that is where the sign is added.
void tst_KeypadMultiTap::minusKeepsFullSelection()
{
    KeypadMultiTap multiTap;
    QLineEdit edit(QStringLiteral("12"));
    edit.selectAll();
    edit.setCursorPosition(0);
    edit.selectAll();
    QVERIFY(multiTap.edit(&edit, Qt::Key_Minus));
    QCOMPARE(edit.text(), QStringLiteral("12-"));
}

// A repeated key whose previous character went with a replaced selection has
// nothing left to overwrite; it starts the text instead of writing before it.
void tst_KeypadMultiTap::repetitionAfterClearedSelectionInserts()
{
    KeypadMultiTap multiTap;
    QLineEdit edit;
    multiTap.edit(&edit, Qt::Key_2);
    edit.selectAll();
    // Short enough to count as a repetition, so the key moves on to "A" although the "2" it would
    // overwrite is selected and gets replaced.
    clock->advance(100);
    QVERIFY(multiTap.edit(&edit, Qt::Key_2));
    QCOMPARE(edit.text(), QStringLiteral("A"));
}

void tst_KeypadMultiTap::completerFollowsText()
{
    KeypadMultiTap multiTap;
    QLineEdit edit;
    // Owned by the line edit through its parent, so it needs no deletion here.
    auto* completer = new QCompleter(QStringList{QStringLiteral("ABC"), QStringLiteral("XYZ")}, &edit);
    edit.setCompleter(completer);
    multiTap.edit(&edit, Qt::Key_2);
    clock->advance(100);
    multiTap.edit(&edit, Qt::Key_2);
    // The prefix must follow the replacement as well as the first press: "A", not the "2" it took
    // the place of.
    QCOMPARE(completer->completionPrefix(), QStringLiteral("A"));
}

// The items are 10, 20 and 21. Page style takes the last match and announces each choice; popup
// style takes the first match and stays silent.
void tst_KeypadMultiTap::comboSearch_data()
{
    QTest::addColumn<bool>("pageStyle");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("activations");
    QTest::newRow("page: last item containing 2") << true << "2" << "21" << 1;
    QTest::newRow("page: lone 0 kept, last containing 0") << true << "0" << "20" << 1;
    // The 2 alone first chooses 21, the last match, then "20" narrows it to 20, hence two
    // activations.
    QTest::newRow("page: two digits narrow the search") << true << "20" << "20" << 2;
    QTest::newRow("page: no match changes nothing") << true << "5" << "10" << 0;
    // The first 0 chooses 20; the second leaves nothing to search for, and the last item, 21, is
    // taken.
    QTest::newRow("page: leading zero clears to the last item") << true << "00" << "21" << 2;
    QTest::newRow("popup: first item containing 2") << false << "2" << "20" << 0;
    QTest::newRow("popup: 0 cleared, first item") << false << "0" << "10" << 0;
    QTest::newRow("popup: two digits") << false << "21" << "21" << 0;
}

void tst_KeypadMultiTap::comboSearch()
{
    QFETCH(bool, pageStyle);
    QFETCH(QString, digits);
    QFETCH(QString, chosen);
    QFETCH(int, activations);
    QComboBox combo;
    combo.addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")});
    QSignalSpy activated(&combo, qOverload<int>(&QComboBox::activated));
    QSignalSpy textActivated(&combo, &QComboBox::textActivated);
    KeypadComboSearch search(pageStyle ? KeypadComboSearch::Style::Page : KeypadComboSearch::Style::Popup);
    for (const QChar digit : digits) {
        search.typeDigit(&combo, digit);
        // Keeps the digits well within the one-second limit, so that they build up one search
        // text.
        clock->advance(200);
    }
    QCOMPARE(combo.currentText(), chosen);
    QCOMPARE(activated.count(), activations);
    QCOMPARE(textActivated.count(), activations);
    // The list of signals is empty when nothing was activated, and last() must not be called on
    // it.
    if (activations > 0)
        QCOMPARE(activated.last().at(0).toInt(), combo.currentIndex());
}

void tst_KeypadMultiTap::comboSearchTextExpires()
{
    QComboBox combo;
    combo.addItems({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("2")});
    KeypadComboSearch search(KeypadComboSearch::Style::Popup);
    search.typeDigit(&combo, QLatin1Char('1'));
    clock->advance(999);
    search.typeDigit(&combo, QLatin1Char('2'));
    QCOMPARE(search.searchText(), QStringLiteral("12"));
    QCOMPARE(combo.currentText(), QStringLiteral("12"));
    clock->advance(1000);
    search.typeDigit(&combo, QLatin1Char('2'));
    QCOMPARE(search.searchText(), QStringLiteral("2"));
    // The match is by containing, not by equality, so "2" alone still stops at "12", which comes
    // before the item "2". The combo box thus looks the same as before, and only searchText()
    // shows that the old digits have expired.
    QCOMPARE(combo.currentText(), QStringLiteral("12"));
}

ORVANE_TEST_MAIN(tst_KeypadMultiTap)
#include "tst_KeypadMultiTap.moc"
