/*
 * Drives a WindowHeader through a hand-filled MainWindowForm and looks for the effect on the
 * form's own widgets. Before each test and each data row, init() makes a new host widget and form;
 * headerParts() then turns the form into the Parts that bind() takes, and only after bind() do the
 * header's calls reach a widget. The form set up here has four keys and no flash drive icon, which
 * several expected values rely on.
 */
#include "helpers/TestRegistry.h"

#include "Linux/ui/WindowHeader.h"
#include "Linux/ui/kit/MainWindowForm.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The header every program's window binds: soft keys by index (and the
// warning a page gets for a key the window lacks), the icons' visibility, the
// alert look of the title bar and the parts a form hands over.
class tst_WindowHeader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keys_data();
    void keys();
    void missingPartsAreSkipped();
    void remoteClients_data();
    void remoteClients();
    void alertSwapsRoles();
    void formHandsKeysUpToTheFirstMissing_data();
    void formHandsKeysUpToTheFirstMissing();
    void clockShape();

private:
    // Owns the widgets, directly or through grpTitle; the form beside it holds plain pointers into
    // this tree.
    std::unique_ptr<QWidget> host;
    MainWindowForm form;
};

void tst_WindowHeader::init()
{
    host = std::make_unique<QWidget>();
    // Replacing the host has just deleted the old widgets, so the form is reset at once. This also
    // clears btnF5, which one test sets, and keeps the count at four keys for the next.
    form = MainWindowForm();
    form.grpTitle = new QGroupBox(host.get());
    form.lblTitle = new QLabel(form.grpTitle);
    form.lblRemoteConn = new QLabel(host.get());
    form.lblTemp = new QLabel(host.get());
    form.btnF1 = new QPushButton(host.get());
    form.btnF2 = new QPushButton(host.get());
    form.btnF3 = new QPushButton(host.get());
    form.btnF4 = new QPushButton(host.get());
}

void tst_WindowHeader::keys_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("exists");
    // The u suffix is needed: Qt Test checks each streamed value's type against its column, and a
    // plain 0 would be an int, not a quint32.
    QTest::newRow("first key") << 0u << false << true;
    QTest::newRow("last key") << 3u << false << true;
    // Keys count from 0, so with four keys index 3 is the last and 4 the first one past it.
    QTest::newRow("past the last warns") << 4u << false << false;
    QTest::newRow("past the last, console") << 4u << true << false;
}

void tst_WindowHeader::keys()
{
    QFETCH(quint32, key);
    QFETCH(bool, quiet);
    QFETCH(bool, exists);
    WindowHeader header;
    WindowHeader::Parts parts = form.headerParts();
    parts.quietPastLastKey = quiet;
    header.bind(parts);
    // The patterns must be registered before the calls. Each one takes a single message, and Qt
    // Test fails the row if it never arrives, so all three calls have to warn. key() is not
    // listed, as it answers a missing key with null alone.
    if (!exists && !quiet) {
        for (const char* call : {"setButton", "getButtonText", "isButtonEnabled"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("%1.*Wrong button number index!")
                                                                      .arg(QLatin1String(call))));
    }
    QCOMPARE(header.setButton(key, QStringLiteral("BACK"), true), exists);
    QCOMPARE(header.getButtonText(key), exists ? QStringLiteral("BACK") : QString());
    QCOMPARE(header.isButtonEnabled(key), exists);
    QCOMPARE(header.key(key) != nullptr, exists);
    if (!exists)
        return;
    QSignalSpy clicked(&header, &WindowHeader::keyClicked);
    // click() works on a button that was never shown, but not on a disabled one, so it relies on
    // setButton having enabled the key above.
    header.key(key)->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), int(key));
}

void tst_WindowHeader::missingPartsAreSkipped()
{
    WindowHeader header;
    // With no widget bound, each call must pass over its missing part. The title reads back empty
    // because there is no label to hold it, while the alert state is still reported and so cannot
    // depend on a title bar.
    header.bind(WindowHeader::Parts());
    header.setTitle(QStringLiteral("MAIN MENU"));
    header.showFlashDrive(true);
    header.showRemoteClients(2);
    header.setAlert(true);
    QCOMPARE(header.title(), QString());
    QVERIFY(header.isAlert());
}

void tst_WindowHeader::remoteClients_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none hides the icon") << 0 << false;
    QTest::newRow("one") << 1 << true;
    QTest::newRow("many") << 12 << true;
}

void tst_WindowHeader::remoteClients()
{
    QFETCH(int, count);
    QFETCH(bool, shown);
    WindowHeader header;
    header.bind(form.headerParts());
    // isVisible() is true only when the parents are visible too, so without this the rows that
    // expect the icon would fail.
    host->show();
    header.showRemoteClients(count);
    QCOMPARE(form.lblRemoteConn->isVisible(), shown);
    // The count is written even when it is 0 and the icon is hidden.
    QCOMPARE(form.lblRemoteConn->text(), QString::number(count));
}

void tst_WindowHeader::alertSwapsRoles()
{
    WindowHeader header;
    header.bind(form.headerParts());
    header.setAlert(true);
    QCOMPARE(ThemeRole::role(form.grpTitle), QStringLiteral("grpTitleAlert"));
    QCOMPARE(ThemeRole::role(form.lblTitle), QStringLiteral("titleAlert"));
    header.setAlert(false);
    QCOMPARE(ThemeRole::role(form.grpTitle), QStringLiteral("grpTitle"));
    // Leaving the alert is not symmetric: the group goes back to a named role, the label to none
    // at all.
    QVERIFY(ThemeRole::role(form.lblTitle).isEmpty());
}

void tst_WindowHeader::formHandsKeysUpToTheFirstMissing_data()
{
    // Index of the key pointer to clear, with -1 for none.
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("keys");
    QTest::newRow("five keys") << -1 << 5;
    QTest::newRow("console: no fifth") << 4 << 4;
    // With btnF2 missing only btnF1 is handed over, although F3 to F5 exist. Stopping at the gap
    // keeps each key's index in step with its number.
    QTest::newRow("gap ends the row") << 1 << 1;
}

void tst_WindowHeader::formHandsKeysUpToTheFirstMissing()
{
    QFETCH(int, missing);
    QFETCH(int, keys);
    form.btnF5 = new QPushButton(host.get());
    // Addresses of the form's members, so that a row can clear one of them by index.
    QPushButton** all[] = {&form.btnF1, &form.btnF2, &form.btnF3, &form.btnF4, &form.btnF5};
    if (missing >= 0)
        *all[missing] = nullptr;
    const WindowHeader::Parts parts = form.headerParts();
    QCOMPARE(parts.keys.size(), keys);
    QCOMPARE(parts.title, form.lblTitle);
    QCOMPARE(parts.flashDrive, static_cast<QLabel*>(nullptr));
}

void tst_WindowHeader::clockShape()
{
    // The hour is in 12-hour form without a leading zero, 14:05 giving 2:05, while month and day
    // are padded to two digits, month first.
    QCOMPARE(WindowHeader::clockText(QDateTime(QDate(2026, 3, 7), QTime(14, 5))), QStringLiteral("2:05 PM\n03/07/2026"));
}

ORVANE_TEST_MAIN(tst_WindowHeader)
#include "tst_WindowHeader.moc"
