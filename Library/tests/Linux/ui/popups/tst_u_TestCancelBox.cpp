/*
 * Checks the texts of a three-button popup, its first focus and the result code each way out
 * gives: 0 to skip the test, 1 to cancel the sequence, -1 to close. The codes are read in two
 * ways, from exec() for clicks and from the finished signal for keys. Tests that depend on focus
 * first wait until the window is active, because QApplication::focusWidget() follows the active
 * window.
 */
#include "Linux/ui/popups/u_TestCancelBox.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
QPushButton* button(QWidget* box, const QString& name)
{
    return box->findChild<QPushButton*>(name);
}
}

class tst_u_TestCancelBox : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void buttons_data();
    void buttons();
    void keys_data();
    void keys();
};

void tst_u_TestCancelBox::form()
{
    u_TestCancelBox box(QStringLiteral("Test 3 of 8 is running.\nWhat do you want to do?"));
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("ERROR MESSAGE"));
    QCOMPARE(button(&box, QStringLiteral("btnCancelTest"))->text(), QStringLiteral("SKIP TEST"));
    QCOMPARE(button(&box, QStringLiteral("btnCancelSequence"))->text(), QStringLiteral("CANCEL SEQUENCE"));
    QCOMPARE(button(&box, QStringLiteral("btnClosePopup"))->text(), QStringLiteral("CLOSE POPUP"));
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // SKIP TEST has the focus as soon as the box opens, so a Return pressed at once skips the
    // test.
    QCOMPARE(QApplication::focusWidget(), button(&box, QStringLiteral("btnCancelTest")));
    QVERIFY(!UiArtefacts::savePopup(&box, QStringLiteral("popup_testcancel")).isEmpty());
}

void tst_u_TestCancelBox::buttons_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("result");
    QTest::newRow("skip test") << "btnCancelTest" << 0;
    QTest::newRow("cancel sequence") << "btnCancelSequence" << 1;
    QTest::newRow("close popup") << "btnClosePopup" << -1;
}

void tst_u_TestCancelBox::buttons()
{
    QFETCH(QString, clicked);
    QFETCH(int, result);
    u_TestCancelBox box(QStringLiteral("m"));
    // exec() blocks, so the click is queued beforehand and runs once the dialog's own event loop
    // has started.
    QTimer::singleShot(0, &box, [&box, clicked] { button(&box, clicked)->click(); });
    QCOMPARE(box.exec(), result);
}

void tst_u_TestCancelBox::keys_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("finishes");
    QTest::addColumn<int>("result");
    // The count of 1 matters here: a Return handled by both the button and the dialog would finish
    // the box twice.
    QTest::newRow("Return on SKIP TEST answers 0 once") << "btnCancelTest" << int(Qt::Key_Return) << 1 << 0;
    QTest::newRow("Enter on CANCEL SEQUENCE") << "btnCancelSequence" << int(Qt::Key_Enter) << 1 << 1;
    QTest::newRow("Page Up closes") << "btnCancelTest" << int(Qt::Key_PageUp) << 1 << -1;
    // Without a focused button Return must not pick an answer. The last 0 is a filler, as keys()
    // reads the result only when the box has finished.
    QTest::newRow("Return with nothing focused") << "" << int(Qt::Key_Return) << 0 << 0;
}

void tst_u_TestCancelBox::keys()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, finishes);
    QFETCH(int, result);
    u_TestCancelBox box(QStringLiteral("m"));
    QSignalSpy finished(&box, &QDialog::finished);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QWidget* target = &box;
    if (!focused.isEmpty()) {
        target = button(&box, focused);
        target->setFocus();
    } else {
        // The box opens with a button focused, so the focus has to be taken away to reach this
        // case.
        QApplication::focusWidget()->clearFocus();
    }
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(finished.count(), finishes);
    if (finishes)
        QCOMPARE(finished.first().at(0).toInt(), result);
}

ORVANE_TEST_MAIN(tst_u_TestCancelBox)
#include "tst_u_TestCancelBox.moc"
