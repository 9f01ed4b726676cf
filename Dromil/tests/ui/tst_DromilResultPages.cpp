#include "helpers/DbTestFiles.h"
#include "helpers/DromilScreenshot.h"
#include "helpers/EvseReportFixtures.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TableFit.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/system/Ui_u_ExtraInfo.h"
#include "ui/system/u_ExtraInfo.h"
#include "ui/results/Ui_u_EvseTestResultPopup.h"
#include "ui/equipment/Ui_u_TestVehiclePopup.h"
#include "ui/results/u_EvseTestResultPopup.h"
#include "ui/equipment/u_TestVehiclePopup.h"
#include "ui/results/HiddenShortcut.h"
#include "ui/results/Ui_u_SequenceResultSummary.h"
#include "ui/results/Ui_u_TestResult.h"
#include "ui/results/u_SequenceResultSummary.h"
#include "ui/results/u_TestResult.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// The pages a technician follows a sequence on, driven by scripted status
// broadcasts as the core sends them: the test result page, the reading and
// test vehicle popups, the charger controller state page and the summary.
class tst_DromilResultPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readingGradedOnScreenSentOnlyOnContinue();
    void refusedReadingIsShown();
    void observationReadingSent();
    void sequenceEndWhileLiveOpensSummaryOnContinue();
    void liveLoadValues_data();
    void liveLoadValues();
    void gfciInMilliamperes();
    void diodeErrorStopsTest();
    void hiddenShortcutCountsPresses();
    void storedReviewReturnsToSummary_data();
    void storedReviewReturnsToSummary();

    void readingPopupPresets_data();
    void readingPopupPresets();
    void readingPopupConfirmKeys();
    void readingPopupByRemoteKeys();
    void vehiclePopupEmptyVehicle();
    void vehiclePopupNewVinSaved();
    void vehiclePopupStoredVehicleUnchanged();

    void extraInfoShowsPilot();
    void extraInfoTeslaNoteAndUnknownState();

    void summaryStoredTables();
    void summaryOnlyFaultTests();
    void summaryLiveRedoRemembersRow();
    void summarySaveLeavesBySequence_data();
    void summarySaveLeavesBySequence();

    void pagesPictured();

private:
    static DromilStatus sequenceStatus(DromilStatus::EV_USER_INPUT_STATE wait, const EvseTestResult& active,
                                       const EvseTestResult& stored)
    {
        DromilStatus status;
        status.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
        status.userInputState = wait;
        status.portInfo = EvsePort(0, QStringLiteral("Bay 1"), PortType::CCS1_AC);
        status.chargerInfo.chargerSerial = QStringLiteral("EVSE-SCRIPT");
        status.chargerInfo.ports << status.portInfo;
        status.activeTestResult = active;
        status.evseSequenceResult.evsePortName = status.portInfo.portName;
        status.evseSequenceResult.results << stored;
        return status;
    }
    // The result of the slow-load example: 10 kWh measured, 12 kWh read.
    static EvseTestResult slowLoad()
    {
        EvseTestResult result;
        result.testType = TestSetup::EvseSimulation;
        result.simTestName = QStringLiteral("SL");
        result.testIndex = 2;
        result.testIteration = 1;
        result.measuredEnergy = 10000;
        result.evseEnergyReading = 12000;
        result.evseSalesAmount = 3.00;
        result.pricePerKWh = 0.25;
        result.calculateAndAssessLoadResult();
        return result;
    }
    u_TestResult* testPage() const
    {
        return qobject_cast<u_TestResult*>(window->getPageWidget(QStringLiteral("u_TestResult")));
    }
    u_SequenceResultSummary* summaryPage() const
    {
        return qobject_cast<u_SequenceResultSummary*>(window->getPageWidget(QStringLiteral("u_SequenceResultSummary")));
    }
    // Closes the next message box with Return and keeps its text.
    // The page's shown one-line labels narrower than their text in their font.
    static QStringList labelsCut(QWidget* page)
    {
        QApplication::processEvents();
        QStringList cut;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
                continue;
            const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            if (needed > room)
                cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                           .arg(label->objectName(), label->text())
                           .arg(needed)
                           .arg(room);
        }
        return cut;
    }
    void readNextMessage()
    {
        whenModal([this](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            seen << (label ? label->text() : QString());
            QTest::keyClick(popup, Qt::Key_Return);
            return true;
        });
    }
    static QString shell(const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"))});
        sqlite.waitForStarted();
        sqlite.write(sql.toUtf8());
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    static QStringList column(const u_CustomTableWidget* table, int c)
    {
        QStringList cells;
        for (int r = 0; r < table->rowCount(); ++r)
            cells << table->item(r, c)->text();
        return cells;
    }
    u_SequenceResultSummary* storedSummary(const EvseSequenceResult& run, const EvseCharger& charger)
    {
        window->gotoPage(QStringLiteral("u_SequenceResultSummary"), true);
        summaryPage()->loadSeqResult(charger, run);
        return summaryPage();
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    QStringList seen;
};

void tst_DromilResultPages::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
}

