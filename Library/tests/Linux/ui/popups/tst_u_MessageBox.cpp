/*
 * Exercises four popups as a user would: by the texts and picture shown, by keys, by clicks and by
 * the result handed back. Widgets are found by object name. Key tests call show(), which returns
 * at once, and then send keys; exec() tests must queue a timer first, because exec() blocks until
 * the popup closes. Result numbers differ from popup to popup, so the expected values cannot be
 * carried over from one to another. Some tests also save a picture of the popup and fail if that
 * yields nothing.
 */
#include "Linux/ui/popups/u_MessageBox.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/popups/u_MultiOptionMessageBox.h"
#include "Linux/ui/popups/u_YesNoCancelMessageBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "helpers/UiArtefacts.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// findChild() gives null for an unknown name and the tests use the result directly, so the names
// must match those in the popups.
QLabel* label(QWidget* box, const char* name)
{
    return box->findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton* button(QWidget* box, const char* name)
{
    return box->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The null check matters: a picture missing from the resources loads as a null pixmap, and two
// null images compare equal. Pixmaps are turned into images because those compare by content.
bool showsImage(QLabel* holder, const QString& image)
{
    const QPixmap expected(image);
    return !expected.isNull() && holder->pixmap(Qt::ReturnByValue).toImage() == expected.toImage();
}

// QApplication::focusWidget() needs an active window, so tests that check the focus open the box
// through here.
bool openActive(QWidget* box)
{
    box->show();
    box->activateWindow();
    return QTest::qWaitForWindowActive(box);
}
}

class tst_u_MessageBox : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void unknownKindKeepsForm();
    void timeoutKeepsOpen_data();
    void timeoutKeepsOpen();
    void timeoutOneMsCloses();
    void keysClose_data();
    void keysClose();
    void yesNo_data();
    void yesNo();
    void yesNoCancel_data();
    void yesNoCancel();
    void yesNoCancelReturnWithoutFocus();
    void yesNoCancelIcon();
    void multiOption_data();
    void multiOption();
    void multiOptionReturnWithoutFocus();
};

void tst_u_MessageBox::kinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("message");
    QTest::newRow("continue") << int(u_MessageBox::CONTINUE) << "CONTINUE" << ":/Library/images/msgBox/warning.png"
                              << "Connect the CT clamp to phase A and press ENTER.";
    QTest::newRow("information") << int(u_MessageBox::INFORMATION) << "INFORMATION"
                                 << ":/Library/images/msgBox/info.png" << "Results saved to the USB drive.";
    // The line break in the message has to reach the label unchanged, carriage return included.
    QTest::newRow("error") << int(u_MessageBox::ERROR) << "ERROR" << ":/Library/images/msgBox/error.png"
                           << "1603: Meter pulses not detected.\r\nCheck the pulse pickup.";
    QTest::newRow("success") << int(u_MessageBox::SUCCESS) << "SUCCESS" << ":/Library/images/msgBox/success.png"
                             << "Calibration stored.";
}

void tst_u_MessageBox::kinds()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, image);
    QFETCH(QString, message);
    u_MessageBox box(message, u_MessageBox::Type(type));
    QCOMPARE(box.objectName(), QStringLiteral("u_MessageBox"));
    QCOMPARE(label(&box, "lblTitle")->text(), title);
    QCOMPARE(label(&box, "lblMsg")->text(), message);
    QCOMPARE(label(&box, "lblCloseMsg")->text(), QStringLiteral("PRESS ENTER TO CLOSE"));
    QCOMPARE(button(&box, "btnEnter")->text(), QStringLiteral("ENTER"));
    QVERIFY(showsImage(label(&box, "lblLogo"), image));

    QVERIFY(openActive(&box));
    QCOMPARE(QApplication::focusWidget(), button(&box, "btnEnter"));
    // The row's tag is part of the picture's name, so the four kinds do not overwrite each other.
    QVERIFY(!UiArtefacts::savePopup(&box, QStringLiteral("msgbox_") + QTest::currentDataTag()).isEmpty());
}

void tst_u_MessageBox::unknownKindKeepsForm()
{
    // A type that matches no kind leaves the title and picture the form starts with. The CONTINUE
    // kind shows the same picture, so it is the title that tells the two apart.
    u_MessageBox box(QStringLiteral("text"), u_MessageBox::Type(7));
    QCOMPARE(label(&box, "lblTitle")->text(), QStringLiteral("ERROR MESSAGE"));
    QVERIFY(showsImage(label(&box, "lblLogo"), QStringLiteral(":/Library/images/msgBox/warning.png")));
}

