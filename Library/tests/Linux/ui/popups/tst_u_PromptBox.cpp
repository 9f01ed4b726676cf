/*
 * Drives a prompt popup from the outside, as a user would: text goes into its line edit, a button
 * or key submits it, and signal spies together with the box's visibility show the outcome. The
 * tests with a _data partner run once per row of its table, each time with a new box. Clicks and
 * key events are delivered synchronously, so the results can be compared right after them without
 * waiting. The one state shared between tests is the clock behind UiElapsedTimer, which is put
 * back after each of them.
 */
#include "Linux/ui/UiElapsedTimer.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Sim/SimClock.h"
#include "helpers/UiArtefacts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
QLineEdit* input(QWidget* box)
{
    // The search covers all descendants by object name, so the string has to match the name the
    // form gives its line edit; the tests use the result directly.
    return box->findChild<QLineEdit*>(QStringLiteral("txtInput"));
}
}

class tst_u_PromptBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void reply_data();
    void reply();
    void defaultValue_data();
    void defaultValue();
    void keysSubmit_data();
    void keysSubmit();
    void keypadTypesIntoInput();
    void screenshot();
};

void tst_u_PromptBox::cleanup()
{
    // Qt Test runs this after each row as well, even when a comparison has failed and left the
    // test early, so the simulated clock of the keypad test can't leak into the next one.
    UiElapsedTimer::setClock(nullptr);
}

void tst_u_PromptBox::reply_data()
{
    // The enum travels as a plain int, which QTest can store without a metatype declaration;
    // reply() casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("value");
    const int intReply = u_PromptBox::INT_REPLY;
    const int doubleReply = u_PromptBox::DOUBLE_REPLY;
    const int stringReply = u_PromptBox::STRING_REPLY;
    QTest::newRow("int") << intReply << "42" << true << QVariant(42);
    QTest::newRow("int negative") << intReply << "-3" << true << QVariant(-3);
    QTest::newRow("int with keypad blanks") << intReply << " 17 " << true << QVariant(17);
    QTest::newRow("int digits then letter refused") << intReply << "12A" << false << QVariant();
    QTest::newRow("int empty refused") << intReply << "" << false << QVariant();
    QTest::newRow("int decimal refused") << intReply << "3.5" << false << QVariant();
    // 99999999999 is above 2147483647, the largest 32-bit int, so the conversion has to fail
    // rather than wrap or clamp.
    QTest::newRow("int beyond range refused") << intReply << "99999999999" << false << QVariant();
    QTest::newRow("double") << doubleReply << "-0.25" << true << QVariant(-0.25);
    QTest::newRow("double integer text") << doubleReply << "7" << true << QVariant(7.0);
    QTest::newRow("double no number refused") << doubleReply << "ABC" << false << QVariant();
    QTest::newRow("double empty refused") << doubleReply << "" << false << QVariant();
    QTest::newRow("double infinity refused") << doubleReply << "inf" << false << QVariant();
    // Blanks are trimmed for numbers only: " 17 " answers 17, while a string reply keeps its outer
    // spaces.
    QTest::newRow("string as typed") << stringReply << " AB 1 " << true << QVariant(QStringLiteral(" AB 1 "));
    QTest::newRow("string empty") << stringReply << "" << true << QVariant(QString());
}

// A numeric prompt refuses a text that is no number and stays open with the
// text selected, instead of answering 0.
void tst_u_PromptBox::reply()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QVariant, value);
    u_PromptBox box(QStringLiteral("Enter the value"), u_PromptBox::Type(type));
    QSignalSpy ints(&box, &Iu_Popup::popupIntReply);
    QSignalSpy doubles(&box, &Iu_Popup::popupDoubleReply);
    QSignalSpy strings(&box, &Iu_Popup::popupStringReply);
    box.show();
    input(&box)->setText(typed);
    box.findChild<QPushButton*>(QStringLiteral("btnEnter"))->click();

    QCOMPARE(box.isVisible(), !accepted);
    // Summing the three spies shows that an accepted text sends one reply in total, and a refused
    // one sends none on any signal.
    QCOMPARE(ints.count() + doubles.count() + strings.count(), accepted ? 1 : 0);
    if (!accepted) {
        QCOMPARE(input(&box)->text(), typed);
        QCOMPARE(input(&box)->selectedText(), typed);
        return;
    }
    QCOMPARE(box.result(), 1);
    QSignalSpy& spy = type == u_PromptBox::INT_REPLY ? ints : type == u_PromptBox::DOUBLE_REPLY ? doubles : strings;
    QCOMPARE(spy.first().at(0), value);
}

void tst_u_PromptBox::defaultValue_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("spaces removed") << "" << "  12.5 " << "12.5";
    // An empty default is no request to clear: the 7 already in the line survives.
    QTest::newRow("empty leaves the line") << "7" << "" << "7";
}

void tst_u_PromptBox::defaultValue()
{
    QFETCH(QString, before);
    QFETCH(QString, defaultText);
    QFETCH(QString, shown);
    u_PromptBox box(QStringLiteral("Value"), u_PromptBox::DOUBLE_REPLY);
    input(&box)->setText(before);
    box.setDefaultValue(defaultText);
    QCOMPARE(input(&box)->text(), shown);
}

void tst_u_PromptBox::keysSubmit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("submits");
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    // The counter-example: a key that doesn't submit leaves the box open with no reply.
    QTest::newRow("F5") << int(Qt::Key_F5) << false;
}

// Keys typed while the line has the focus: Page Up reaches the popup through
// the keypad routing, Return because the line edit leaves it alone.
void tst_u_PromptBox::keysSubmit()
{
    QFETCH(int, key);
    QFETCH(bool, submits);
    u_PromptBox box(QStringLiteral("Kh"), u_PromptBox::INT_REPLY);
    QSignalSpy ints(&box, &Iu_Popup::popupIntReply);
    box.show();
    input(&box)->setText(QStringLiteral("5"));
    // The key goes to the line edit and not to the box, so the path from the focused child up to
    // the popup is tested too.
    QTest::keyClick(input(&box), Qt::Key(key));
    QCOMPARE(ints.count(), submits ? 1 : 0);
    QCOMPARE(box.isVisible(), !submits);
}

void tst_u_PromptBox::keypadTypesIntoInput()
{
    auto clock = std::make_shared<SimClock>();
    UiElapsedTimer::setClock(clock);
    u_PromptBox box(QStringLiteral("Serial"), u_PromptBox::STRING_REPLY);
    QSignalSpy strings(&box, &Iu_Popup::popupStringReply);
    box.show();
    // Quick presses of one key step through its characters, so three times 7 gives Q; the 4 is
    // another key and starts a new character, which makes "Q4". Time moves only through advance(),
    // so the result doesn't depend on the speed of the machine.
    for (const Qt::Key key : {Qt::Key_7, Qt::Key_7, Qt::Key_7, Qt::Key_4}) {
        QTest::keyClick(input(&box), key);
        clock->advance(200);
    }
    QTest::keyClick(input(&box), Qt::Key_PageUp);
    QCOMPARE(strings.count(), 1);
    QCOMPARE(strings.first().at(0).toString(), QStringLiteral("Q4"));
}

void tst_u_PromptBox::screenshot()
{
    u_PromptBox box(QStringLiteral("Enter the meter Kh:"), u_PromptBox::DOUBLE_REPLY);
    box.setDefaultValue(QStringLiteral("7.2"));
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(!UiArtefacts::savePopup(&box, QStringLiteral("popup_prompt")).isEmpty());
}

ORVANE_TEST_MAIN(tst_u_PromptBox)
#include "tst_u_PromptBox.moc"