void tst_DromilResultPages::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    seen.clear();
}

void tst_DromilResultPages::cleanup()
{
    HiddenShortcut::setClock(nullptr);
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilResultPages::readingGradedOnScreenSentOnlyOnContinue()
{
    EvseTestResult live = slowLoad();
    live.testStatus = QStringLiteral("Waiting for the charger's reading");
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY, live, slowLoad());
    core->status(status);
    u_TestResult* page = testPage();
    QVERIFY(page);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TestResult"));
    // The reading popup is the window's; the page stays on the live test.
    QCOMPARE(page->displayState(), u_TestResult::SHOW_ACTIVE_RESULT);
    QVERIFY(qobject_cast<u_EvseTestResultPopup*>(window->getCorePopup()));
    QCOMPARE(page->form()->txtTestStatus->text(), live.testStatus);

    status.userInputState = DromilStatus::EV_WAIT_DELAY;
    core->status(status);
    QCOMPARE(page->displayState(), u_TestResult::SHOW_REVIEW_RESULT);
    QDoubleSpinBox* price = page->form()->dblUnitPrice;
    QTRY_VERIFY(price->hasFocus());
    QCOMPARE(price->findChild<QLineEdit*>()->selectedText(), QStringLiteral("0.25"));
    QCOMPARE(page->form()->txtPriceErr->text(), QStringLiteral("$0.50"));

    QTest::keyClicks(price, QStringLiteral("0.30"));
    QCOMPARE(price->value(), 0.30);
    QCOMPARE(page->form()->txtEnergyErr->text(), QStringLiteral("20.00%"));
    QCOMPARE(page->form()->txtPriceErr->text(), QStringLiteral("$0.00"));
    QCOMPARE(page->form()->txtTestStatus->text(), QStringLiteral("Test Passed"));
    QCOMPARE(ThemeRole::role(page->form()->txtTestStatus), QStringLiteral("testStatusGreen"));
    ScriptedDromilCore::settle();
    QCOMPARE(core->count(QStringLiteral("passFailEvseTestResult")), 0);

    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests.filter(QStringLiteral("passFailEvseTestResult")),
             QStringList({QStringLiteral("passFailEvseTestResult 2 1 0.3 12000 3")}));
    QCOMPARE(core->count(QStringLiteral("continueNextTest")), 1);
}

void tst_DromilResultPages::refusedReadingIsShown()
{
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_NONE, slowLoad(), slowLoad());
    core->status(status);
    status.userInputState = DromilStatus::EV_WAIT_PAUSED;
    core->status(status);
    core->results.insert(QStringLiteral("passFailEvseTestResult"),
                         ErrorCodeString(7, QStringLiteral("Unknown test result!")));
    readNextMessage();
    testPage()->handleKey(Qt::Key_F5);
    QTRY_COMPARE(seen, QStringList({QStringLiteral("Unknown test result!")}));
}

void tst_DromilResultPages::observationReadingSent()
{
    EvseTestResult observed = slowLoad();
    observed.testType = TestSetup::EvseManInTheMiddle;
    observed.tolerance = 2;
    observed.simTargetEnergy = 1500;
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_NONE, observed, observed);
    core->status(status);
    const Ui_u_TestResult* form = testPage()->form();
    QVERIFY(!form->txtLoadTestEnergy->isVisible());
    QCOMPARE(form->lblLoadEnergyDel->text(), QStringLiteral("TOTAL(kWh)  TARGET(kWh)"));
    QCOMPARE(form->txtLoadPresetEnergy->x(), form->txtLoadTestEnergy->x());
    QCOMPARE(form->txtLoadPresetEnergy->text(), QStringLiteral("1.500"));
    status.userInputState = DromilStatus::EV_WAIT_DELAY;
    core->status(status);
    QCOMPARE(form->txtLoadPresetEnergy->text(), QStringLiteral("---"));
    form->dblEvseReading->setValue(10.1);
    QCOMPARE(form->txtTestStatus->text(), QStringLiteral("Test Passed"));
    testPage()->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests.filter(QStringLiteral("passFailEvseTestResult")),
             QStringList({QStringLiteral("passFailEvseTestResult 2 1 0.25 10100 3")}));
}

