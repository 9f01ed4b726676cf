#include "helpers/DbTestFiles.h"
#include "helpers/DromilScreenshot.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScreenInk.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/DromilTheme.h"
#include "ui/system/Ui_u_SystemCalibration.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/system/u_ConfigurationInfo.h"
#include "ui/system/u_SystemCalibration.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/service/u_UtilityGfci.h"
#include "ui/service/u_UtilityOthers.h"
#include "ui/service/u_UtilityPnSn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// The information and service pages against a scripted core, on the
// simulated platform (no command reaches the host).
class tst_DromilServicePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void readingColour_data();
    void readingColour();
    void legendFollowsScale_data();
    void legendFollowsScale();
    void calibrationDueAndBankLimits();
    void loadBoxTabFollowsCalDate();
    void accessoryRowsVanishWithoutBoard();
    void setRelaysSpacesActuators();
    void actuatorsOneAtATime();
    void loadBoxAddress_data();
    void loadBoxAddress();
    void malformedNumberRefused();
    void resetUnitRecordsLineOnly();
    void pagesInTheLook_data();
    void pagesInTheLook();

private:
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->currentPage());
    }
    void answerPopups(const QString& button, int count)
    {
        auto left = std::make_shared<int>(count);
        whenModal([this, button, left](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            seenMessages << (label ? label->text() : QString());
            if (auto* key = popup->findChild<QPushButton*>(button))
                key->click();
            else
                QTest::keyClick(popup, Qt::Key_Return);
            return --*left == 0;
        });
    }
    static DromilFixedConfig withBoards(bool dornel7, bool dornel5, bool mitm)
    {
        DromilFixedConfig fixed;
        const auto describe = [](SerialMcDeviceInfo& info, const char* pn) {
            info.partNumber = PartNumber(pn);
            info.serialNumber = SerialNumber("12345-12-1234");
            info.mainAppVersion = Version(QStringLiteral("1.2.1r"));
        };
        if (dornel7)
            describe(fixed.dornel7DevInfo, "846-0542-0100-0C00");
        if (dornel5)
            describe(fixed.dornel5DevInfo, "846-0543-0100-0C00");
        if (mitm)
            describe(fixed.mitmDevInfo, "846-0544-0100-0C00");
        return fixed;
    }

    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    QStringList seenMessages;
};

void tst_DromilServicePages::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil/logs")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
}

void tst_DromilServicePages::cleanupTestCase()
{
    PlatformFactory::set(nullptr);
}

void tst_DromilServicePages::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    core->prefs(DromilPreferences());
    seenMessages.clear();
    platform->simRunner().clearCalls();
}

void tst_DromilServicePages::cleanup()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilServicePages::readingColour_data()
{
    QTest::addColumn<double>("tempC");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    // Limits as the fixed configuration has them: restore 80, cutoff 100.
    QTest::newRow("above cutoff") << 100.5 << "red" << "212.900°F";
    QTest::newRow("at cutoff") << 100.0 << "orange" << "212.000°F";
    QTest::newRow("at restore") << 80.0 << "orange" << "176.000°F";
    QTest::newRow("below restore") << 79.999 << "blue" << "175.998°F";
    QTest::newRow("just above zero") << -273.14 << "blue" << "-459.652°F";
    QTest::newRow("absolute zero") << -273.15 << "transparent" << "-NA-";
    QTest::newRow("no reading") << -300.0 << "transparent" << "-NA-";
}

void tst_DromilServicePages::readingColour()
{
    QFETCH(double, tempC);
    QFETCH(QString, background);
    QFETCH(QString, text);
    DromilStatus status;
    status.temperatures.som = tempC;
    core->status(status);
    auto* page = open<u_TemperatureInfo>(QStringLiteral("u_TemperatureInfo"));
    QLineEdit* som = page->form()->readings.at(0);
    QCOMPARE(som->text(), text);
    QVERIFY2(som->styleSheet().startsWith(QStringLiteral("background : ") + background), qPrintable(som->styleSheet()));
}

