/*
 * Exercises the options page: what its boxes show, which keys are enabled and what reaches the
 * core on saving. As needed, a test sends a model, preferences or a status through the scripted
 * core, opens the page, clicks boxes and presses F1 to reset, F4 to save or Page Up to leave.
 * Results are read from the form, from the preferences the core received and from its list of
 * requests. Saving returns to the measurement page, so a test that goes on editing has to open the
 * options again. One further test covers the system information page.
 */
#include "helpers/ScriptedCore.h"
#include "helpers/TestRegistry.h"

#include "ui/options/Ui_u_Options.h"
#include "ui/options/u_Options.h"
#include "ui/diagnostics/u_SysInfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

// Here init() stops short of opening the page, so that a test can choose model, preferences and
// mode beforehand.
class tst_u_Options : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resetFollowsEdits();
    void saveSendsOnlyWhatChanged();
    void exclusiveBoxStaysTicked();
    void relayModelChoosesReference();
    void referenceLockedWhileSignalPresent_data();
    void referenceLockedWhileSignalPresent();
    void refusedModeShowsToastAndLeaves();
    void modelWithoutAutoRundownKeepsStoredValues();
    void secondsBeyondTheBox();
    void sysInfoRowsRebuilt();

private:
    void open()
    {
        window->gotoPage(QStringLiteral("u_Options"), false);
        options = qobject_cast<u_Options*>(window->currentPage());
        QVERIFY(options);
    }
    const Ui_u_Options* ui() const { return options->form(); }
    // Gives both channels the same rms. The default of 0 means no signal, which leaves the choice
    // of reference free.
    YarloStatus mode(YarloStatus::YRL_OPERATING_MODE m, double rms = 0) const
    {
        YarloStatus s;
        s.operatingMode = m;
        s.boraltAvg.rmsRef = rms;
        s.boraltAvg.rmsTutMeasured = rms;
        return s;
    }

    u_MainWindow* window = nullptr;
    ScriptedCore* core = nullptr;
    // Null until open() has run, so ui() must not be called before it.
    u_Options* options = nullptr;
};

void tst_u_Options::init()
{
    window = ScriptedCore::startWindow();
    core = new ScriptedCore(window);
    core->model(YarloModel::model_Boralt_A1());
}

void tst_u_Options::cleanup()
{
    delete core;
    delete window;
}

void tst_u_Options::resetFollowsEdits()
{
    open();
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));
    ui()->chkAutoPrint->click();
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
    // The second click restores the loaded state: the key depends on a difference from that state,
    // not on whether something was clicked.
    ui()->chkAutoPrint->click();
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));

    ui()->chkMinutes->click();
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
    QTest::keyClick(window, Qt::Key_F1);
    QVERIFY(ui()->chkDegrees->isChecked());
    QVERIFY(!ui()->chkMinutes->isChecked());
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));
}

void tst_u_Options::saveSendsOnlyWhatChanged()
{
    YarloPreferences stored;
    stored.userName = QStringLiteral("TECH");
    stored.enableHttpServer = true;
    stored.mType = YarloPreferences::MilliRads;
    core->prefs(stored);
    open();
    ui()->chkAutoPrint->click();
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->sentPrefs.size(), 1);
    // The stored set with one field flipped, so the comparison also notices a change to a field
    // the test did not edit.
    YarloPreferences expected = stored;
    expected.enableAutoPrint = !stored.enableAutoPrint;
    QCOMPARE(core->sentPrefs.first(), expected);
    QCOMPARE(core->sentPrefs.first().userName, QStringLiteral("TECH"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Measure"));
    QCOMPARE(core->requests, QStringList{QStringLiteral("setUserPreferences")});
}

void tst_u_Options::exclusiveBoxStaysTicked()
{
    open();
    // A plain check box would lose its tick when clicked a second time; here a click has to leave
    // the box ticked whichever of the two was set before.
    ui()->chkRCF->click();
    QVERIFY(ui()->chkRCF->isChecked());
    QVERIFY(!ui()->chkPErr->isChecked());
    ui()->chkPErr->click();
    QVERIFY(!ui()->chkRCF->isChecked());
    QVERIFY(ui()->chkPErr->isChecked());
}

void tst_u_Options::relayModelChoosesReference()
{
    core->model(YarloModel::model_Boralt_A1_1());
    core->status(mode(YarloStatus::YRL_MODE_1A_REF));
    open();
    QVERIFY(ui()->grpRef->isVisible());
    QVERIFY(ui()->chk1A->isChecked());
    ui()->chk5A->click();
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
    QTest::keyClick(window, Qt::Key_F4);
    // The 5 A reference is normal mode, and the preferences go out before the mode request.
    QCOMPARE(core->requests, (QStringList{QStringLiteral("setUserPreferences"), QStringLiteral("gotoNormalMode")}));

    // Ticked but not saved: a return shows the choice as left while the mode did not change.
    core->requests.clear();
    // Normal mode comes first, so that the tick on 1 A below is an unsaved edit.
    core->status(mode(YarloStatus::YRL_MODE_NORMAL));
    open();
    ui()->chk1A->click();
    QTest::keyClick(window, Qt::Key_PageUp);
    open();
    QVERIFY(ui()->chk1A->isChecked());
    QVERIFY(core->requests.isEmpty());

    // Set again in demagnetisation (Reset): neither box is ticked, so a save
    // asks for normal mode.
    core->status(mode(YarloStatus::YRL_MODE_DEMAG));
    ui()->chk1A->click();
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
    QTest::keyClick(window, Qt::Key_F1);
    QVERIFY(!ui()->chk5A->isChecked());
    QVERIFY(!ui()->chk1A->isChecked());
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->requests.last(), QStringLiteral("gotoNormalMode"));
}