void tst_DromilResultPages::sequenceEndWhileLiveOpensSummaryOnContinue()
{
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_NONE, slowLoad(), slowLoad());
    core->status(status);
    status.operatingMode = DromilStatus::EV_MODE_IDLE;
    status.evseSequenceResult.results[0].testError = QStringLiteral("Charger stopped");
    core->status(status);
    u_TestResult* page = testPage();
    QCOMPARE(page->displayState(), u_TestResult::SHOW_REVIEW_RESULT);
    QCOMPARE(page->form()->txtTestStatus->text(), QStringLiteral("Test Stopped. Charger stopped"));
    // A stopped test cannot be graded: no entry is sent.
    QVERIFY(!page->form()->dblUnitPrice->isEnabled());
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceResultSummary"));
    QCOMPARE(core->count(QStringLiteral("passFailEvseTestResult")), 0);
    QCOMPARE(core->count(QStringLiteral("continueNextTest")), 0);
    QCOMPARE(summaryPage()->table()->rowCount(), 1);
}

void tst_DromilResultPages::liveLoadValues_data()
{
    QTest::addColumn<int>("portType");
    QTest::addColumn<double>("powerFactor");
    QTest::addColumn<double>("avgPower");
    QTest::addColumn<double>("targetSeconds");
    QTest::addColumn<double>("targetEnergy");
    QTest::addColumn<QString>("power");
    QTest::addColumn<bool>("pfShown");
    QTest::addColumn<QString>("targetTime");
    QTest::addColumn<QString>("targetKwh");
    QTest::newRow("negative zero power") << int(PortType::CCS1_AC) << 0.98 << -0.4 << 0.0 << 1500.0 << "0.000" << true
                                         << "---" << "1.500";
    QTest::newRow("dc port hides pf") << int(PortType::CCS1_DC) << 0.98 << 7250.0 << 3725.9 << 0.0 << "7.250" << false
                                      << "01:02:05" << "---";
    QTest::newRow("ac pf exactly zero") << int(PortType::CCS1_AC) << 0.0 << 1000.0 << 30.0 << 50.0 << "1.000" << false
                                        << "00:00:30" << "0.050";
}