// Zero and negative times mean no timeout, not an immediate close.
void tst_u_MessageBox::timeoutKeepsOpen_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void tst_u_MessageBox::timeoutKeepsOpen()
{
    QFETCH(int, timeoutMs);
    u_MessageBox box(QStringLiteral("stays"), u_MessageBox::INFORMATION);
    box.setTimeout(timeoutMs);
    // Queued before exec(), since nothing after that call runs until the box closes. After 50 ms
    // the box must still be open, and the click then ends it with 1.
    QTimer::singleShot(50, &box, [&box] {
        QVERIFY(box.isVisible());
        button(&box, "btnEnter")->click();
    });
    QCOMPARE(box.exec(), 1);
}

void tst_u_MessageBox::timeoutOneMsCloses()
{
    u_MessageBox box(QStringLiteral("goes"), u_MessageBox::SUCCESS);
    // No click is queued here, so only the timeout can end exec(). It gives 1, the same result as
    // ENTER, so a caller cannot tell the two apart.
    box.setTimeout(1);
    QCOMPARE(box.exec(), 1);
}

void tst_u_MessageBox::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << true;
    QTest::newRow("digit") << int(Qt::Key_5) << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << false;
}

// The keys reach the popup itself, as a keypad key does with nothing focused.
void tst_u_MessageBox::keysClose()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    u_MessageBox box(QStringLiteral("keys"), u_MessageBox::ERROR);
    box.show();
    // The spy shows that the box closed by being accepted; being hidden would not prove that. Page
    // Up accepts here too, unlike in the popups with a choice.
    QSignalSpy accepted(&box, &QDialog::accepted);
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(accepted.count(), closes ? 1 : 0);
    QCOMPARE(box.isVisible(), !closes);
}

// The first button answers 1 and the second 0. Page Up gives 0 even while the first button has the
// focus, so it does not act through the focused button.
void tst_u_MessageBox::yesNo_data()
{
    QTest::addColumn<bool>("focusFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Return on the first button") << true << int(Qt::Key_Return) << 1;
    QTest::newRow("Return on the second button") << false << int(Qt::Key_Return) << 0;
    QTest::newRow("Page Up answers the second") << true << int(Qt::Key_PageUp) << 0;
}

void tst_u_MessageBox::yesNo()
{
    QFETCH(bool, focusFirst);
    QFETCH(int, key);
    QFETCH(int, result);
    u_YesNoMessageBox box(QStringLiteral("Delete the selected meter station?"), QStringLiteral("DELETE"),
                          QStringLiteral("KEEP"), nullptr, focusFirst);
    QCOMPARE(button(&box, "btnYes")->text(), QStringLiteral("DELETE"));
    QCOMPARE(button(&box, "btnNo")->text(), QStringLiteral("KEEP"));
    QVERIFY(openActive(&box));
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, button(&box, focusFirst ? "btnYes" : "btnNo"));
    // currentDataTag() returns a char pointer; the QByteArray makes this a comparison of the text
    // and not of addresses. One row is enough for the picture, whose name is fixed.
    if (QTest::currentDataTag() == QByteArray("Return on the first button"))
        QVERIFY(!UiArtefacts::savePopup(&box, QStringLiteral("msgbox_yesno")).isEmpty());
    // Sent to the focused button, where a real key press would arrive, so Return answers for
    // whichever button holds the focus.
    QTest::keyClick(focused, Qt::Key(key));
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
}

// Yes is 0 and no is 1 here, the reverse of u_YesNoMessageBox, where the first button gives 1;
// cancel is -1. Code that moves from one popup to the other has to change its checks.
void tst_u_MessageBox::yesNoCancel_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << "btnYes" << 0;
    QTest::newRow("no") << "btnNo" << 1;
    QTest::newRow("cancel") << "btnCancel" << -1;
}

