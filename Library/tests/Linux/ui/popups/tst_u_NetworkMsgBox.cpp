/*
 * Tests the network popup in both directions: a Network given to it fills the fields, and applying
 * sends one back through newNetReq. Time is simulated: init() puts a SimClock behind
 * UiElapsedTimer before any popup exists, so the delay in accepting reports can be checked to the
 * millisecond without waiting. That clock is set through a static call and reaches beyond one
 * popup, which is why cleanup() takes it out again after each test or row.
 */
#include "Linux/ui/UiElapsedTimer.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/popups/u_NetworkMsgBox.h"
#include "Sim/SimClock.h"
#include "helpers/UiArtefacts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// Searches by type and name together, so a widget of another class with the right name also gives
// null; the tests use the result unchecked.
template <typename W>
W* child(QWidget* box, const char* name)
{
    return box->findChild<W*>(QString::fromLatin1(name));
}
}

class tst_u_NetworkMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shows_data();
    void shows();
    void apply_data();
    void apply();
    void reportHold_data();
    void reportHold();
    void sameReportChangesNothing();
    void checkBoxesActAsOptions();
    void keys_data();
    void keys();
    void screenshot();

private:
    // Shared with UiElapsedTimer: advancing it here moves the time the popup measures.
    std::shared_ptr<SimClock> clock;
};

void tst_u_NetworkMsgBox::init()
{
    clock = std::make_shared<SimClock>();
    clock->advance(50000);
    // Must come before a popup is built, because the hold on reports is counted from its opening.
    UiElapsedTimer::setClock(clock);
}

void tst_u_NetworkMsgBox::cleanup()
{
    UiElapsedTimer::setClock(nullptr);
}

void tst_u_NetworkMsgBox::shows_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("text");
    QTest::newRow("no address with DHCP") << "0.0.0.0" << true << "Searching...";
    QTest::newRow("no address static") << "0.0.0.0" << false << "Searching...";
    QTest::newRow("DHCP address") << "192.168.7.21" << true << "192.168.7.21";
    QTest::newRow("static address") << "10.0.0.5" << false << "10.0.0.5";
}

void tst_u_NetworkMsgBox::shows()
{
    QFETCH(QString, address);
    QFETCH(bool, dhcp);
    QFETCH(QString, text);
    u_NetworkMsgBox box(Network(address, dhcp));
    QCOMPARE(child<QLineEdit>(&box, "txtIP")->text(), text);
    QCOMPARE(child<QCheckBox>(&box, "chkDHCP")->isChecked(), dhcp);
    QCOMPARE(child<QCheckBox>(&box, "chkStatic")->isChecked(), !dhcp);
    // The address can be edited only in static mode; under DHCP the field just displays it.
    QCOMPARE(child<QLineEdit>(&box, "txtIP")->isEnabled(), !dhcp);
}

void tst_u_NetworkMsgBox::apply_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("address");
    QTest::newRow("static dotted address") << false << "10.20.30.40" << true << "10.20.30.40";
    // A group ends at 255, so 300 makes the whole text no address; the next row fails for having
    // three groups. For refused rows the last column is not read.
    QTest::newRow("static group of 300 refused") << false << "10.20.30.300" << false << "";
    QTest::newRow("static no address refused") << false << "10.20.30" << false << "";
    // This one is well formed but means no address, so it is refused as well.
    QTest::newRow("static 0.0.0.0 refused") << false << "0.0.0.0" << false << "";
    QTest::newRow("static while searching refused") << false << "Searching..." << false << "";
    QTest::newRow("DHCP with the shown address") << true << "192.168.1.9" << true << "192.168.1.9";
    QTest::newRow("DHCP while searching") << true << "Searching..." << true << "0.0.0.0";
}

// A static address that is no address would be applied as 0.0.0.0 and take the
// instrument off the network: it is not sent and stays for correction.
void tst_u_NetworkMsgBox::apply()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    QFETCH(QString, address);
    u_NetworkMsgBox box(Network(QStringLiteral("10.0.0.1"), dhcp));
    QSignalSpy requests(&box, &u_NetworkMsgBox::newNetReq);
    box.show();
    // setText() also works on a disabled field, which is how the DHCP rows get their text in.
    child<QLineEdit>(&box, "txtIP")->setText(typed);
    child<QPushButton>(&box, "btnEnter")->click();

    // Applying leaves the popup open whether or not the request was sent.
    QVERIFY(box.isVisible());
    QCOMPARE(requests.count(), sent ? 1 : 0);
    if (!sent) {
        QCOMPARE(child<QLineEdit>(&box, "txtIP")->text(), typed);
        return;
    }
    const Network net = requests.first().at(0).value<Network>();
    QCOMPARE(net.toString(), address);
    QCOMPARE(net.DHCP, dhcp);
    // Once a request is out, the field shows the search text in place of the address just sent.
    QCOMPARE(child<QLineEdit>(&box, "txtIP")->text(), QStringLiteral("Searching..."));
}