void tst_DromilResultPages::liveLoadValues()
{
    QFETCH(int, portType);
    QFETCH(double, powerFactor);
    QFETCH(double, avgPower);
    QFETCH(double, targetSeconds);
    QFETCH(double, targetEnergy);
    EvseTestResult live = slowLoad();
    live.powerFactor = powerFactor;
    live.avgPower = avgPower;
    live.simTargetSeconds = targetSeconds;
    live.simTargetEnergy = targetEnergy;
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_NONE, live, slowLoad());
    status.portInfo.portType = PortType::PORT_TYPE(portType);
    core->status(status);
    const Ui_u_TestResult* form = testPage()->form();
    QTEST(form->txtLoadLivePower->text(), "power");
    QTEST(form->txtLoadLivePF->isVisible(), "pfShown");
    QTEST(form->txtLoadPresetTime->text(), "targetTime");
    QTEST(form->txtLoadPresetEnergy->text(), "targetKwh");
    QCOMPARE(form->lblLiveResults->text(), QStringLiteral("LIVE RESULTS"));
    // Blank and locked until the test ends.
    QCOMPARE(form->dblUnitPrice->text(), QString());
    QVERIFY(!form->dblUnitPrice->isEnabled());
    QCOMPARE(form->txtEnergyErr->text(), QStringLiteral("---"));
    const QStringList cut = labelsCut(testPage());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_DromilResultPages::gfciInMilliamperes()
{
    EvseTestResult gfci;
    gfci.testType = TestSetup::EvseGfci;
    gfci.avgCurrent = 0.0184;
    gfci.avgVoltage = 239.5;
    gfci.passed = true;
    EvseCharger charger;
    charger.chargerGfciRating = 0.02;
    window->gotoPage(QStringLiteral("u_TestResult"), false);
    testPage()->showTestResult(u_TestResult::SHOW_REVIEW_SEQ_RESULT, charger,
                               EvsePort(0, QStringLiteral("Bay 1"), PortType::CCS1_AC), gfci);
    const Ui_u_TestResult* form = testPage()->form();
    QCOMPARE(form->stckWdgtFinalResults->currentIndex(), 1);
    QCOMPARE(form->dblGfciRatedLimit->text(), QStringLiteral("20.00"));
    QCOMPARE(form->dblGfciActualLimit->text(), QStringLiteral("18.40"));
    QCOMPARE(form->txtGfciLiveCurrent->text(), QStringLiteral("18.4"));
    QCOMPARE(form->txtGfciResultStatus->text(), QStringLiteral("Test Passed"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("BACK"));
}

void tst_DromilResultPages::diodeErrorStopsTest()
{
    EvseTestResult diode;
    diode.testType = TestSetup::EvseDiode;
    diode.passed = true;
    diode.testError = QStringLiteral("No diode found");
    window->gotoPage(QStringLiteral("u_TestResult"), false);
    testPage()->showTestResult(u_TestResult::SHOW_DB_SEQ_RESULT, EvseCharger(), EvsePort(), diode);
    const Ui_u_TestResult* form = testPage()->form();
    for (QLineEdit* field : {form->txtDiodeResultStatus, form->txtTestStatus}) {
        QCOMPARE(field->text(), QStringLiteral("Test Stopped. No diode found"));
        QCOMPARE(ThemeRole::role(field), QStringLiteral("testStatusRed"));
    }
    QCOMPARE(form->lblTestName->text(), QStringLiteral("DIODE"));
}

void tst_DromilResultPages::hiddenShortcutCountsPresses()
{
    qint64 now = 0;
    HiddenShortcut::setClock([&now] { return now; });
    core->status(sequenceStatus(DromilStatus::EV_WAIT_NONE, slowLoad(), slowLoad()));
    u_TestResult* page = testPage();
    // Four presses, then a pause too long: the count starts again.
    for (int i = 0; i < 4; ++i, now += 1000)
        page->handleKey(Qt::Key_F3);
    now += 1;
    for (int i = 0; i < 4; ++i, now += 1000)
        page->handleKey(Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TestResult"));
    page->handleKey(Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ViewStatusDiag"));
}

void tst_DromilResultPages::storedReviewReturnsToSummary_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("BACK") << int(Qt::Key_F1);
    QTest::newRow("PageUp") << int(Qt::Key_PageUp);
}

void tst_DromilResultPages::storedReviewReturnsToSummary()
{
    QFETCH(int, key);
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    const EvseSequenceResult run = EvseReportFixtures::run(keys, charger);
    u_SequenceResultSummary* summary = storedSummary(run, charger);
    summary->table()->selectRow(1);
    summary->handleKey(Qt::Key_F4);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_TestResult"));
    QCOMPARE(testPage()->displayState(), u_TestResult::SHOW_DB_SEQ_RESULT);
    QCOMPARE(testPage()->shownResult(), run.results[1]);
    QVERIFY(!testPage()->form()->grpEvseMax->isVisible());
    QVERIFY(!testPage()->form()->dblUnitPrice->isEnabled());
    testPage()->handleKey(key);
    ScriptedDromilCore::settle();
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceResultSummary"));
    QCOMPARE(core->count(QStringLiteral("passFailEvseTestResult")), 0);
}

void tst_DromilResultPages::readingPopupPresets_data()
{
    QTest::addColumn<double>("lastPrice");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("priceText");
    QTest::newRow("last price") << 0.35 << 3 << "0.35";
    QTest::newRow("no price yet") << -1.0 << 5 << "0.00";
}

void tst_DromilResultPages::readingPopupPresets()
{
    QFETCH(double, lastPrice);
    QFETCH(int, digits);
    u_EvseTestResultPopup popup(lastPrice, digits, window);
    popup.show();
    QTRY_VERIFY(popup.form()->dblUnitPrice->hasFocus());
    QTEST(popup.form()->dblUnitPrice->text(), "priceText");
    QCOMPARE(popup.form()->dblKWhDel->decimals(), digits);
}

void tst_DromilResultPages::readingPopupConfirmKeys()
{
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_PageUp)}) {
        u_EvseTestResultPopup popup(0.3, 3, window);
        QSignalSpy reply(&popup, &u_EvseTestResultPopup::popupTestResultReply);
        popup.show();
        popup.form()->dblKWhDel->setValue(12.5);
        popup.form()->dblTotalSale->setValue(4.38);
        // Not while a box has the focus: the technician is still typing.
        QTRY_VERIFY(popup.form()->dblUnitPrice->hasFocus());
        QTest::keyClick(popup.form()->dblUnitPrice, Qt::Key(key));
        QCOMPARE(reply.count(), 0);
        popup.form()->btnOK->setFocus();
        QTest::keyClick(popup.form()->btnOK, Qt::Key(key));
        QTRY_COMPARE(reply.count(), 1);
        QCOMPARE(reply.first(), QVariantList({0.3, 12.5, 4.38}));
        QCOMPARE(popup.result(), int(QDialog::Accepted));
    }
}