void tst_DromilServicePages::legendFollowsScale_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QStringList>("ranges");
    QTest::newRow("fahrenheit") << true << QStringList{"<176°F", "176°F-212°F", ">212°F"};
    QTest::newRow("celsius") << false << QStringList{"<80°C", "80°C-100°C", ">100°C"};
}

void tst_DromilServicePages::legendFollowsScale()
{
    QFETCH(bool, fahrenheit);
    QFETCH(QStringList, ranges);
    auto* page = open<u_TemperatureInfo>(QStringLiteral("u_TemperatureInfo"));
    DromilPreferences prefs;
    prefs.useFahrenheit = fahrenheit;
    core->prefs(prefs);
    const Ui_u_TemperatureInfo* form = page->form();
    QCOMPARE((QStringList{form->lblCoolTemp->text(), form->lblHotTemp->text(), form->lblExtremeTemp->text()}),
             ranges);
    QCOMPARE(form->rdoCelsius->isChecked(), !fahrenheit);

    // Clicking the other scale sends it; the page shows it once the core answers.
    (fahrenheit ? form->rdoCelsius : form->rdoFahrenheit)->click();
    QTRY_COMPARE(core->preferences.size(), 1);
    QCOMPARE(core->preferences.first().useFahrenheit, !fahrenheit);
}