// Reports are ignored for the first second after opening and again after APPLY. The limit itself
// counts as over: 999 ms is too early, 1000 ms is shown.
void tst_u_NetworkMsgBox::reportHold_data()
{
    QTest::addColumn<bool>("afterApply");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("shown");
    QTest::newRow("999 ms after opening ignored") << false << 999 << false;
    QTest::newRow("1000 ms after opening shown") << false << 1000 << true;
    QTest::newRow("999 ms after APPLY ignored") << true << 999 << false;
    QTest::newRow("1000 ms after APPLY shown") << true << 1000 << true;
}

void tst_u_NetworkMsgBox::reportHold()
{
    QFETCH(bool, afterApply);
    QFETCH(int, delayMs);
    QFETCH(bool, shown);
    u_NetworkMsgBox box(Network(QStringLiteral("10.0.0.1"), true));
    // Moving on 5000 ms first lets the hold from opening run out, so only the one started by the
    // click can block the report. In the 999 ms row it arrives 5999 ms after opening and is still
    // ignored.
    if (afterApply) {
        clock->advance(5000);
        child<QPushButton>(&box, "btnEnter")->click();
    }
    clock->advance(delayMs);
    // Differs from the starting values in both address and mode, so the two checks below show that
    // a report is taken or ignored as a whole.
    box.setNetworkInfo(Network(QStringLiteral("10.0.0.77"), false));
    QCOMPARE(child<QLineEdit>(&box, "txtIP")->text() == QLatin1String("10.0.0.77"), shown);
    QCOMPARE(child<QCheckBox>(&box, "chkStatic")->isChecked(), shown);
}

void tst_u_NetworkMsgBox::sameReportChangesNothing()
{
    u_NetworkMsgBox box(Network(QStringLiteral("10.0.0.1"), false));
    child<QLineEdit>(&box, "txtIP")->setText(QStringLiteral("10.0.0.9"));
    // Well past the hold, so it is only the report being the same as the last known values that
    // keeps the typed text. The comparison cannot be with the field, which already differs.
    clock->advance(2000);
    box.setNetworkInfo(Network(QStringLiteral("10.0.0.1"), false));
    QCOMPARE(child<QLineEdit>(&box, "txtIP")->text(), QStringLiteral("10.0.0.9"));
}

void tst_u_NetworkMsgBox::checkBoxesActAsOptions()
{
    u_NetworkMsgBox box(Network(QStringLiteral("10.0.0.1"), false));
    auto* dhcp = child<QCheckBox>(&box, "chkDHCP");
    auto* fixed = child<QCheckBox>(&box, "chkStatic");
    dhcp->click();
    QVERIFY(dhcp->isChecked() && !fixed->isChecked());
    QVERIFY(!child<QLineEdit>(&box, "txtIP")->isEnabled());
    // A second click would normally clear a check box. Here the chosen one has to stay checked, so
    // that one of the two modes is always set.
    dhcp->click();
    QVERIFY(dhcp->isChecked() && !fixed->isChecked());
    fixed->click();
    QVERIFY(!dhcp->isChecked() && fixed->isChecked());
    QVERIFY(child<QLineEdit>(&box, "txtIP")->isEnabled());
}

void tst_u_NetworkMsgBox::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("requests");
    QTest::newRow("Page Up closes") << int(Qt::Key_PageUp) << true << 0;
    QTest::newRow("F5 closes") << int(Qt::Key_F5) << true << 0;
    // F4 applies just as the ENTER button does. The popup opens with DHCP, so the request does not
    // depend on what the field holds.
    QTest::newRow("F4 applies") << int(Qt::Key_F4) << false << 1;
    // Return sent to the popup itself must neither apply nor close it.
    QTest::newRow("Return does nothing") << int(Qt::Key_Return) << false << 0;
}

void tst_u_NetworkMsgBox::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, requests);
    u_NetworkMsgBox box(Network(QStringLiteral("10.0.0.1"), true));
    QSignalSpy sent(&box, &u_NetworkMsgBox::newNetReq);
    box.show();
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(box.isVisible(), !closes);
    QCOMPARE(sent.count(), requests);
}

void tst_u_NetworkMsgBox::screenshot()
{
    u_NetworkMsgBox box(Network(QStringLiteral("192.168.10.42"), false));
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // The focus starts on the DHCP box even though this popup opens in static mode.
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(&box, "chkDHCP"));
    QVERIFY(!UiArtefacts::savePopup(&box, QStringLiteral("popup_network")).isEmpty());
}

ORVANE_TEST_MAIN(tst_u_NetworkMsgBox)
#include "tst_u_NetworkMsgBox.moc"