void tst_u_Options::referenceLockedWhileSignalPresent_data()
{
    QTest::addColumn<double>("rms");
    QTest::addColumn<bool>("free");
    // The limit itself still counts as free; a signal locks the choice above it.
    const double minRef = YarloModel::model_Boralt_A1_1().hamMinRef();
    QTest::newRow("no signal") << 0.0 << true;
    QTest::newRow("at the minimum") << minRef << true;
    QTest::newRow("above") << minRef * 1.01 << false;
}

void tst_u_Options::referenceLockedWhileSignalPresent()
{
    QFETCH(double, rms);
    QFETCH(bool, free);
    core->model(YarloModel::model_Boralt_A1_1());
    open();
    // Sent after opening, so the boxes have to follow statuses while the page is shown.
    core->status(mode(YarloStatus::YRL_MODE_NORMAL, rms));
    QCOMPARE(ui()->chk5A->isEnabled(), free);
    QCOMPARE(ui()->chk1A->isEnabled(), free);
    QCOMPARE(ui()->lblRefNote->isVisible(), !free);
}

void tst_u_Options::refusedModeShowsToastAndLeaves()
{
    core->model(YarloModel::model_Boralt_A1_1());
    // The refusal concerns the mode request alone: the preferences have gone out by then, and the
    // page is left all the same.
    core->results.insert(QStringLiteral("goto1ARefMode"), ErrorCodeString(7, QStringLiteral("Signal present")));
    open();
    ui()->chk1A->click();
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->requests, (QStringList{QStringLiteral("setUserPreferences"), QStringLiteral("goto1ARefMode")}));
    QStringList texts;
    // The toast is looked for among the labels directly under the window, which leaves out those
    // inside pages.
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("ERROR: 7: Signal present")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Measure"));
}

void tst_u_Options::modelWithoutAutoRundownKeepsStoredValues()
{
    YarloModel::model_Boralt_A1();
    YarloFixedConfig fixed;
    fixed.model = YarloModel(QJsonObject{{QStringLiteral("model"), QStringLiteral("Plain")},
                                         {QStringLiteral("hasAutoRundown"), false}});
    core->config(YarloConfig(), fixed);
    YarloPreferences stored;
    stored.enableAutoPrint = false;
    stored.holdAndMeasureSeconds = 5;
    core->prefs(stored);
    open();
    QVERIFY(ui()->grpAutoRD->isHidden());
    QVERIFY(ui()->stackRef->isHidden());
    QTest::keyClick(window, Qt::Key_F4);
    // Saving without an edit returns the stored preferences, including those whose group is
    // hidden.
    QCOMPARE(core->sentPrefs.value(0), stored);
}

void tst_u_Options::secondsBeyondTheBox()
{
    YarloPreferences stored;
    // The box stops at 9, so a stored 12 is shown as 9, and saving without an edit sends 9 in its
    // place.
    stored.holdAndMeasureSeconds = 12;
    core->prefs(stored);
    open();
    QCOMPARE(ui()->spnMeasure->value(), 9);
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->sentPrefs.value(0).holdAndMeasureSeconds, 9);
}

void tst_u_Options::sysInfoRowsRebuilt()
{
    window->gotoPage(QStringLiteral("u_SysInfo"), false);
    auto* info = qobject_cast<u_SysInfo*>(window->currentPage());
    QVERIFY(info);
    YarloConfig config;
    config.hwRev = QString();
    YarloFixedConfig fixed;
    fixed.model = YarloModel::model_Boralt_A1X();
    core->config(config, fixed);
    // The second, identical configuration must replace the rows and not add to them.
    core->config(config, fixed);
    QTRY_COMPARE(info->form()->rowCount(), 27);
    // Labels and fields alternate, so row n has its label at 2n and its field at 2n + 1: index 26
    // is the label of row 13, and 52 that of row 26, the last one.
    QCOMPARE(info->rows().size(), 54);
    QCOMPARE(qobject_cast<QLabel*>(info->rows().at(0))->text(), QStringLiteral("Yarlo Model:"));
    QCOMPARE(qobject_cast<QLineEdit*>(info->rows().at(1))->text(), QStringLiteral("Boralt-A1X"));
    QCOMPARE(qobject_cast<QLabel*>(info->rows().at(26))->text(), QStringLiteral("HW Revision:"));
    QCOMPARE(qobject_cast<QLineEdit*>(info->rows().at(27))->text(), QString());
    QCOMPARE(qobject_cast<QLabel*>(info->rows().at(52))->text(), QStringLiteral("FE5 SN:"));
    // Finding the same widget after a status shows that readings do not rebuild the rows.
    QWidget* first = info->rows().first();
    core->status(YarloStatus());
    QCOMPARE(info->rows().first(), first);
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Measure"));
}

ORVANE_TEST_MAIN(tst_u_Options)
#include "tst_u_Options.moc"