void tst_u_MessageBox::yesNoCancel()
{
    QFETCH(QString, clicked);
    QFETCH(int, result);
    u_YesNoCancelMessageBox box(QStringLiteral("SAVE RESULTS"), QStringLiteral("Save before leaving?"));
    QCOMPARE(label(&box, "lblTitle")->text(), QStringLiteral("SAVE RESULTS"));
    // A zero timer fires once exec() has started its event loop, so the click lands on the open
    // box.
    QTimer::singleShot(0, &box, [&box, clicked] { box.findChild<QPushButton*>(clicked)->click(); });
    QCOMPARE(box.exec(), result);
}

void tst_u_MessageBox::yesNoCancelReturnWithoutFocus()
{
    u_YesNoCancelMessageBox box(QStringLiteral("T"), QStringLiteral("M"));
    box.show();
    // QDialog would press a default button on Return. Sent to the box itself, Return must pick no
    // answer and leave it open, whereas Page Up counts as cancel.
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_PageUp);
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), -1);
}

void tst_u_MessageBox::yesNoCancelIcon()
{
    u_YesNoCancelMessageBox box(QStringLiteral("T"), QStringLiteral("M"));
    box.setPopupIcon(u_YesNoCancelMessageBox::POPUP_ICON_SUCCESS);
    QVERIFY(showsImage(label(&box, "lblLogo"), QStringLiteral(":/Library/images/msgBox/success.png")));
    // Setting the success icon first matters: the unknown value must switch the picture to the
    // warning, not just leave the last one in place.
    box.setPopupIcon(u_YesNoCancelMessageBox::PopupIconType(9));
    QVERIFY(showsImage(label(&box, "lblLogo"), QStringLiteral(":/Library/images/msgBox/warning.png")));
    box.setPopupTitle(QStringLiteral("NEW"));
    box.setPopupMessage(QStringLiteral("changed"));
    QCOMPARE(label(&box, "lblTitle")->text(), QStringLiteral("NEW"));
    QCOMPARE(label(&box, "lblMsg")->text(), QStringLiteral("changed"));
}

// Choices count from 0 although the buttons are named from 1, so btn3 gives 2.
void tst_u_MessageBox::multiOption_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("choice");
    QTest::newRow("first") << "btn1" << 0;
    QTest::newRow("second") << "btn2" << 1;
    QTest::newRow("third") << "btn3" << 2;
}

// The choice arrives twice: first as the reply signal, then as the result.
void tst_u_MessageBox::multiOption()
{
    QFETCH(QString, clicked);
    QFETCH(int, choice);
    u_MultiOptionMessageBox box(QStringLiteral("CT RATIO"), QStringLiteral("Which ratio is on the nameplate?"),
                                QStringLiteral("200:5"), QStringLiteral("400:5"), QStringLiteral("600:5"));
    QList<QString> events;
    // Records the reply along with whether the box is still visible at that moment. For btn2 the
    // entry reads "reply 1 open 1": choice 1, sent before the box closed.
    connect(&box, &Iu_Popup::popupIntReply, &box,
            [&](qint32 reply) { events << QStringLiteral("reply %1 open %2").arg(reply).arg(box.isVisible()); });
    // Only the btn1 row takes the picture; the others start as already saved, so the check after
    // exec() passes for them.
    bool saved = clicked != QLatin1String("btn1");
    // The picture has to be taken before the click, which closes the box.
    QTimer::singleShot(0, &box, [&box, &saved, clicked] {
        if (!saved)
            saved = !UiArtefacts::savePopup(&box, QStringLiteral("msgbox_multioption")).isEmpty();
        box.findChild<QPushButton*>(clicked)->click();
    });
    QCOMPARE(box.exec(), choice);
    QVERIFY(saved);
    // Comparing the whole list also proves that the reply came exactly once.
    QCOMPARE(events, QList<QString>{QStringLiteral("reply %1 open 1").arg(choice)});
}

void tst_u_MessageBox::multiOptionReturnWithoutFocus()
{
    u_MultiOptionMessageBox box(QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("B"),
                                QStringLiteral("C"));
    QSignalSpy replies(&box, &Iu_Popup::popupIntReply);
    box.show();
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_PageUp);
    QVERIFY(!box.isVisible());
    // Page Up ends with 0, the number the first option also gives, and still sends a reply. The
    // single reply counted below covers both keys, so Return, which left the box open, did not add
    // one.
    QCOMPARE(box.result(), 0);
    QCOMPARE(replies.count(), 1);
}

ORVANE_TEST_MAIN(tst_u_MessageBox)
#include "tst_u_MessageBox.moc"