void tst_DromilResultPages::readingPopupByRemoteKeys()
{
    DromilPreferences prefs;
    prefs.digitsForKWh = 5;
    core->prefs(prefs);
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY, slowLoad(), slowLoad());
    status.lastUnitPriceUsed = 1.0;
    core->status(status);
    auto* popup = qobject_cast<u_EvseTestResultPopup*>(window->getCorePopup());
    QVERIFY(popup);
    QTRY_VERIFY(popup->form()->dblUnitPrice->hasFocus());
    // As a remote client types: each key to the widget with the focus.
    const auto key = [this](int code, const QString& text = QString()) {
        window->executeRemoteKeyPress(code, 0, text);
        QApplication::processEvents();
    };
    const auto type = [&key](const QString& text) {
        key(Qt::Key_End);
        for (int i = 0; i < 12; ++i)
            key(Qt::Key_Backspace);
        for (const QChar c : text)
            key(c.toUpper().unicode(), QString(c));
    };
    type(QStringLiteral("0.30"));
    QCOMPARE(popup->form()->dblUnitPrice->value(), 0.30);
    key(Qt::Key_Tab);
    QVERIFY(popup->form()->dblKWhDel->hasFocus());
    type(QStringLiteral("0.05025"));
    key(Qt::Key_Tab);
    type(QStringLiteral("0.02"));
    key(Qt::Key_Tab);
    QVERIFY(popup->form()->btnOK->hasFocus());
    key(Qt::Key_Return);
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests.filter(QStringLiteral("testResultPopupClosed")),
             QStringList({QStringLiteral("testResultPopupClosed 0.3 0.05025 0.02")}));
}

void tst_DromilResultPages::vehiclePopupEmptyVehicle()
{
    u_TestVehiclePopup popup(CompanyVehicleLibrary(), window);
    QSignalSpy reply(&popup, &u_TestVehiclePopup::popupTestVehicleReply);
    popup.show();
    QCOMPARE(popup.form()->cmbVIN->currentText(), QString());
    QCOMPARE(popup.form()->spnYear->value(), QDate::currentDate().year());
    QTRY_VERIFY(popup.form()->cmbVIN->hasFocus());
    // Return in a field does not confirm; F4 does, without the database.
    popup.form()->txtVehicleMake->setFocus();
    QTest::keyClick(popup.form()->txtVehicleMake, Qt::Key_Return);
    QCOMPARE(reply.count(), 0);
    const QString rowsBefore = shell(QStringLiteral("SELECT COUNT(*) FROM CompanyVehicleLibrary;"));
    QTest::keyClick(popup.form()->txtVehicleMake, Qt::Key_F4);
    QTRY_COMPARE(reply.count(), 1);
    QCOMPARE(reply.first().first().value<CompanyVehicleLibrary>().vehicleVin, QString());
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM CompanyVehicleLibrary;")), rowsBefore);
}

void tst_DromilResultPages::vehiclePopupNewVinSaved()
{
    {
        u_TestVehiclePopup popup(CompanyVehicleLibrary(), window);
        QSignalSpy reply(&popup, &u_TestVehiclePopup::popupTestVehicleReply);
        popup.show();
        popup.form()->cmbVIN->setEditText(QStringLiteral("  5YJ3E1EA7KF000001 "));
        popup.form()->spnYear->setValue(2019);
        popup.form()->txtVehicleMake->setText(QStringLiteral(" Voltra"));
        popup.form()->txtVehicleModel->setText(QStringLiteral("Arc 3 "));
        whenModal([this](QWidget* box) {
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("lblMsg")))
                seen << label->text();
            if (seen.size() == 1) {
                for (QPushButton* button : box->findChildren<QPushButton*>())
                    if (button->text() == QLatin1String("YES"))
                        button->click();
                return false;
            }
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        popup.form()->btnOK->click();
        QTRY_COMPARE(reply.count(), 1);
        const auto vehicle = reply.first().first().value<CompanyVehicleLibrary>();
        QCOMPARE(vehicle.vehicleVin, QStringLiteral("5YJ3E1EA7KF000001"));
        QCOMPARE(vehicle.vehicleModel, QStringLiteral("Arc 3"));
        QVERIFY(vehicle.recordKey != 0);
    }
    QCOMPARE(seen, QStringList({QStringLiteral("Do you want to save the vehicle info in the database?"),
                                QStringLiteral("Successfully saved the vehicle info")}));
    QCOMPARE(shell(QStringLiteral("SELECT vehicleYear || '|' || vehicleMake || '|' || vehicleModel FROM "
                                  "CompanyVehicleLibrary WHERE vehicleVin = '5YJ3E1EA7KF000001';")),
             QStringLiteral("2019|Voltra|Arc 3"));
    u_TestVehiclePopup next(CompanyVehicleLibrary(), window);
    QVERIFY(next.form()->cmbVIN->findText(QStringLiteral("5YJ3E1EA7KF000001")) > 0);
}

