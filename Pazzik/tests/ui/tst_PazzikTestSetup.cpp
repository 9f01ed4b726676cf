/*
 * Drives the test setup dialog the way an operator would, by setting its widgets and clicking its
 * buttons or sending keys, then compares the page shown, the dialog result and the test returned
 * by getTest() with expected values. A smaller group of tests calls the dialog's static text, time
 * and file helpers directly. The dialog under test lives in one owning member that open() fills,
 * ui() reads through and cleanup() empties after every test row. Waveform files are looked up
 * under a temporary root, which initTestCase() has to set before anything resolves a path, and a
 * test that needs such files writes them before it opens the dialog. The last test puts the dialog
 * over the real main window, measures its texts and saves pictures.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "ui/sequences/Ui_u_TestSetup.h"
#include "ui/sequences/u_TestSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

// addColumn and QFETCH carry these enums inside a QVariant, which needs them declared as
// metatypes. The macro has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(TestSetup::TestType)
Q_DECLARE_METATYPE(TestSetup::MeasureType)

namespace {
// Answers the wizard's own question (a yes/no box over it) with the first or
// second button, and remembers whether one was asked.
class WizardQuestionAnswerer : public QObject
{
public:
    // Has to exist before the click that raises the box: that click does not return until the box
    // is answered, so the answer must come from a timer firing in the box's own event loop.
    explicit WizardQuestionAnswerer(bool yes) : yes(yes)
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            // The cast gives null both when nothing modal is open and when the modal widget is
            // some other dialog, so the poll passes over those.
            auto* box = qobject_cast<u_YesNoMessageBox*>(QApplication::activeModalWidget());
            // The visibility test keeps a box that was answered but not yet destroyed from being
            // counted again on a later tick.
            if (!box || !box->isVisible())
                return;
            // Read before answering, because the box may be gone once its event loop ends. The
            // label is found by its object name, so renaming it in the box breaks this lookup.
            question = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            ++asked;
            // The explicit this-> picks the member; a bare name would mean the constructor's
            // parameter, which the lambda does not capture.
            this->yes ? box->accept() : box->reject();
        });
        poll.start(5);
    }
    bool yes;
    // A count instead of a flag, so a question asked twice fails a row that expects 1.
    int asked = 0;
    QString question;
    // Declared last, so it is destroyed first and cannot fire into members that are already gone.
    QTimer poll;
};

// The two services differ in their currents: the wye has A, B and C, the delta only A and C, which
// the advanced load and waveform tests depend on.
const QString wizardWye = QStringLiteral("4-Wire, Wye");
const QString wizardDeltaCG = QStringLiteral("3-Wire, Delta CG");

// Builds an accuracy test as if it came from storage. The record key 41, sequence key 7 and index
// 2 are distinctive, so a test can tell whether the wizard carried them through.
TestSetup storedAccuracy(const QString& load, int pulses, double weight)
{
    TestSetup t;
    t.recordKey = 41;
    t.sequenceKey = 7;
    t.testIndex = 2;
    t.testType = TestSetup::MeterAccuracy;
    t.wfgSetupName = load;
    t.mtTargetPulses = pulses;
    t.mtWeight = weight;
    // Comes after the type and the load name because the default tag is made from them, as in "ADV
    // ACC" for an accuracy test with the load "ADV".
    t.mtTag = t.getDefaultTag();
    return t;
}
}

class tst_PazzikTestSetup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before all tests, and cleanup() after every test and every data row. A
    // slot whose name ends in _data supplies the rows of the slot without that ending, so the two
    // must be renamed together.
    void initTestCase();
    void cleanup();

    void loadNames_data();
    void loadNames();
    void listTexts_data();
    void listTexts();
    void durationSeconds_data();
    void durationSeconds();
    void harmonicFiles();
    void loadLists_data();
    void loadLists();

    void newTestDefaults_data();
    void newTestDefaults();
    void storedTestShown_data();
    void storedTestShown();
    void defaultsOnlyForAnotherChoice_data();
    void defaultsOnlyForAnotherChoice();
    void advancedLoad_data();
    void advancedLoad();
    void useTaToggle();
    void storedAdvancedLoadKept();
    void backReturnsAndResets();
    void keys_data();
    void keys();
    void cancel_data();
    void cancel();
    void readOnlyWalks();
    void unsupportedService();
    void stepsOnScreen();

private:
    // The new dialog replaces the one held before, so pointers taken from ui() or returned by an
    // earlier call must not be used after this. With a parent given, Qt's parent would also delete
    // the dialog; the caller has to reset the wizard before that parent goes away.
    u_TestSetup* open(const TestSetup& setup, const QString& service, bool readOnly = false,
                      QWidget* parent = nullptr)
    {
        wizard.reset(new u_TestSetup(setup, Service(service), readOnly, parent));
        return wizard.get();
    }
    const Ui_u_TestSetup* ui() const { return wizard->form(); }
    // click() runs the connected slots before it returns, so the page state can be checked on the
    // next line. On a disabled button it does nothing.
    void next() { ui()->btnNext->click(); }
    // From the first page to the chosen test's page.
    void choose(const QString& testType, const QString& load)
    {
        // Each choice is made while its own page is up. With the load "ADV" the second NEXT stops
        // at the advanced load page, and one more is needed to reach the test's page.
        ui()->cmbMeterTestType->setCurrentText(testType);
        next();
        ui()->cmbLoadType->setCurrentText(load);
        next();
    }
    // The folder must exist already, as opening a file does not create it. A failed QVERIFY here
    // leaves only this helper; the calling test runs on but is reported as failed.
    void writeWaveFile(const QString& name)
    {
        QFile file(RootPath::resolve(u_TestSetup::specialWavesFolder) + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0\n");
    }

    // Removed from disk when the test object is destroyed. The wizard is declared after it and so
    // goes first.
    QTemporaryDir root;
    std::unique_ptr<u_TestSetup> wizard;
};

void tst_PazzikTestSetup::initTestCase()
{
    QVERIFY(root.isValid());
    // Every later path is resolved against this root, which keeps the tests off the machine's real
    // folders.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikTestSetup::cleanup()
{
    // Runs also after a check has failed and left its test early, so no dialog or waveform file
    // reaches the next row. The dialog goes before the folder its lists were filled from.
    wizard.reset();
    QDir(RootPath::resolve(u_TestSetup::specialWavesFolder)).removeRecursively();
}

void tst_PazzikTestSetup::loadNames_data()
{
    QTest::addColumn<QString>("listText");
    QTest::addColumn<QString>("loadName");
    // False marks texts that do not survive the round trip: "FL" stays "FL" when reduced to a
    // name, but turning that name back into list text gives "FL / SFL".
    QTest::addColumn<bool>("twoWay");
    QTest::newRow("FL pair") << "FL / SFL" << "FL" << true;
    QTest::newRow("RLL pair") << "RLL / SRLL" << "RLL" << true;
    QTest::newRow("PF pair") << "PF / SPF" << "PF" << true;
    QTest::newRow("CR stays") << "CR" << "CR" << true;
    QTest::newRow("ADV stays") << "ADV" << "ADV" << true;
    QTest::newRow("element load stays") << "APFL" << "APFL" << true;
    // A plain name given to replaceLoadType is already the name.
    QTest::newRow("plain FL") << "FL" << "FL" << false;
    // Text that matches no pair exactly comes back as it was, neither shortened nor rejected.
    QTest::newRow("case counts") << "fl / sfl" << "fl / sfl" << false;
}

void tst_PazzikTestSetup::loadNames()
{
    QFETCH(QString, listText);
    QFETCH(QString, loadName);
    QFETCH(bool, twoWay);
    // The name form is what a test stores and the list form is what the load box shows, so a pair
    // that failed to convert both ways would lose a stored load on opening.
    QCOMPARE(u_TestSetup::replaceLoadType(listText), loadName);
    if (twoWay)
        QCOMPARE(u_TestSetup::getUpdatedLoadType(loadName), listText);
}

// Every text goes through both converters, so each row names one known value at most and expects
// the unknown value from the other converter.
void tst_PazzikTestSetup::listTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TestSetup::TestType>("testType");
    QTest::addColumn<TestSetup::MeasureType>("measureType");
    QTest::newRow("WH") << "WH" << TestSetup::TestTypeUnknown << TestSetup::Wh;
    QTest::newRow("VAR") << "VAR" << TestSetup::TestTypeUnknown << TestSetup::VARh;
    QTest::newRow("VA") << "VA" << TestSetup::TestTypeUnknown << TestSetup::VAh;
    // Matching is case sensitive: only "WH" is the energy measure, although the enum value is
    // spelled Wh.
    QTest::newRow("Wh mixed case") << "Wh" << TestSetup::TestTypeUnknown << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Accuracy") << "Accuracy" << TestSetup::MeterAccuracy << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Time Run") << "Time Run" << TestSetup::MeterTimeRun << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Timed Register") << "Timed Register" << TestSetup::MeterTimedRegister
                                    << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Energy Delivery") << "Energy Delivery" << TestSetup::MeterEnergyDelivery
                                     << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Demand") << "Demand" << TestSetup::MeterDemand << TestSetup::MeasureTypeUnknown;
    QTest::newRow("Drive") << "Drive" << TestSetup::MeterDrive << TestSetup::MeasureTypeUnknown;
    QTest::newRow("lower case") << "accuracy" << TestSetup::TestTypeUnknown << TestSetup::MeasureTypeUnknown;
}

void tst_PazzikTestSetup::listTexts()
{
    QFETCH(QString, text);
    QFETCH(TestSetup::TestType, testType);
    QFETCH(TestSetup::MeasureType, measureType);
    QCOMPARE(u_TestSetup::toMeterTestType(text), testType);
    QCOMPARE(u_TestSetup::toMeasureTypeString(text), measureType);
    // A recognised test name must also be in the description list and in the map to its page; a
    // new test type has to be added to all three.
    if (testType != TestSetup::TestTypeUnknown) {
        QVERIFY(u_TestSetup::meterTestList.contains(text));
        QVERIFY(u_TestSetup::testToStateMap.contains(text));
    }
}

void tst_PazzikTestSetup::durationSeconds_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("seconds");
    // 1 * 3600 + 2 * 60 + 3 = 3723.
    QTest::newRow("01:02:03") << QTime(1, 2, 3) << 3723;
    QTest::newRow("midnight") << QTime(0, 0, 0) << 0;
    // 23 * 3600 + 59 * 60 + 59 = 86399, the largest value a time editor can give and the cap that
    // longer stored times are held to.
    QTest::newRow("last second") << QTime(23, 59, 59) << 86399;
}

void tst_PazzikTestSetup::durationSeconds()
{
    QFETCH(QTime, time);
    QFETCH(int, seconds);
    QTimeEdit editor;
    editor.setTime(time);
    QCOMPARE(u_TestSetup::extractSeconds(&editor), seconds);
    // A null editor counts as no time at all instead of being dereferenced.
    QCOMPARE(u_TestSetup::extractSeconds(nullptr), 0);
}

// The folder is the one under the root the program is given, and only current
// waveforms are offered, by name ignoring case.
void tst_PazzikTestSetup::harmonicFiles()
{
    // A missing folder and, after mkpath, an empty one both give an empty list, so the wizard can
    // open without any waveforms.
    QCOMPARE(u_TestSetup::getHarmonicFiles(), QStringList());
    QVERIFY(QDir().mkpath(RootPath::resolve(u_TestSetup::specialWavesFolder)));
    QCOMPARE(u_TestSetup::getHarmonicFiles(), QStringList());
    // Of these seven, the two "_V" names are left out, and so is "Low_i.ansi", because the "_I"
    // before the extension is case sensitive. Both extensions are accepted.
    for (const char* name : {"Quad_I.ansi", "Pulse_V.ansi", "90_deg_I.ansi", "MZCC_I.ansi", "flat_I.harm", "Low_i.ansi",
                             "Peak_V.harm"})
        writeWaveFile(QLatin1String(name));
    // Ordered ignoring case: "flat" comes before "MZCC", where a plain comparison would put the
    // lower case name last.
    const QStringList expected = {QStringLiteral("90_deg_I.ansi"), QStringLiteral("flat_I.harm"),
                                  QStringLiteral("MZCC_I.ansi"), QStringLiteral("Quad_I.ansi")};
    QCOMPARE(u_TestSetup::getHarmonicFiles(), expected);

    // Offered behind "SINUSOIDAL" to the phases the service has.
    open(TestSetup(), wizardDeltaCG);
    // Four files plus the sinusoid make 5 entries, so index 4 below is the last file. Phase B has
    // no current in this service and keeps a single entry.
    QCOMPARE(ui()->cmbHarmA->count(), 5);
    QCOMPARE(ui()->cmbHarmA->itemText(0), QStringLiteral("SINUSOIDAL"));
    QCOMPARE(ui()->cmbHarmC->itemText(4), QStringLiteral("Quad_I.ansi"));
    QCOMPARE(ui()->cmbHarmB->count(), 1);
}

void tst_PazzikTestSetup::loadLists_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("loads");
    // Without "ADV" and without the loads on single elements, which the network service below does
    // offer.
    QTest::newRow("Universal") << "Universal"
                               << QStringList{"FL / SFL", "LL / SLL", "PF / SPF", "PFL / SPFL", "RFL / SRFL",
                                              "RLL / SRLL", "CR"};
    // The single-element loads come for A and C, while none starts with B. The missing "CL"
    // matters to cancel(), where a stored "CL" load falls back to the first entry on the wye
    // service.
    QTest::newRow("3-Wire, Network: no element B, no CL")
        << "3-Wire, Network"
        << QStringList{"FL / SFL", "LL / SLL", "PF / SPF", "PFL / SPFL", "RFL / SRFL", "RLL / SRLL", "ADV",
                       "CR", "AFL", "ALL", "APF", "APFL", "CFL", "CLL", "CPF", "CPFL"};
}

void tst_PazzikTestSetup::loadLists()
{
    QFETCH(QString, service);
    QFETCH(QStringList, loads);
    open(TestSetup(), service);
    QStringList shown;
    for (int i = 0; i < ui()->cmbLoadType->count(); ++i)
        shown << ui()->cmbLoadType->itemText(i);
    // Compares the order as well as the contents, since the first entry is what the wizard falls
    // back to.
    QCOMPARE(shown, loads);
    // Each offered load has its description.
    for (const QString& text : loads) {
        // Selecting an entry updates the note at once. The descriptions are keyed by the plain
        // load name, so the list text is reduced first.
        ui()->cmbLoadType->setCurrentText(text);
        QCOMPARE(ui()->lblLoadTypeNote->text(), u_TestSetup::loadList.value(u_TestSetup::replaceLoadType(text)));
    }
}

void tst_PazzikTestSetup::newTestDefaults_data()
{
    QTest::addColumn<QString>("testType");
    QTest::addColumn<QString>("load");
    QTest::addColumn<int>("page");
    QTest::addColumn<TestSetup>("expected");
    QTest::addColumn<QStringList>("times");
    // Fields not set here keep a fresh TestSetup's values, and those are then what the row
    // expects. The tag is made last because it depends on the type and the load.
    const auto test = [](TestSetup::TestType type, const QString& load, double weight) {
        TestSetup t;
        t.testType = type;
        t.wfgSetupName = load;
        t.mtWeight = weight;
        t.mtTag = t.getDefaultTag();
        return t;
    };
    // A heavy load such as "FL" or "RFL" gets 5 pulses and weight 3 in an accuracy test; the
    // others get weight 1. Each row stores its own copy of t, and the next assignment replaces t
    // whole, so the 5 pulses do not leak into later rows.
    TestSetup t = test(TestSetup::MeterAccuracy, "FL", 3);
    t.mtTargetPulses = 5;
    QTest::newRow("accuracy FL") << "Accuracy" << "FL / SFL" << int(u_TestSetup::Accuracy) << t << QStringList();
    t = test(TestSetup::MeterAccuracy, "RFL", 3);
    t.mtTargetPulses = 5;
    QTest::newRow("accuracy RFL") << "Accuracy" << "RFL / SRFL" << int(u_TestSetup::Accuracy) << t << QStringList();
    t = test(TestSetup::MeterAccuracy, "PF", 1);
    QTest::newRow("accuracy PF") << "Accuracy" << "PF / SPF" << int(u_TestSetup::Accuracy) << t << QStringList();
    t = test(TestSetup::MeterAccuracy, "RLL", 1);
    QTest::newRow("accuracy RLL light") << "Accuracy" << "RLL / SRLL" << int(u_TestSetup::Accuracy) << t << QStringList();
    // The two times are the interval and the subinterval, matching the 900 and 180 seconds checked
    // for every row.
    t = test(TestSetup::MeterDemand, "LL", 1);
    QTest::newRow("demand LL") << "Demand" << "LL / SLL" << int(u_TestSetup::Demand) << t
                               << QStringList{"00:15:00", "00:03:00"};
    t = test(TestSetup::MeterTimeRun, "FL", 3);
    t.mtTargetSeconds = 60;
    QTest::newRow("time run FL") << "Time Run" << "FL / SFL" << int(u_TestSetup::TimeRun) << t
                                 << QStringList{"00:01:00"};
    t = test(TestSetup::MeterTimedRegister, "CR", 1);
    t.mtTargetSeconds = 60;
    QTest::newRow("timed register CR") << "Timed Register" << "CR" << int(u_TestSetup::TimedRegister) << t
                                       << QStringList{"00:01:00"};
    t = test(TestSetup::MeterEnergyDelivery, "RFL", 3);
    QTest::newRow("energy delivery RFL") << "Energy Delivery" << "RFL / SRFL" << int(u_TestSetup::EnergyDelivery)
                                         << t << QStringList();
    // Weight stays 1 here even for "FL": a drive test does not take the heavy load weight that a
    // time run with the same load does.
    t = test(TestSetup::MeterDrive, "FL", 1);
    t.mtTargetSeconds = 60;
    QTest::newRow("drive FL") << "Drive" << "FL / SFL" << int(u_TestSetup::Drive) << t << QStringList{"00:01:00"};
}

// A new test takes the page's defaults and comes back with the plain load
// name and its default tag.
void tst_PazzikTestSetup::newTestDefaults()
{
    QFETCH(QString, testType);
    QFETCH(QString, load);
    QFETCH(int, page);
    QFETCH(TestSetup, expected);
    QFETCH(QStringList, times);
    open(TestSetup(), wizardWye);
    QCOMPARE(ui()->btnNext->text(), QStringLiteral("NEXT"));
    choose(testType, load);
    // The page state and the stack's index are the same number, so the enum's order must follow
    // the order of the pages in the form.
    QCOMPARE(int(wizard->pageState()), page);
    QCOMPARE(ui()->stackedWidget->currentIndex(), page);
    QCOMPARE(ui()->btnNext->text(), QStringLiteral("DONE"));
    QStringList shownTimes;
    // Searches the current page only, as other pages have time editors too. They come in the order
    // they were created in the form, which the rows' order of times relies on.
    for (QTimeEdit* editor : ui()->stackedWidget->currentWidget()->findChildren<QTimeEdit*>())
        shownTimes << editor->text();
    QCOMPARE(shownTimes, times);
    // The first entry's description is the form's own, in quotes.
    QVERIFY(ui()->lblMeterTestTypeNote->text().contains(u_TestSetup::meterTestList.value(testType, QStringLiteral("?"))));
    // The click on DONE accepts the dialog; the built test is read after that.
    next();
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
    const TestSetup built = wizard->getTest();
    QCOMPARE(built.testType, expected.testType);
    QCOMPARE(built.wfgSetupName, expected.wfgSetupName);
    QCOMPARE(built.mtTag, expected.mtTag);
    QCOMPARE(built.mtTargetPulses, expected.mtTargetPulses);
    QCOMPARE(built.mtWeight, expected.mtWeight);
    // From here on most values are the same for every row: fields that the chosen page does not
    // show still come back with these defaults.
    QCOMPARE(built.testIterations, 1);
    QCOMPARE(built.mtTolerance, 0.5);
    QCOMPARE(built.mtTargetSeconds, expected.mtTargetSeconds);
    QCOMPARE(built.mtTargetIntervalSeconds, 900.0);
    QCOMPARE(built.mtTargetSubIntervalSeconds, 180.0);
    QCOMPARE(built.mtTargetEnergyDeliver, 10.0);
    QCOMPARE(built.mtMeasureType, TestSetup::Wh);
}

void tst_PazzikTestSetup::storedTestShown_data()
{
    QTest::addColumn<TestSetup>("stored");
    QTest::addColumn<QString>("shownTime");
    QTest::addColumn<QString>("measureText");
    QTest::addColumn<TestSetup>("edited");
    TestSetup t;
    t.testType = TestSetup::MeterTimeRun;
    t.wfgSetupName = QStringLiteral("LL");
    // 3725.9 seconds is 1 h 2 min 5.9 s. The editor has no fractions, so it shows 01:02:05 and
    // 3725 comes back; rounding would give 3726.
    t.mtTargetSeconds = 3725.9;
    t.mtMeasureType = TestSetup::VARh;
    t.mtWeight = 2.5;
    t.testIterations = 4;
    t.mtTolerance = 0.2;
    t.mtTag = t.getDefaultTag();
    TestSetup back = t;
    back.mtTargetSeconds = 3725;
    QTest::newRow("time run: fraction dropped") << t << "01:02:05" << "VAR" << back;
    // 90000 seconds is 25 hours. A time of day would wrap to 01:00:00, a plausible but wrong
    // duration, so the page holds it at 86399.
    t.mtTargetSeconds = 90000;
    back.mtTargetSeconds = 86399;
    QTest::newRow("time run beyond a day: the day's end, not 01:00:00") << t << "23:59:59" << "VAR" << back;

    TestSetup d;
    d.testType = TestSetup::MeterDemand;
    d.wfgSetupName = QStringLiteral("PF");
    // 1800 seconds shows as 00:30:00. Only the page's first time editor is compared on screen; the
    // subinterval of 300 is covered by the final equality.
    d.mtTargetIntervalSeconds = 1800;
    d.mtTargetSubIntervalSeconds = 300;
    d.mtMeasureType = TestSetup::VAh;
    d.mtTag = d.getDefaultTag();
    QTest::newRow("demand") << d << "00:30:00" << "VA" << d;

    // The page's weight and iterations are editable, so they are the test's.
    TestSetup e;
    e.testType = TestSetup::MeterEnergyDelivery;
    e.wfgSetupName = QStringLiteral("FL");
    e.mtTargetEnergyDeliver = 25;
    e.mtWeight = 2;
    e.testIterations = 3;
    e.mtTag = e.getDefaultTag();
    TestSetup eEdited = e;
    // Only the two edited fields differ from the stored test, so the final equality also shows
    // that nothing else moved. The row's empty time text skips the time check.
    eEdited.mtWeight = 4;
    eEdited.testIterations = 6;
    QTest::newRow("energy delivery weight and iterations") << e << "" << "WH" << eEdited;
}

// A stored test's values are on its page as stored and come back as edited.
void tst_PazzikTestSetup::storedTestShown()
{
    QFETCH(TestSetup, stored);
    QFETCH(QString, shownTime);
    QFETCH(QString, measureText);
    QFETCH(TestSetup, edited);
    open(stored, wizardWye);
    // Nothing is chosen on the way, so the wizard must have preselected the stored type and load
    // itself to reach the right page.
    next();
    next();
    QWidget* page = ui()->stackedWidget->currentWidget();
    // A test's page has exactly one list, the measure type, which lets one check serve all pages
    // without knowing their widget names.
    const QList<QComboBox*> lists = page->findChildren<QComboBox*>();
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first()->currentText(), measureText);
    if (!shownTime.isEmpty())
        QCOMPARE(page->findChildren<QTimeEdit*>().first()->text(), shownTime);
    if (stored.testType == TestSetup::MeterEnergyDelivery) {
        // The stored 2 and 3 are checked before they are overwritten with 4 and 6; otherwise a
        // page that ignored the stored values would go unnoticed.
        QCOMPARE(ui()->spnWeightED->value(), 2.0);
        QCOMPARE(ui()->spnIterED->value(), 3);
        ui()->spnWeightED->setValue(4);
        ui()->spnIterED->setValue(6);
    }
    next();
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
    const TestSetup built = wizard->getTest();
    // These fields are compared one by one ahead of the whole, because a failed == does not tell
    // which field differs.
    QCOMPARE(built.mtTargetSeconds, edited.mtTargetSeconds);
    QCOMPARE(built.mtMeasureType, edited.mtMeasureType);
    QCOMPARE(built.mtWeight, edited.mtWeight);
    QCOMPARE(built.testIterations, edited.testIterations);
    QVERIFY(built == edited);
}

void tst_PazzikTestSetup::defaultsOnlyForAnotherChoice_data()
{
    QTest::addColumn<QString>("testType");
    QTest::addColumn<QString>("load");
    QTest::addColumn<int>("pulses");
    QTest::addColumn<double>("weight");
    // 7 pulses and weight 2 are not the defaults of "FL", which are 5 and 3, so the row can tell
    // kept values from defaults filled in again.
    QTest::newRow("same test and load keep the stored values") << "Accuracy" << "FL / SFL" << 7 << 2.0;
    QTest::newRow("another load takes its defaults") << "Accuracy" << "LL / SLL" << 1 << 1.0;
    QTest::newRow("another heavy load takes its defaults") << "Accuracy" << "RFL / SRFL" << 5 << 3.0;
}

void tst_PazzikTestSetup::defaultsOnlyForAnotherChoice()
{
    QFETCH(QString, testType);
    QFETCH(QString, load);
    QFETCH(int, pulses);
    QFETCH(double, weight);
    open(storedAccuracy(QStringLiteral("FL"), 7, 2), wizardWye);
    QCOMPARE(ui()->cmbLoadType->currentText(), QStringLiteral("FL / SFL"));
    choose(testType, load);
    QCOMPARE(wizard->pageState(), u_TestSetup::Accuracy);
    QCOMPARE(ui()->spnPulsesAcc->value(), pulses);
    QCOMPARE(ui()->spnWeightAcc->value(), weight);
    next();
    const TestSetup built = wizard->getTest();
    // Another load changes the test's values but not its identity: keys and index come through in
    // every row. The qint64 is needed because QCOMPARE wants both sides of one type.
    QCOMPARE(built.recordKey, qint64(41));
    QCOMPARE(built.sequenceKey, qint64(7));
    QCOMPARE(built.testIndex, 2);
    QCOMPARE(built.mtTargetPulses, pulses);
}

void tst_PazzikTestSetup::advancedLoad_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QVector<bool>>("shown");
    QTest::addColumn<QVector<double>>("rms");
    QTest::addColumn<QVector<double>>("phase");
    // A negative rms is a multiple of the test amperes, so -1 means one times TA; a positive one
    // is plain amperes.
    QTest::newRow("4-wire wye") << wizardWye << QVector<bool>{true, true, true} << QVector<double>{-1, -1, -1}
                                << QVector<double>{0, 120, 240};
    // The delta's missing phase B stays at rms 0 and phase 0, and its other two angles are 30 and
    // 270 instead of the wye's 0 and 240.
    QTest::newRow("3-wire delta CG: no phase B")
        << wizardDeltaCG << QVector<bool>{true, false, true} << QVector<double>{-1, 0, -1}
        << QVector<double>{30, 0, 270};
}

// "ADV" shows one row per current of the service, in test amperes, and stores
// them as multiples of the test amperes with sinusoids.
void tst_PazzikTestSetup::advancedLoad()
{
    QFETCH(QString, service);
    QFETCH(QVector<bool>, shown);
    QFETCH(QVector<double>, rms);
    QFETCH(QVector<double>, phase);
    u_TestSetup* w = open(TestSetup(), service, false);
    // isVisible() is false for every child of a window that is not shown, so the row checks below
    // need the dialog on screen.
    w->show();
    choose(QStringLiteral("Accuracy"), QStringLiteral("ADV"));
    QCOMPARE(w->pageState(), u_TestSetup::AdvanceLoad);
    // Still NEXT, because the test's own page comes after the advanced load.
    QCOMPARE(ui()->btnNext->text(), QStringLiteral("NEXT"));
    QCOMPARE(ui()->txtTestTag->text(), QStringLiteral("ADV ACC"));
    // One entry per phase in the order A, B, C, so that index p means the same phase in each
    // vector and in the data rows.
    const QVector<QCheckBox*> boxes = {ui()->chkUseTaA, ui()->chkUseTaB, ui()->chkUseTaC};
    const QVector<QDoubleSpinBox*> currents = {ui()->spnIrmsA, ui()->spnIrmsB, ui()->spnIrmsC};
    const QVector<QDoubleSpinBox*> angles = {ui()->spnIphA, ui()->spnIphB, ui()->spnIphC};
    const QVector<QComboBox*> harmonics = {ui()->cmbHarmA, ui()->cmbHarmB, ui()->cmbHarmC};
    const QVector<QLabel*> names = {ui()->lblPhaseA, ui()->lblPhaseB, ui()->lblPhaseC};
    for (int p = 0; p < 3; ++p) {
        QCOMPARE(currents[p]->isVisible(), shown[p]);
        QCOMPARE(boxes[p]->isVisible(), shown[p]);
        QCOMPARE(names[p]->isVisible(), shown[p]);
        // The contents of a hidden row do not matter here; what is stored for that phase is
        // checked on the built test.
        if (!shown[p])
            continue;
        QVERIFY(boxes[p]->isChecked());
        QCOMPARE(currents[p]->text(), QStringLiteral("@1.00TA"));
        QCOMPARE(angles[p]->value(), phase[p]);
        QCOMPARE(harmonics[p]->currentText(), QStringLiteral("SINUSOIDAL"));
    }
    QCOMPARE(w->focusWidget(), ui()->chkUseTaA);
    next();
    QCOMPARE(w->pageState(), u_TestSetup::Accuracy);
    QCOMPARE(ui()->spnPulsesAcc->value(), 1);
    QCOMPARE(ui()->spnWeightAcc->value(), 1.0);
    next();
    const TestSetup built = w->getTest();
    QCOMPARE(built.wfgSetupName, QStringLiteral("ADV"));
    QCOMPARE(built.mtTag, QStringLiteral("ADV ACC"));
    for (int p = 0; p < 3; ++p) {
        // Channels 0 to 2 are voltages and 3 to 5 the currents A, B and C, hence the offset of 3.
        const WChanSetup_const channel = built.wfgSetup.chan(3 + p);
        QCOMPARE(channel.rms, rms[p]);
        QCOMPARE(channel.phase, phase[p]);
        // "SINUSOIDAL" is a list text only; the stored test has an empty waveform name for it.
        QCOMPARE(channel.waveform.waveformName, QString());
    }
    // The voltages are the core's to set.
    QCOMPARE(built.wfgSetup.chan(0).rms, 0.0);
    QCOMPARE(built.wfgSetup.frequency, WfgSetup().frequency);
}

void tst_PazzikTestSetup::useTaToggle()
{
    // The waveform lists are filled while the dialog is built, so the file has to be there before
    // open().
    QVERIFY(QDir().mkpath(RootPath::resolve(u_TestSetup::specialWavesFolder)));
    writeWaveFile(QStringLiteral("Quad_I.ansi"));
    open(TestSetup(), wizardWye);
    choose(QStringLiteral("Time Run"), QStringLiteral("ADV"));
    // This typed value is lost on purpose of the check: clearing the box moves the field from
    // multiples to amperes and puts 2.50 there, whatever was in it.
    ui()->spnIrmsB->setValue(3.3);
    ui()->chkUseTaB->click();
    QVERIFY(!ui()->chkUseTaB->isChecked());
    QCOMPARE(ui()->spnIrmsB->text(), QStringLiteral("2.50"));
    // Off and on again ends at one times TA, not at what the field held in between.
    ui()->chkUseTaC->click();
    ui()->chkUseTaC->click();
    QCOMPARE(ui()->spnIrmsC->text(), QStringLiteral("@1.00TA"));
    ui()->cmbHarmA->setCurrentText(QStringLiteral("Quad_I.ansi"));
    ui()->txtTestTag->setText(QStringLiteral("MY LOAD"));
    // Two steps: from the advanced load to the time run page, then DONE.
    next();
    next();
    const TestSetup built = wizard->getTest();
    QCOMPARE(built.mtTag, QStringLiteral("MY LOAD"));
    // Phase B was switched to amperes and is stored positive; A and C still follow the test
    // amperes and stay negative.
    QCOMPARE(built.wfgSetup.rmsIa, -1.0);
    QCOMPARE(built.wfgSetup.rmsIb, 2.5);
    QCOMPARE(built.wfgSetup.rmsIc, -1.0);
    QCOMPARE(built.wfgSetup.chan(3).waveform.waveformName, QStringLiteral("Quad_I.ansi"));
    QCOMPARE(built.wfgSetup.chan(4).waveform.waveformName, QString());
}

// A stored "ADV" test opens with its own currents and, left alone, comes back
// equal to itself, its load's record and all.
void tst_PazzikTestSetup::storedAdvancedLoadKept()
{
    QVERIFY(QDir().mkpath(RootPath::resolve(u_TestSetup::specialWavesFolder)));
    writeWaveFile(QStringLiteral("MZCC_I.ansi"));
    // The three currents cover the ways of storing one: half the test amperes, 2.25 plain amperes,
    // and twice the test amperes with a waveform file.
    TestSetup stored;
    stored.recordKey = 12;
    stored.testType = TestSetup::MeterAccuracy;
    stored.wfgSetupName = QStringLiteral("ADV");
    stored.mtTag = QStringLiteral("HALF LOAD");
    stored.wfgSetup.recordKey = 99;
    stored.wfgSetup.rmsIa = -0.5;
    stored.wfgSetup.rmsIb = 2.25;
    stored.wfgSetup.phaseIb = 100;
    stored.wfgSetup.rmsIc = -2;
    stored.wfgSetup.phaseIc = 250;
    stored.wfgSetup.chan(5).waveform.waveformName = QStringLiteral("MZCC_I.ansi");
    {
        // Left alone, it is not a change to ask about.
        u_TestSetup* w = open(stored, wizardWye);
        w->show();
        // A new dialog's result is 0, the same as Rejected. Setting -1 first makes it visible that
        // CANCEL really closed it.
        w->setResult(-1);
        WizardQuestionAnswerer answerer(false);
        ui()->btnCancel->click();
        QCOMPARE(answerer.asked, 0);
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }
    // A second dialog on the same stored test, since the first one has been cancelled.
    open(stored, wizardWye);
    next();
    next();
    QCOMPARE(wizard->pageState(), u_TestSetup::AdvanceLoad);
    QCOMPARE(ui()->txtTestTag->text(), QStringLiteral("HALF LOAD"));
    // The sign decides the display: -0.5 becomes "@0.50TA" with the box checked, while 2.25 is
    // shown bare with its box cleared.
    QCOMPARE(ui()->spnIrmsA->text(), QStringLiteral("@0.50TA"));
    QCOMPARE(ui()->spnIrmsB->text(), QStringLiteral("2.25"));
    QVERIFY(!ui()->chkUseTaB->isChecked());
    QCOMPARE(ui()->spnIphB->value(), 100.0);
    QCOMPARE(ui()->cmbHarmC->currentText(), QStringLiteral("MZCC_I.ansi"));
    next();
    next();
    const TestSetup built = wizard->getTest();
    QVERIFY(built == stored);
    // The load's own record key has no widget, so it survives only if the wizard edits a copy of
    // the stored setup instead of building a new one.
    QCOMPARE(built.wfgSetup.recordKey, qint64(99));
}

void tst_PazzikTestSetup::backReturnsAndResets()
{
    open(storedAccuracy(QStringLiteral("FL"), 5, 3), wizardWye);
    // BACK on the first page stays there, by the button and by F1.
    QVERIFY(!ui()->btnBack->isEnabled());
    // Clicking the disabled button does nothing by itself; the key takes another way in, so the
    // wizard has to stop at the first page for it too.
    ui()->btnBack->click();
    QCOMPARE(wizard->pageState(), u_TestSetup::MeterTestType);
    QTest::keyClick(wizard.get(), Qt::Key_F1);
    QCOMPARE(wizard->pageState(), u_TestSetup::MeterTestType);

    choose(QStringLiteral("Accuracy"), QStringLiteral("ADV"));
    // One edit each to a box, an angle and the tag, to see all of them undone when the page is
    // entered again.
    ui()->chkUseTaA->click();
    ui()->spnIphB->setValue(45);
    ui()->txtTestTag->setText(QStringLiteral("EDITED"));
    next();
    QCOMPARE(wizard->pageState(), u_TestSetup::Accuracy);
    ui()->btnBack->click();
    QCOMPARE(wizard->pageState(), u_TestSetup::AdvanceLoad);
    // The test as opened was not "ADV": the page is the service's again.
    QVERIFY(ui()->chkUseTaA->isChecked());
    QCOMPARE(ui()->spnIrmsA->text(), QStringLiteral("@1.00TA"));
    // 120 is the wye's angle for phase B, replacing the 45 typed above.
    QCOMPARE(ui()->spnIphB->value(), 120.0);
    QCOMPARE(ui()->txtTestTag->text(), QStringLiteral("ADV ACC"));
    ui()->btnBack->click();
    ui()->btnBack->click();
    QCOMPARE(wizard->pageState(), u_TestSetup::MeterTestType);
    QVERIFY(!ui()->btnBack->isEnabled());
    // Still the initial 0, so going back and forth has not accepted the dialog.
    QCOMPARE(wizard->result(), 0);
}

void tst_PazzikTestSetup::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("result");
    // The keys stand for the buttons: F4 is NEXT, F1 is BACK, and F5 and PageUp both cancel. A
    // result of -1 means the dialog was not closed.
    QTest::newRow("F4 walks") << QList<int>{Qt::Key_F4, Qt::Key_F4} << int(u_TestSetup::Accuracy) << -1;
    QTest::newRow("F4 then F1") << QList<int>{Qt::Key_F4, Qt::Key_F1} << int(u_TestSetup::MeterTestType) << -1;
    // Accepting moves the state past the last page to End, whereas the cancelling rows stay on the
    // page they were on.
    QTest::newRow("three F4 accept") << QList<int>{Qt::Key_F4, Qt::Key_F4, Qt::Key_F4} << int(u_TestSetup::End)
                                     << int(QDialog::Accepted);
    QTest::newRow("F5 on an unchanged test") << QList<int>{Qt::Key_F5} << int(u_TestSetup::MeterTestType)
                                             << int(QDialog::Rejected);
    QTest::newRow("PageUp on an unchanged test") << QList<int>{Qt::Key_F4, Qt::Key_PageUp} << int(u_TestSetup::LoadType)
                                                 << int(QDialog::Rejected);
}

void tst_PazzikTestSetup::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, page);
    QFETCH(int, result);
    open(storedAccuracy(QStringLiteral("FL"), 5, 3), wizardWye);
    wizard->setResult(-1);
    // Keys go to the page and not to the dialog, so they must reach the wizard from there. The
    // page is looked up again each time because F4 and F1 change it.
    for (int key : keys)
        QTest::keyClick(ui()->stackedWidget->currentWidget(), Qt::Key(key));
    QCOMPARE(int(wizard->pageState()), page);
    QCOMPARE(wizard->result(), result);
}

void tst_PazzikTestSetup::cancel_data()
{
    QTest::addColumn<TestSetup>("stored");
    QTest::addColumn<int>("pulses");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("result");
    const TestSetup fl = storedAccuracy(QStringLiteral("FL"), 5, 3);
    // The columns are the stored test, the pulses typed, the answer, the number of questions and
    // the result. With 5 typed over a stored 5 there is nothing to lose and no question.
    QTest::newRow("unchanged: no question") << fl << 5 << true << 0 << int(QDialog::Rejected);
    QTest::newRow("changed, YES") << fl << 9 << true << 1 << int(QDialog::Rejected);
    QTest::newRow("changed, NO stays") << fl << 9 << false << 1 << -1;
    TestSetup renamed = fl;
    renamed.mtTag = QStringLiteral("MY FL");
    // Nothing is edited, yet a question comes: the test as the pages would build it has the
    // default tag, which is not "MY FL".
    QTest::newRow("own tag differs from the default") << renamed << 5 << true << 1 << int(QDialog::Rejected);
    // Its "CL" load became the list's first entry.
    TestSetup fresh;
    fresh.testType = TestSetup::MeterAccuracy;
    // The wye service's list does not offer this load, so the wizard shows "FL / SFL" and the test
    // already differs from the stored one.
    fresh.wfgSetupName = QStringLiteral("CL");
    fresh.mtTag = fresh.getDefaultTag();
    QTest::newRow("new CL test") << fresh << 1 << true << 1 << int(QDialog::Rejected);
}

void tst_PazzikTestSetup::cancel()
{
    QFETCH(TestSetup, stored);
    QFETCH(int, pulses);
    QFETCH(bool, yes);
    QFETCH(int, asked);
    QFETCH(int, result);
    u_TestSetup* w = open(stored, wizardWye);
    w->show();
    QCOMPARE(ui()->cmbLoadType->currentText(), QStringLiteral("FL / SFL"));
    // Set while the first page is still up: the comparison on CANCEL takes in the values of pages
    // not yet visited.
    ui()->spnPulsesAcc->setValue(pulses);
    w->setResult(-1);
    WizardQuestionAnswerer answerer(yes);
    ui()->btnCancel->click();
    QCOMPARE(answerer.asked, asked);
    QCOMPARE(w->result(), result);
    // Only the answer NO keeps the dialog open, which is the row whose result is left at -1.
    QCOMPARE(w->isVisible(), result == -1);
    if (asked)
        QCOMPARE(answerer.question, QStringLiteral("Are you sure you want to cancel the setup?"));
    // Until the test is accepted, getTest() returns it as opened, so neither a cancel nor a
    // refused one lets the typed pulses out.
    QVERIFY(w->getTest() == stored);
}

// Looking at a test walks its pages with NEXT, which keeps the focus, and
// accepts it as the pages show it.
void tst_PazzikTestSetup::readOnlyWalks()
{
    TestSetup stored = storedAccuracy(QStringLiteral("PF"), 4, 2);
    u_TestSetup* w = open(stored, wizardWye, true);
    w->show();
    // Disabling the whole stack blocks every field at once; the buttons lie outside it and stay
    // usable.
    QVERIFY(!ui()->stackedWidget->isEnabled());
    QVERIFY(ui()->btnNext->isEnabled() && ui()->btnCancel->isEnabled());
    QCOMPARE(w->focusWidget(), ui()->btnNext);
    next();
    QCOMPARE(w->pageState(), u_TestSetup::LoadType);
    next();
    QCOMPARE(w->pageState(), u_TestSetup::Accuracy);
    // Checked again after two page changes, as entering a page otherwise puts the focus on one of
    // its fields, which are disabled here.
    QCOMPARE(w->focusWidget(), ui()->btnNext);
    QCOMPARE(ui()->spnPulsesAcc->value(), 4);
    next();
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // Type and load are unchanged, so the stored 4 pulses and weight 2 are kept and not replaced
    // by defaults.
    QVERIFY(w->getTest() == stored);
}

// A series-parallel service has no load list here: the wizard says so, still
// runs, and builds a test without a load name.
void tst_PazzikTestSetup::unsupportedService()
{
    // Both messages must be announced before the code that logs them, and an announced message
    // that does not come fails the test.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("u_TestSetup::initUI.*Unsupported Service with name "
                                                           "'SP 3-Wire, Residential'")));
    // The two spaces after the colon surround the empty load name.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Internal Error:  is not a load type!")));
    open(TestSetup(), QStringLiteral("SP 3-Wire, Residential"));
    QCOMPARE(ui()->cmbLoadType->count(), 0);
    choose(QStringLiteral("Accuracy"), QString());
    QCOMPARE(wizard->pageState(), u_TestSetup::Accuracy);
    next();
    QCOMPARE(wizard->getTest().wfgSetupName, QString());
    // The tag is the load name, a space and the test's short name, so an empty load leaves the
    // leading space.
    QCOMPARE(wizard->getTest().mtTag, QStringLiteral(" ACC"));
}

// Every step over the 800x480 window, with each caption and list text whole
// and the popup inside the screen; the pictures go to build/artefacts/pazzik/.
void tst_PazzikTestSetup::stepsOnScreen()
{
    QVERIFY(QDir().mkpath(RootPath::resolve(u_TestSetup::specialWavesFolder)));
    writeWaveFile(QStringLiteral("90_deg_I.ansi"));
    u_MainWindow* window = ScriptedPazzikCore::startWindow();
    QCOMPARE(window->size(), QSize(800, 480));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    // A failed check leaves only this lambda, so the walk goes on to the later pages while the
    // test is still marked as failed.
    const auto check = [&](const QString& name) {
        // Lets pending layout and paint events finish; sizes read before that could be stale.
        QApplication::processEvents();
        QCOMPARE(ui()->lblTitle->text(), QStringLiteral("Test Setup"));
        // The dialog is a window of its own, so its place inside the main window comes from
        // subtracting the two global positions.
        const QRect onWindow(wizard->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), wizard->size());
        QVERIFY2(QRect(QPoint(), window->size()).contains(onWindow), qPrintable(name));
        for (QLabel* label : wizard->findChildren<QLabel*>()) {
            // Wrapped labels break their lines to fit, so measuring the full text in one line
            // would fail them wrongly. Hidden ones belong to other pages.
            if (!label->isVisible() || label->wordWrap())
                continue;
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(line),
                         qPrintable(name + QStringLiteral(": ") + line));
        }
        for (QWidget* field : wizard->findChildren<QWidget*>()) {
            auto* list = qobject_cast<QComboBox*>(field);
            auto* spin = qobject_cast<QAbstractSpinBox*>(field);
            if (!field->isVisible() || !(list || spin))
                continue;
            const QString text = list ? list->currentText() : spin->text();
            // 45 pixels are held back in a list and 12 in a spin box: a text 100 pixels wide needs
            // a list of at least 145 or a spin box of at least 112. Time editors count as spin
            // boxes here.
            const int room = field->width() - (list ? 45 : 12);
            QVERIFY2(room >= field->fontMetrics().horizontalAdvance(text), qPrintable(name + QStringLiteral(": ") + text));
            QVERIFY2(field->height() >= 36, qPrintable(field->objectName()));
        }
        // grab() on the main window does not include the dialog, which is a separate window, so
        // the two pictures are painted together at their relative position.
        QImage screen(window->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        painter.drawImage(onWindow.topLeft(), wizard->grab().toImage());
        // The painter has to let go of the image before its pixels are read and it is saved.
        painter.end();
        // The title band is the popup's dark red.
        QCOMPARE(screen.pixelColor(onWindow.center().x(), onWindow.top() + 8), QColor(0x8b, 0, 0));
        // An empty name still runs all the checks above and only skips the picture.
        if (!name.isEmpty())
            QVERIFY(screen.save(folder + QStringLiteral("/ui-800x480-testSetup-") + name + QStringLiteral(".png")));
    };
    // Takes one name per page, in walking order; the list's length must match the number of pages,
    // since every name also costs one NEXT and the last one accepts.
    const auto walk = [&](const QString& testType, const QString& load, const QStringList& names) {
        open(TestSetup(), wizardWye, false, window);
        wizard->show();
        QTRY_VERIFY_WITH_TIMEOUT(wizard->isActiveWindow(), 30000);
        ui()->cmbMeterTestType->setCurrentText(testType);
        for (const QString& name : names) {
            // The load can be chosen only once its page is up, and before the check so that the
            // picture shows it.
            if (wizard->pageState() == u_TestSetup::LoadType)
                ui()->cmbLoadType->setCurrentText(load);
            check(name);
            next();
        }
        // The dialog is a child of the window. It has to go before the window is deleted, or the
        // window would delete it and leave this pointer dangling.
        wizard.reset();
    };
    // Four names, because "ADV" adds a page. The walks below have three and leave the first two
    // unnamed, as those pages are pictured here.
    walk(QStringLiteral("Accuracy"), QStringLiteral("ADV"),
         {QStringLiteral("testType"), QStringLiteral("loadType"), QStringLiteral("advancedLoad"),
          QStringLiteral("accuracy")});
    walk(QStringLiteral("Time Run"), QStringLiteral("RFL / SRFL"), {QString(), QString(), QStringLiteral("timeRun")});
    walk(QStringLiteral("Demand"), QStringLiteral("PF / SPF"), {QString(), QString(), QStringLiteral("demand")});
    walk(QStringLiteral("Energy Delivery"), QStringLiteral("FL / SFL"),
         {QString(), QString(), QStringLiteral("energyDelivery")});
    walk(QStringLiteral("Timed Register"), QStringLiteral("LL / SLL"),
         {QString(), QString(), QStringLiteral("timedRegister")});
    walk(QStringLiteral("Drive"), QStringLiteral("CR"), {QString(), QString(), QStringLiteral("drive")});
    // Every walk has released its dialog by now. The events handled afterwards let the window's
    // remaining deferred work finish inside this test.
    delete window;
    QApplication::processEvents();
}

// The test class is declared in a .cpp file, so the moc file has to be included here, after the
// class, for its slots to be found.
ORVANE_TEST_MAIN(tst_PazzikTestSetup)
#include "tst_PazzikTestSetup.moc"