void tst_DromilServicePages::calibrationDueAndBankLimits()
{
    DromilFixedConfig fixed;
    fixed.deviceCalDate = QDateTime(QDate(2024, 2, 29), QTime(10, 0));
    fixed.dornel7CalData.calDate = QDateTime(QDate(2024, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();
    fixed.dornel7CalData.B1R1 = Dornel7CalibrationData::notCalibrated;
    fixed.dornel7CalData.B1R2 = -2.5f;
    fixed.dornel7CalData.B2R1 = 12.345f;
    core->config(DromilConfig(), fixed);
    auto* page = open<u_SystemCalibration>(QStringLiteral("u_SystemCalibration"));
    const Ui_u_SystemCalibration* form = page->form();
    QCOMPARE(form->txtCalDueDate->text(), QStringLiteral("02/28/2025"));
    QCOMPARE(form->txtLastCalDate->text(), QDate(2024, 2, 29).toString());
    QCOMPARE(form->spnValues.at(4)->text(), QStringLiteral("99999.00")); // B1R1 uncalibrated
    QCOMPARE(form->spnValues.at(5)->text(), QStringLiteral("0.00"));     // negative
    QCOMPARE(form->spnValues.at(6)->text(), QStringLiteral("12.35"));
}

void tst_DromilServicePages::loadBoxTabFollowsCalDate()
{
    auto* page = open<u_SystemCalibration>(QStringLiteral("u_SystemCalibration"));
    QTabWidget* tabs = page->form()->tabWidget;
    QCOMPARE(tabs->count(), 1);
    // Never calibrated: no date to show.
    QCOMPARE(page->form()->txtCalDueDate->text(), QStringLiteral("-NA-"));
    QVERIFY(!window->isButtonEnabled(4));
    QVERIFY(!window->isButtonEnabled(2));

    DromilFixedConfig fixed;
    fixed.dornel7CalData.calDate = 1700000000000;
    core->config(DromilConfig(), fixed);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(window->getButtonText(4), QStringLiteral("NEXT"));
    QVERIFY(!window->isButtonEnabled(2));
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(window->getButtonText(2), QStringLiteral("MAX CURRENT"));
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(!window->isButtonEnabled(2));

    // Dropping back to no date while the second tab is current.
    QTest::keyClick(window, Qt::Key_F5);
    core->config(DromilConfig(), DromilFixedConfig());
    QCOMPARE(tabs->count(), 1);
    QVERIFY(!window->isButtonEnabled(4));
    QVERIFY(!window->isButtonEnabled(2));
}

void tst_DromilServicePages::accessoryRowsVanishWithoutBoard()
{
    DromilConfig config;
    config.model = QStringLiteral("Fexo1");
    core->config(config, withBoards(false, true, true));
    auto* page = open<u_ConfigurationInfo>(QStringLiteral("u_ConfigurationInfo"));
    auto field = [page](const char* name) { return page->findChild<QLineEdit*>(QLatin1String(name)); };
    auto label = [page](const char* name) { return page->findChild<QLabel*>(QLatin1String(name)); };
    QCOMPARE(label("lblAccPnSn")->text(), QStringLiteral("Dornel5"));
    QCOMPARE(field("txtAccPn")->text(), QStringLiteral("846-0543-0100-0C00"));
    QCOMPARE(field("txtAccBlSw")->text(), QStringLiteral("-NA-")); // never described
    QCOMPARE(field("txtMainBoardPn")->text(), QStringLiteral("-NA-"));
    QCOMPARE(field("txtThermalCutoff")->text(), QStringLiteral("212.00°F"));

    core->config(config, DromilFixedConfig());
    QVERIFY(field("txtAccPn")->isHidden());
    QVERIFY(field("txtAccPn")->text().isEmpty());
    QCOMPARE(field("txtCableMfr")->text(), QStringLiteral("-NA-"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->currentIndex(), 0);
}

void tst_DromilServicePages::setRelaysSpacesActuators()
{
    auto* page = open<u_UtilityGfci>(QStringLiteral("u_UtilityGfci"));
    // An injected clock: each pause advances it and runs the step at once.
    qint64 now = 0;
    QVector<qint64> sentAt;
    page->setScheduler([&now](int ms, std::function<void()> step) {
        now += ms;
        step();
    });
    connect(window, &u_MainWindow::gfciSetDiagControlReq, this,
            [&now, &sentAt](qint32, bool, eLambda) { sentAt << now; });
    page->findChild<QCheckBox*>(QStringLiteral("chkCanRelayEnable"))->setChecked(true);
    page->findChild<QCheckBox*>(QStringLiteral("chkTeslaActLock"))->click();
    page->showTab(1);
    QCOMPARE(window->getButtonText(3), QStringLiteral("SET RELAYS"));
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->requests, (QStringList{"gfciSetDiagControl 0 0", "gfciSetDiagControl 1 1",
                                          "gfciSetDiagControl 2 0", "gfciSetDiagControl 3 0",
                                          "gfciSetDiagControl 4 1"}));
    QCOMPARE(sentAt, (QVector<qint64>{0, 0, 0, 1000, 2000}));
}

void tst_DromilServicePages::actuatorsOneAtATime()
{
    auto* page = open<u_UtilityGfci>(QStringLiteral("u_UtilityGfci"));
    auto* ccs1 = page->findChild<QCheckBox*>(QStringLiteral("chkCcs1ActLock"));
    auto* ccs2 = page->findChild<QCheckBox*>(QStringLiteral("chkCcs2ActLock"));
    auto* tesla = page->findChild<QCheckBox*>(QStringLiteral("chkTeslaActLock"));
    ccs1->click();
    ccs2->click();
    QVERIFY(!ccs1->isChecked() && ccs2->isChecked() && !tesla->isChecked());
    ccs2->click();
    QVERIFY(!ccs1->isChecked() && !ccs2->isChecked() && !tesla->isChecked());

    // F5 from the MITM tab reloads the proximity switches from the status.
    DromilStatus status;
    status.gfciStatus.targetProx.ena12vPullUp = true;
    core->status(status);
    page->showTab(3);
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(page->tabs()->currentIndex(), 0);
    QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("chk12V"))->isChecked());
    QCOMPARE(window->getButtonText(2), QStringLiteral("GET PROX STRUCT"));
}

void tst_DromilServicePages::loadBoxAddress_data()
{
    QTest::addColumn<bool>("dornel5");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("message");
    QTest::newRow("Dornel5 identified") << true << "setMcDeviceSerialPartNumber 19"
                                        << "Successfull in setting Dornel5 part & serial number";
    QTest::newRow("no load box") << false << "setMcDeviceSerialPartNumber 18"
                                 << "Successfull in setting Dornel7 part & serial number";
}

