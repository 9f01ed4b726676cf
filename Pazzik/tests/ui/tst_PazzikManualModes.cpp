/*
 * Drives the disconnect and PLC pages in a real main window and checks what they show and what
 * they ask the core to do. A scripted core stands in for the instrument: a test pushes a status
 * in, works a control or key, then compares the recorded request strings with the expected ones.
 * Tests start with show(), which builds a new window and core and empties the request list, so
 * comparisons cover only what the test itself caused. Window and core are shared members, which
 * cleanup() destroys again after each data row.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/manual/Ui_u_DisconnectMode.h"
#include "ui/manual/Ui_u_PlcMode.h"
#include "ui/manual/u_DisconnectMode.h"
#include "ui/manual/u_PlcMode.h"

#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs each private slot as a test, and one with a matching _data slot once per row. The
// exceptions are initTestCase(), which runs once before the tests, and cleanup(), which runs after
// every test or row, even a failed one.
class tst_PazzikManualModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void disconnectFormsVoltsAndAmps_data();
    void disconnectFormsVoltsAndAmps();
    void disconnectUnknownFormFallsBackOnce();
    void disconnectKeys_data();
    void disconnectKeys();
    void disconnectLiveCurrent();
    void disconnectPageUpGoesIdleFirst();
    void refusalShownAsPlainText();

    void plcVoltagesOffered_data();
    void plcVoltagesOffered();
    void plcKeys_data();
    void plcKeys();
    void plcDefaultVoltageNotOfferedSendsNothing();
    void plcLiveCurrentKeepsStatusVoltage();

private:
    // Describes the simulated unit. An extraPlcForm of 0 adds no form to the PLC list.
    static PazzikFixedConfig fixed(bool xfrm, quint8 extraPlcForm = 0)
    {
        PazzikFixedConfig f = ScriptedPazzikCore::defaultFixed();
        // Form 9 is valid for PLC but not for disconnect. The fallback test depends on that gap,
        // and the combo box tests expect these same forms in descending order.
        f.applicableDisconnectForms = {2, 12, 16};
        f.applicablePlcForms = {2, 9, 12, 16};
        if (extraPlcForm)
            f.applicablePlcForms << extraPlcForm;
        f.hasXfrmBoard = xfrm;
        return f;
    }
    // Opens the named page with the given meter form already reported. The result is null if the
    // page is not of type Page, and the callers use it unchecked.
    template <typename Page>
    Page* show(const QString& name, quint8 form, bool xfrm = false, quint8 extraPlcForm = 0)
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed(xfrm, extraPlcForm));
        core = new ScriptedPazzikCore(window);
        PazzikStatus status;
        status.meterForm = form;
        core->status(status);
        // The menu is opened before the page because the PageUp tests expect to land there again.
        window->gotoPage(QStringLiteral("u_ManualMenu"), true);
        window->gotoPage(name, true);
        QApplication::processEvents();
        // Starting and opening pages may itself send requests. Dropping them here, after pending
        // events have run, lets tests compare the whole list exactly.
        core->requests.clear();
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Builds a status as the core would report it in the given mode. The current goes only into
    // the field of the matching mode, so 12.5 A in disconnect mode leaves the PLC current at 0,
    // and in idle both are 0.
    static PazzikStatus running(PazzikStatus::PZ_OPERATING_MODE mode, quint8 form, double amps, bool bv = true)
    {
        PazzikStatus s;
        s.operatingMode = mode;
        s.meterForm = form;
        s.disconnectModeCurrent = mode == PazzikStatus::PZ_MODE_DISCONNECT ? amps : 0;
        s.disconnectModeBackVoltageEnabled = bv;
        s.plcModeCurrent = mode == PazzikStatus::PZ_MODE_PLC ? amps : 0;
        // Fixed at 277 so that a request built from the reported voltage can be told from one
        // built from another selection.
        s.plcModeVoltage = 277;
        return s;
    }
    // Turns the five function keys into one string that a test can compare in a single step. A
    // disabled key becomes "-" whatever its text, so a page with only the first key active gives
    // "VOLTAGE ON|-|-|-|-".
    QString keys() const
    {
        QStringList shown;
        for (quint32 key = 0; key < 5; ++key)
            shown << (window->isButtonEnabled(key) ? window->getButtonText(key) : QStringLiteral("-"));
        return shown.join(QLatin1Char('|'));
    }
    static QStringList itemsOf(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Saves a picture of the whole window in a folder beside the application directory. The result
    // of saving is ignored, so a picture that can't be written does not fail the test.
    void save(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        window->grab().save(folder + QStringLiteral("/ui-800x480-") + name + QStringLiteral(".png"));
    }
    // Fails when the text of a visible label is wider than the room inside it, which would cut the
    // caption off. Pending events are run first so that the layout is settled before widths are
    // read. QVERIFY2 returns only from this helper, so the caller carries on after a failure.
    static void verifyCaptionsWhole(QWidget* page)
    {
        QApplication::processEvents();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty())
                QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                         qPrintable(label->text()));
        }
    }

    // The directory lasts as long as the test object, so all windows of the run share it, and it
    // is deleted at the end.
    QTemporaryDir root;
    // Both pointers are set by show() and are null between tests.
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikManualModes::initTestCase()
{
    // Must come before the first window starts, so that paths resolved through RootPath land in
    // the temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikManualModes::cleanup()
{
    // The core was built on the window, so it goes first. Resetting both pointers keeps a later
    // cleanup harmless if a test ends before show() has run, since deleting null does nothing.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikManualModes::disconnectFormsVoltsAndAmps_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("volts");
    QTest::newRow("form 2") << 2 << 240;
    QTest::newRow("form 12, modules at 240") << 12 << 240;
    QTest::newRow("form 16") << 16 << 120;
}

// Choosing a form must fill in its voltage and its test current, and send exactly one setMeterInfo
// request. The page opens on form 16, so the last row also covers choosing the form that is
// already set.
void tst_PazzikManualModes::disconnectFormsVoltsAndAmps()
{
    QFETCH(int, form);
    QFETCH(int, volts);
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 16);
    const Ui_u_DisconnectMode* ui = page->form();
    QCOMPARE(itemsOf(ui->cmbDiscForm), (QStringList{"16", "12", "2"}));
    // An arbitrary current, so the later comparison shows that choosing the form replaced it.
    ui->spnIrms->setValue(7.25);
    ui->cmbDiscForm->setCurrentText(QString::number(form));
    // setCurrentText() does not emit textActivated, which Qt reserves for a choice made by the
    // user, so the test emits it by hand.
    emit ui->cmbDiscForm->textActivated(ui->cmbDiscForm->currentText());
    QCOMPARE(ui->spnVrms->value(), volts);
    QCOMPARE(ui->spnIrms->value(), Meter(quint8(form)).meterTA);
    QCOMPARE(core->requests, QStringList{QStringLiteral("setMeterInfo 2 %1 Universal").arg(form)});
    QCOMPARE(keys(), QStringLiteral("VOLTAGE ON|-|-|-|-"));
    QVERIFY(ui->cmbDiscForm->isEnabled());
    if (form == 2) {
        verifyCaptionsWhole(page);
        save(QStringLiteral("u_DisconnectMode"));
    }
}

// Form 9 is not in the disconnect list, so the page selects form 2 and tells the core once. When
// the next status confirms form 2, the count must stay at 1; otherwise every status could trigger
// another request.
void tst_PazzikManualModes::disconnectUnknownFormFallsBackOnce()
{
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 16);
    core->status(running(PazzikStatus::PZ_MODE_IDLE, 9, 0));
    QCOMPARE(page->form()->cmbDiscForm->currentText(), QStringLiteral("2"));
    QCOMPARE(core->requests, QStringList{QStringLiteral("setMeterInfo 2 2 Universal")});
    core->status(running(PazzikStatus::PZ_MODE_IDLE, 2, 0));
    QCOMPARE(core->requests.size(), 1);
}

// Each row gives a reported state, the expected key captions, the key pressed and the request it
// must send. In gotoDisconnectMode the first number is the current and the second is 1 for back
// voltage on. An empty string means that no request may be sent.
void tst_PazzikManualModes::disconnectKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("amps");
    QTest::addColumn<bool>("bv");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sent");
    const int idle = PazzikStatus::PZ_MODE_IDLE, disc = PazzikStatus::PZ_MODE_DISCONNECT;
    QTest::newRow("voltage on") << idle << 0.0 << false << "VOLTAGE ON|-|-|-|-" << "F1" << "gotoDisconnectMode 0 0";
    QTest::newRow("off: F2 nothing") << idle << 0.0 << false << "VOLTAGE ON|-|-|-|-" << "F2" << "";
    QTest::newRow("off: F3 nothing") << idle << 0.0 << false << "VOLTAGE ON|-|-|-|-" << "F3" << "";
    QTest::newRow("enable bv") << disc << 0.0 << false << "VOLTAGE OFF|ENABLE BV|LOAD ON|-|-" << "F2"
                               << "gotoDisconnectMode 0 1";
    QTest::newRow("disable bv") << disc << 0.0 << true << "VOLTAGE OFF|DISABLE BV|LOAD ON|-|-" << "F2"
                                << "gotoDisconnectMode 0 0";
    // Back voltage is reported off, yet switching the load on must request it as well: "30 1",
    // where 30 is the current set in the box.
    QTest::newRow("load on asks bv") << disc << 0.0 << false << "VOLTAGE OFF|ENABLE BV|LOAD ON|-|-" << "F3"
                                     << "gotoDisconnectMode 30 1";
    QTest::newRow("load off") << disc << 12.5 << true << "VOLTAGE OFF|DISABLE BV|LOAD OFF|-|-" << "F3"
                              << "gotoDisconnectMode 0 1";
    QTest::newRow("voltage off") << disc << 12.5 << true << "VOLTAGE OFF|DISABLE BV|LOAD OFF|-|-" << "F1"
                                 << "gotoIdleMode";
}

void tst_PazzikManualModes::disconnectKeys()
{
    QFETCH(int, mode);
    QFETCH(double, amps);
    QFETCH(bool, bv);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QFETCH(QString, sent);
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 2);
    core->status(running(PazzikStatus::PZ_OPERATING_MODE(mode), 2, amps, bv));
    // Set after the status, so the box holds 30 when the key is pressed. The 12.5 in some rows is
    // only the reported current. setValue() does not emit editingFinished, so no request is
    // expected from this line.
    page->form()->spnIrms->setValue(30);
    QCOMPARE(keys(), shown);
    // From here on this local hides the running() helper, so the status has to be built above it.
    const bool running = mode != PazzikStatus::PZ_MODE_IDLE;
    QCOMPARE(page->form()->cmbDiscForm->isEnabled(), !running);
    QCOMPARE(page->form()->txtLoadStatus->text(), QLatin1String(running && amps != 0 ? "ENABLED" : "DISABLED"));
    QCOMPARE(page->form()->txtBackVoltageStatus->text(), QLatin1String(running && bv ? "ENABLED" : "DISABLED"));
    const int code = key == QLatin1String("F1") ? Qt::Key_F1 : key == QLatin1String("F2") ? Qt::Key_F2 : Qt::Key_F3;
    // The key must count as handled even in the rows where it sends nothing.
    QVERIFY(page->handleKey(code));
    QCOMPARE(core->requests, sent.isEmpty() ? QStringList() : QStringList{sent});
    if (QTest::currentDataTag() == QLatin1String("load off"))
        save(QStringLiteral("u_DisconnectMode-load-on"));
}

// An edited current is sent at once only while disconnect mode is running. In idle, 11 sends
// nothing; in disconnect mode, 20 gives "gotoDisconnectMode 20 1", keeping the back voltage that
// the status reports as on.
void tst_PazzikManualModes::disconnectLiveCurrent()
{
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 2);
    QDoubleSpinBox* amps = page->form()->spnIrms;
    amps->setValue(11);
    emit amps->editingFinished();
    QVERIFY(core->requests.isEmpty());
    core->status(running(PazzikStatus::PZ_MODE_DISCONNECT, 2, 12.5));
    amps->setValue(20);
    emit amps->editingFinished();
    QCOMPARE(core->requests, QStringList{QStringLiteral("gotoDisconnectMode 20 1")});
    // A value above the range is cut to the configured maximum instead of being accepted.
    amps->setValue(1000);
    QCOMPARE(amps->value(), PazzikConfig().maxSynCurrent);
}

void tst_PazzikManualModes::disconnectPageUpGoesIdleFirst()
{
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 2);
    core->status(running(PazzikStatus::PZ_MODE_DISCONNECT, 2, 12.5));
    // A current typed but not entered: leaving must not switch the load back on.
    page->form()->spnIrms->setFocus();
    // With the focus in the box, leaving the page can end the edit and emit editingFinished, which
    // in a running mode would send 20 A.
    page->form()->spnIrms->setValue(20);
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    // Gives a late request time to arrive, so the exact comparison would catch it after
    // gotoIdleMode.
    QApplication::processEvents();
    QCOMPARE(core->requests, QStringList{QStringLiteral("gotoIdleMode")});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ManualMenu"));
}

// A refusal from the core must be shown with its code in front and its markup escaped, so that
// "<b>" is read as text and does not turn into bold type.
void tst_PazzikManualModes::refusalShownAsPlainText()
{
    auto* page = show<u_DisconnectMode>(QStringLiteral("u_DisconnectMode"), 2);
    core->results.insert(QStringLiteral("gotoDisconnectMode"),
                         ErrorCodeString(4, QStringLiteral("Meter <b>1</b> & 2: no socket")));
    QString shown;
    // The timer starts before the key press because a modal box can hold handleKey() in its own
    // event loop until it is closed. The timer still fires there, reads the message and accepts
    // the box.
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, &shown] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        shown = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
        box->accept();
    });
    poll->start(5);
    page->handleKey(Qt::Key_F1);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, u_Page::asPlainMessage(QStringLiteral("4: Meter <b>1</b> & 2: no socket")));
    // Spells out the escaped text, so the test does not rest only on asPlainMessage() agreeing
    // with itself.
    QVERIFY(shown.contains(QStringLiteral("&lt;b&gt;1&lt;/b&gt; &amp; 2")));
}

void tst_PazzikManualModes::plcVoltagesOffered_data()
{
    QTest::addColumn<bool>("xfrm");
    QTest::addColumn<QStringList>("voltages");
    QTest::newRow("no transformer board") << false << QStringList{"240", "120"};
    QTest::newRow("transformer board") << true << QStringList{"480", "277", "240", "208", "120"};
}

// The voltage list depends on the transformer board: without it only 240 and 120 are offered. The
// form's own voltage is preselected, and both lists are locked once PLC mode runs.
void tst_PazzikManualModes::plcVoltagesOffered()
{
    QFETCH(bool, xfrm);
    QFETCH(QStringList, voltages);
    auto* page = show<u_PlcMode>(QStringLiteral("u_PlcMode"), 2, xfrm);
    const Ui_u_PlcMode* ui = page->form();
    QCOMPARE(itemsOf(ui->cmbPlcForm), (QStringList{"16", "12", "9", "2"}));
    QCOMPARE(itemsOf(ui->cmbVoltage), voltages);
    QCOMPARE(ui->cmbVoltage->currentText(), QString::number(Meter(2).meterVoltage));
    QVERIFY(ui->cmbVoltage->isEnabled());
    // Unlike the disconnect page, this one offers LOAD ON from idle.
    QCOMPARE(keys(), QStringLiteral("VOLTAGE ON|LOAD ON|-|-|-"));
    core->status(running(PazzikStatus::PZ_MODE_PLC, 2, 0));
    QVERIFY(!ui->cmbVoltage->isEnabled());
    QVERIFY(!ui->cmbPlcForm->isEnabled());
    if (!xfrm) {
        verifyCaptionsWhole(page);
        save(QStringLiteral("u_PlcMode"));
    }
}

// In gotoPlcMode the first number is the voltage and the second the current. From idle, F1 gives
// "240 0" and F2 goes straight to "240 30".
void tst_PazzikManualModes::plcKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("amps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sent");
    const int idle = PazzikStatus::PZ_MODE_IDLE, plc = PazzikStatus::PZ_MODE_PLC;
    QTest::newRow("voltage on") << idle << 0.0 << "VOLTAGE ON|LOAD ON|-|-|-" << int(Qt::Key_F1) << "gotoPlcMode 240 0";
    QTest::newRow("load on from idle") << idle << 0.0 << "VOLTAGE ON|LOAD ON|-|-|-" << int(Qt::Key_F2)
                                       << "gotoPlcMode 240 30";
    // Switching the load off sends a current of 0 and stays in PLC mode; only F1 goes to idle.
    QTest::newRow("load off keeps voltage") << plc << 30.0 << "VOLTAGE OFF|LOAD OFF|-|-|-" << int(Qt::Key_F2)
                                            << "gotoPlcMode 240 0";
    QTest::newRow("voltage off") << plc << 30.0 << "VOLTAGE OFF|LOAD OFF|-|-|-" << int(Qt::Key_F1) << "gotoIdleMode";
}

void tst_PazzikManualModes::plcKeys()
{
    QFETCH(int, mode);
    QFETCH(double, amps);
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(QString, sent);
    auto* page = show<u_PlcMode>(QStringLiteral("u_PlcMode"), 2);
    // The reported voltage is 277, which this unit without a transformer board does not offer, and
    // the requests must still carry the 240 chosen here.
    page->form()->cmbVoltage->setCurrentText(QStringLiteral("240"));
    core->status(running(PazzikStatus::PZ_OPERATING_MODE(mode), 2, amps));
    page->form()->spnIrms->setValue(30);
    QCOMPARE(keys(), shown);
    QCOMPARE(page->form()->txtLoadStatus->text(), QLatin1String(amps != 0 ? "ENABLED" : "DISABLED"));
    QVERIFY(page->handleKey(key));
    QCOMPARE(core->requests, QStringList{sent});
}

void tst_PazzikManualModes::plcDefaultVoltageNotOfferedSendsNothing()
{
    // No voltage chosen (a form whose default the unit cannot supply): the
    // keys send no 0 V request, the voltage list takes the focus instead.
    auto* page = show<u_PlcMode>(QStringLiteral("u_PlcMode"), 2);
    QComboBox* voltages = page->form()->cmbVoltage;
    // Index -1 clears the selection, so the box has no current text.
    voltages->setCurrentIndex(-1);
    QVERIFY(page->handleKey(Qt::Key_F1));
    QVERIFY(page->handleKey(Qt::Key_F2));
    QVERIFY(core->requests.isEmpty());
    // The same key works once a voltage is chosen, which shows that the missing selection was what
    // held the request back.
    voltages->setCurrentText(QStringLiteral("120"));
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(core->requests, QStringList{QStringLiteral("gotoPlcMode 120 0")});
}

// A current edited while PLC mode runs must go out with the reported 277 V: 15 gives "gotoPlcMode
// 277 15". The transformer board is fitted here, so 277 is among the voltages offered.
void tst_PazzikManualModes::plcLiveCurrentKeepsStatusVoltage()
{
    auto* page = show<u_PlcMode>(QStringLiteral("u_PlcMode"), 2, true);
    core->status(running(PazzikStatus::PZ_MODE_PLC, 2, 10));
    QDoubleSpinBox* amps = page->form()->spnIrms;
    amps->setValue(15);
    emit amps->editingFinished();
    QCOMPARE(core->requests, QStringList{QStringLiteral("gotoPlcMode 277 15")});
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    // The list still holds the earlier PLC request, so only the last entry is compared.
    QCOMPARE(core->requests.last(), QStringLiteral("gotoIdleMode"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ManualMenu"));
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
ORVANE_TEST_MAIN(tst_PazzikManualModes)
#include "tst_PazzikManualModes.moc"