void tst_DromilResultPages::vehiclePopupStoredVehicleUnchanged()
{
    CompanyVehicleLibrary stored;
    stored.recordKey = DatabaseHandle::generateUniqueKey();
    stored.vehicleVin = QStringLiteral("STORED-VIN-1");
    stored.vehicleYear = 2021;
    stored.vehicleMake = QStringLiteral("Ampera");
    stored.vehicleModel = QStringLiteral("E");
    QCOMPARE(u_Page::myDB().saveCompanyVehicleLibrary(stored).errorCode, 0);
    const CompanyVehicleLibrary read = u_Page::myDB().getCompanyVehicleLibrary(stored.vehicleVin);
    u_TestVehiclePopup popup(read, window);
    QCOMPARE(popup.form()->cmbVIN->currentText(), stored.vehicleVin);
    QSignalSpy reply(&popup, &u_TestVehiclePopup::popupTestVehicleReply);
    popup.show();
    // No question: nothing changed.
    QTest::keyClick(popup.form()->cmbVIN, Qt::Key_PageUp);
    QTRY_COMPARE(reply.count(), 1);
    QCOMPARE(reply.first().first().value<CompanyVehicleLibrary>(), read);
}

void tst_DromilResultPages::extraInfoShowsPilot()
{
    window->gotoPage(QStringLiteral("u_ExtraInfo"), true);
    auto* page = qobject_cast<u_ExtraInfo*>(window->getPageWidget(QStringLiteral("u_ExtraInfo")));
    QVERIFY(page);
    DromilStatus status;
    status.evseState = EVSE_CP_STATE_B2;
    status.proxStatus = EVSE_PROX_CONNECTED;
    status.gfciStatus.cpHighVoltage = 8.93f;
    status.gfciStatus.cpLowVoltage = -11.87f;
    status.gfciStatus.cpFrequency = 1000.2f;
    status.gfciStatus.cpDutyCycle = 16.7f;
    status.gfciStatus.ppVoltage = 1.5f;
    core->status(status);
    const Ui_u_ExtraInfo* form = page->form();
    QCOMPARE(form->txtEvseState->text(), QStringLiteral("STATE B2"));
    QCOMPARE(form->lblCpHVolLimit->text(), QStringLiteral("  7.5V\n 10.5V"));
    QCOMPARE(form->lblCpLVolLimit->text(), QStringLiteral("-10.0V\n-13.0V"));
    QCOMPARE(form->txtCpHighVol->text(), QStringLiteral("8.93V"));
    QCOMPARE(form->txtCpLowVol->text(), QStringLiteral("-11.87V"));
    QCOMPARE(form->txtCpFreq->text(), QStringLiteral("1000.20Hz"));
    QCOMPARE(form->txtCpDutyCycle->text(), QStringLiteral("16.70%"));
    QCOMPARE(form->txtProxStatus->text(), QStringLiteral("CONNECTED"));
    QCOMPARE(form->txtPpVoltage->text(), QStringLiteral("1.50V"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("EXTRA INFO"));
}

void tst_DromilResultPages::extraInfoTeslaNoteAndUnknownState()
{
    window->gotoPage(QStringLiteral("u_ExtraInfo"), true);
    auto* page = qobject_cast<u_ExtraInfo*>(window->getPageWidget(QStringLiteral("u_ExtraInfo")));
    DromilStatus status;
    status.evseState = EVSE_CP_STATE_C;
    status.portInfo.portType = PortType::TESLA_AC;
    core->status(status);
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 0);
    // A state without an entry keeps the last one's texts; the numbers follow.
    status.evseState = EVSE_CP_STATE(42);
    status.gfciStatus.cpHighVoltage = 6.0f;
    core->status(status);
    QCOMPARE(page->form()->txtEvseState->text(), QStringLiteral("STATE C"));
    QCOMPARE(page->form()->txtCpHighVol->text(), QStringLiteral("6.00V"));
    // The main window keeps this page during a sequence, so the status reaches it.
    status.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    status.evseState = EVSE_CP_STATE_UNKNOWN;
    status.proxStatus = EVSE_PROX_LEVEL_INVALID;
    core->status(status);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ExtraInfo"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 1);
    QCOMPARE(page->form()->txtEvseState->text(), QStringLiteral("STATE C"));
    QCOMPARE(page->form()->txtProxStatus->text(), QStringLiteral("LEVEL INVALID"));
    QCOMPARE(page->form()->lblPpVolLimit->text(), QString());
}