void tst_DromilServicePages::loadBoxAddress()
{
    QFETCH(bool, dornel5);
    QFETCH(QString, request);
    QFETCH(QString, message);
    core->config(DromilConfig(), withBoards(false, dornel5, false));
    auto* page = open<u_UtilityPnSn>(QStringLiteral("u_UtilityPnSn"));
    QCOMPARE(page->partField(u_UtilityPnSn::LoadBox)->text(),
             dornel5 ? QStringLiteral("846-0543-0100-0C00") : QString());
    // Nothing checked: nothing sent.
    QTest::keyClick(window, Qt::Key_F5);
    ScriptedDromilCore::settle();
    QVERIFY(core->requests.isEmpty());

    page->partField(u_UtilityPnSn::LoadBox)->setText(QStringLiteral("846-0542-0100-0C01"));
    page->serialField(u_UtilityPnSn::LoadBox)->setText(QStringLiteral("  54321-21-4321 "));
    page->rowCheck(u_UtilityPnSn::LoadBox)->setChecked(true);
    answerPopups(QStringLiteral("btnOk"), 1);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(seenMessages.size(), 1);
    QCOMPARE(core->requests, QStringList{request});
    QCOMPARE(seenMessages.first(), message);
}

void tst_DromilServicePages::malformedNumberRefused()
{
    auto* page = open<u_UtilityPnSn>(QStringLiteral("u_UtilityPnSn"));
    page->partField(u_UtilityPnSn::GfciBoard)->setText(QStringLiteral("846-0541-0100-0c00")); // small letter
    page->serialField(u_UtilityPnSn::GfciBoard)->setText(QStringLiteral("12345-12-1234"));
    page->rowCheck(u_UtilityPnSn::GfciBoard)->setChecked(true);
    page->partField(u_UtilityPnSn::Mitm)->setText(QStringLiteral("846-0544-0100-0C00"));
    page->serialField(u_UtilityPnSn::Mitm)->setText(QStringLiteral("12345-12-1234"));
    page->rowCheck(u_UtilityPnSn::Mitm)->setChecked(true);
    answerPopups(QStringLiteral("btnOk"), 2);
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(seenMessages.size(), 2);
    // The GFCI row is refused on the page; the MITM row still goes out.
    QCOMPARE(core->requests, QStringList{"setMcDeviceSerialPartNumber 32"});
    QVERIFY2(seenMessages.first().startsWith(QStringLiteral("Failed to set GFCI part & serial number: ")),
             qPrintable(seenMessages.first()));
    QCOMPARE(seenMessages.last(), QStringLiteral("MITM part & serial number successfully updated"));
}

void tst_DromilServicePages::resetUnitRecordsLineOnly()
{
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"));
    open<u_UtilityOthers>(QStringLiteral("u_UtilityOthers"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("RESET UNIT"));
    answerPopups(QStringLiteral("btnNo"), 1);
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_COMPARE(seenMessages.size(), 1);
    QCOMPARE(seenMessages.first(), u_UtilityOthers::resetQuestion);
    QVERIFY(platform->simRunner().calls().isEmpty());

    answerPopups(QStringLiteral("btnYes"), 1);
    QTest::keyClick(window, Qt::Key_F1);
    QTRY_COMPARE(platform->simRunner().calls().size(), 1);
    const SimCommandCall call = platform->simRunner().calls().first();
    QCOMPARE(call.program, QStringLiteral("sh"));
    QCOMPARE(call.arguments, (QStringList{"-c", "rm /home/root/Dromil/userPref.json;rm /home/root/Dromil/Dromil.db;"
                                                "rm /home/root/Dromil/MET_Calibration*;rm /home/root/Dromil/logs/*;"
                                                "reboot;"}));
    QVERIFY(call.detached);
    QVERIFY(QFile::exists(db));
    QCOMPARE(window->getButtonText(0), QStringLiteral("RESET UNIT"));
}

void tst_DromilServicePages::pagesInTheLook_data()
{
    QTest::addColumn<QString>("page");
    for (const char* page : {"u_ConfigurationInfo", "u_SystemCalibration", "u_TemperatureInfo", "u_UtilityGfci",
                             "u_UtilityDornel7Calib", "u_UtilityPnSn", "u_UtilitySetInfo", "u_UtilityExperiments",
                             "u_UtilityOthers", "u_ViewDbDiag"})
        QTest::newRow(page) << page;
}

// Every tab of the information, service and database pages at 1024x600:
// its texts in the family the other pages use, and what it shows to be read
// standing out from its field as body text must (4.5:1), from the picture.
void tst_DromilServicePages::pagesInTheLook()
{
    QFETCH(QString, page);
    DromilConfig config;
    config.model = QStringLiteral("Fexo1");
    DromilFixedConfig fixed = withBoards(true, false, true);
    fixed.deviceCalDate = QDateTime(QDate(2024, 2, 29), QTime(10, 0));
    fixed.dornel7CalData.calDate = 1700000000000;
    core->config(config, fixed);
    window->gotoPage(page, true);
    DromilStatus status;
    status.gfciStatus.ppVoltage = 1.5f;
    core->status(status);
    QWidget* shown = window->currentPage();
    QCOMPARE(shown->objectName(), page);
    // The database viewer with a table on show.
    if (auto* tables = shown->findChild<QComboBox*>(QStringLiteral("cmbDbTables")))
        tables->setCurrentIndex(tables->findText(QStringLiteral("Sequence")));
    const QString family = QFontInfo(DromilTheme::look().font(QStringLiteral("body"))).family();
    QCOMPARE(family, QStringLiteral("Liberation Sans"));

    auto* tabs = shown->findChild<QTabWidget*>();
    const int tabCount = tabs ? tabs->count() : 1;
    for (int tab = 0; tab < tabCount; ++tab) {
        if (tabs)
            tabs->setCurrentIndex(tab);
        const QString name = page + (tabs ? QLatin1Char('-') + QString::number(tab) : QString());
        const QImage screen = DromilScreenshot::take(nullptr, QStringLiteral("look-") + name);
        QVector<QWidget*> texts;
        for (QWidget* widget : shown->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const auto* label = qobject_cast<QLabel*>(widget);
            const auto* group = qobject_cast<QGroupBox*>(widget);
            if ((label && !label->text().isEmpty()) || (group && !group->title().isEmpty())
                || qobject_cast<QLineEdit*>(widget)
                || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QAbstractButton*>(widget)
                || qobject_cast<QComboBox*>(widget))
                texts << widget;
        }
        QVERIFY(!texts.isEmpty());
        for (QWidget* widget : texts) {
            QVERIFY2(QFontInfo(widget->font()).family() == family,
                     qPrintable(name + QLatin1Char(' ') + widget->objectName() + QLatin1Char(' ')
                                + QFontInfo(widget->font()).family()));
            // Shown whole: a caption or a key's text is never cut.
            const auto* label = qobject_cast<QLabel*>(widget);
            if ((label && !label->wordWrap()) || qobject_cast<QAbstractButton*>(widget))
                QVERIFY2(widget->width() >= widget->sizeHint().width(),
                         qPrintable(QStringLiteral("%1 %2 %3 < %4")
                                        .arg(name, widget->objectName())
                                        .arg(widget->width())
                                        .arg(widget->sizeHint().width())));
        }
        for (QWidget* widget : texts) {
            const auto* field = qobject_cast<QLineEdit*>(widget);
            const auto* number = qobject_cast<QAbstractSpinBox*>(widget);
            const QString text = field ? field->text() : number ? number->text() : QString();
            if (text.trimmed().isEmpty())
                continue;
            // Inside the field's border, where the text is.
            const QRect inside = DromilScreenshot::placeOf(widget).adjusted(5, 5, -5, -5);
            const double contrast = ScreenInk::textContrast(screen, inside);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 %2 \"%3\" %4")
                                                     .arg(name, widget->objectName(), text)
                                                     .arg(contrast)));
        }
    }
}

ORVANE_TEST_MAIN(tst_DromilServicePages)
#include "tst_DromilServicePages.moc"