void tst_DromilResultPages::summaryStoredTables()
{
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    const EvseSequenceResult run = EvseReportFixtures::run(keys, charger);
    u_SequenceResultSummary* page = storedSummary(run, charger);
    u_CustomTableWidget* table = page->table();
    QCOMPARE(page->shownTable(), 0);
    QCOMPARE(page->form()->lblTestResults->text(), QStringLiteral("Evse Load Test Results"));
    QCOMPARE(column(table, 0), QStringList({"1-1", "2-1", "2-2", "3-1"}));
    QCOMPARE(column(table, 2), QStringList({"PASS", "PASS", "FAIL", "INVALID"}));
    QCOMPARE(table->item(0, 2)->background().color(), QColor(62, 201, 0));
    QCOMPARE(table->item(2, 2)->background().color(), QColor(255, 0, 0));
    QCOMPARE(table->item(3, 2)->background().color(), QColor(255, 238, 0));
    QCOMPARE(column(table, 5), QStringList({"---", "0.20", "6.00", "0.20"}));
    QCOMPARE(column(table, 6), QStringList({"---", "2.00", "2.00", "2.00"}));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("0.50100"));
    QCOMPARE(table->item(1, 13)->text(), QStringLiteral("01:02:05"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("EVSE(kW)"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("OTHER"));
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("BACK"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F3));
    QVERIFY(window->isButtonEnabled(Iu_Page::F4));
    // The table scrolls sideways, but each column holds its header and values.
    for (const QStringList& cut : {TableFit::textsCut(table), TableFit::headersInkedToTheirEdge(table)})
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    page->handleKey(Qt::Key_F1);
    QCOMPARE(page->shownTable(), 1);
    QCOMPARE(table->columnCount(), 6);
    QCOMPARE(column(table, 1), QStringList({"GFCI", "DIODE"}));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("LOAD"));
}

void tst_DromilResultPages::summaryOnlyFaultTests()
{
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    EvseSequenceResult run = EvseReportFixtures::run(keys, charger);
    run.results = {run.results[4], run.results[5]};
    u_SequenceResultSummary* page = storedSummary(run, charger);
    QCOMPARE(page->shownTable(), 1);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QString());
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));
}

void tst_DromilResultPages::summaryLiveRedoRemembersRow()
{
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    DromilStatus status;
    status.chargerInfo = charger;
    status.evseSequenceResult = EvseReportFixtures::run(keys, charger);
    core->status(status);
    window->gotoPage(QStringLiteral("u_SequenceResultSummary"), true);
    u_SequenceResultSummary* page = summaryPage();
    page->showCurrentSequenceResults();
    // The last row is selected, and both keys follow it.
    QCOMPARE(page->table()->currentRow(), 3);
    QVERIFY(window->isButtonEnabled(Iu_Page::F3));
    QVERIFY(window->isButtonEnabled(Iu_Page::F4));
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("SAVE"));

    page->table()->selectRow(1);
    page->handleKey(Qt::Key_F3);
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests.filter(QStringLiteral("redoTest")), QStringList({QStringLiteral("redoTest 1 0 1 0")}));
    // An unchanged result keeps the selection; the return selects the row again.
    core->status(status);
    QCOMPARE(page->table()->currentRow(), 1);
    page->showCurrentSequenceResults();
    QCOMPARE(page->table()->currentRow(), 1);
    // Refused: shown.
    core->results.insert(QStringLiteral("redoTest"), ErrorCodeString(4, QStringLiteral("Cannot redo test while it is still in queue!")));
    readNextMessage();
    page->handleKey(Qt::Key_F3);
    QTRY_COMPARE(seen, QStringList({QStringLiteral("Cannot redo test while it is still in queue!")}));
}

void tst_DromilResultPages::summarySaveLeavesBySequence_data()
{
    QTest::addColumn<qint64>("sequenceKey");
    QTest::addColumn<QString>("sequenceName");
    QTest::addColumn<QString>("page");
    QTest::newRow("manual") << qint64(77) << "MANUAL SEQ" << "u_ManualMenu";
    QTest::newRow("manual simulation") << qint64(0) << "MANUAL SEQ SIMULATION" << "u_ManualTestSetup";
}

void tst_DromilResultPages::summarySaveLeavesBySequence()
{
    QFETCH(qint64, sequenceKey);
    QFETCH(QString, sequenceName);
    QFETCH(QString, page);
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    DromilStatus status;
    status.chargerInfo = charger;
    status.evseSequenceResult = EvseReportFixtures::run(keys, charger);
    status.sequence.recordKey = sequenceKey;
    status.sequence.sequenceName = sequenceName;
    core->status(status);
    window->gotoPage(QStringLiteral("u_SequenceResultSummary"), true);
    summaryPage()->showCurrentSequenceResults();
    readNextMessage();
    summaryPage()->handleKey(Qt::Key_F5);
    QTRY_COMPARE(seen, QStringList({QStringLiteral("Successfully saved test results!")}));
    QTRY_COMPARE(window->getCurrentPage(), page);
}

void tst_DromilResultPages::pagesPictured()
{
    using namespace DromilScreenshot;
    DromilPreferences prefs;
    prefs.digitsForKWh = 5;
    core->prefs(prefs);
    EvseTestResult live = slowLoad();
    live.simTestName = QStringLiteral("FL");
    live.tolerance = 2;
    live.protocolUsed = QStringLiteral("IEC 61851");
    live.avgVoltage = 240.012;
    live.avgCurrent = 31.987;
    live.avgPower = 7677.3;
    live.powerFactor = 0.998;
    live.measuredEnergy = 12345.678;
    live.measuredTestEnergy = 10000.5;
    live.seconds = 1505;
    live.simTargetSeconds = 1800;
    live.simTargetEnergy = 50000;
    live.evseMaxCurrent = 48;
    live.liveMaxCurrent = 32;
    live.testStatus = QStringLiteral("FL test running: 00:25:05 of 00:30:00");
    DromilStatus status = sequenceStatus(DromilStatus::EV_WAIT_NONE, live, live);
    core->status(status);
    const Ui_u_TestResult* form = testPage()->form();
    QImage screen = take(nullptr, QStringLiteral("testResult-live"));
    QVERIFY(pixelsNear(screen, placeOf(form->txtTestStatus), Qt::red) > 1000);
    QCOMPARE(form->txtLoadLiveEnergy->text(), QStringLiteral("12.34568"));
    // The longest live value fits its field.
    QVERIFY(form->txtLoadLiveEnergy->fontMetrics().horizontalAdvance(form->txtLoadLiveEnergy->text())
            < form->txtLoadLiveEnergy->width() - 8);

    status.userInputState = DromilStatus::EV_WAIT_DELAY;
    status.evseSequenceResult.results[0].evseEnergyReading = 12400;
    status.evseSequenceResult.results[0].calculateAndAssessLoadResult();
    core->status(status);
    screen = take(nullptr, QStringLiteral("testResult-review"));
    QCOMPARE(form->lblLiveResults->text(), QStringLiteral("AVG RESULTS"));
    QVERIFY(pixelsNear(screen, placeOf(form->txtTestStatus), QColor(0, 128, 0)) > 1000);
    QCOMPARE(form->dblEvseReading->text(), QStringLiteral("12.40000"));

    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys);
    u_SequenceResultSummary* summary = storedSummary(EvseReportFixtures::run(keys, charger), charger);
    screen = take(nullptr, QStringLiteral("summary-stored"));
    // The verdicts in their colours (the last row, selected, in the selection's).
    const auto cellAt = [summary](int row) {
        return summary->table()->visualItemRect(summary->table()->item(row, 2))
            .translated(placeOf(summary->table()->viewport()).topLeft());
    };
    const QRect pass = cellAt(0);
    const QRect fail = cellAt(2);
    QVERIFY(pixelsNear(screen, pass, QColor(62, 201, 0)) > pass.width() * pass.height() / 2);
    QVERIFY(pixelsNear(screen, fail, QColor(255, 0, 0)) > fail.width() * fail.height() / 2);

    window->gotoPage(QStringLiteral("u_ExtraInfo"), true);
    status.operatingMode = DromilStatus::EV_MODE_IDLE;
    status.evseState = EVSE_CP_STATE_B2;
    status.gfciStatus.cpHighVoltage = 8.93f;
    status.gfciStatus.cpLowVoltage = -11.87f;
    status.gfciStatus.cpFrequency = 1000.2f;
    status.gfciStatus.cpDutyCycle = 16.7f;
    core->status(status);
    take(nullptr, QStringLiteral("extraInfo"));

    status.userInputState = DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY;
    status.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    status.lastUnitPriceUsed = 0.3;
    core->status(status);
    auto* popup = qobject_cast<u_EvseTestResultPopup*>(window->getCorePopup());
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    screen = take(popup, QStringLiteral("popup-reading"));
    QVERIFY(placeOf(popup->form()->btnOK).bottom() < u_MainWindow::screenHeight);
}

ORVANE_TEST_MAIN(tst_DromilResultPages)
#include "tst_DromilResultPages.moc"
