/*
 * Feeds scripted statuses, models and key presses to the diagnostics page and reads back its
 * labels, JSON text, overlays, timers and saved CSV. A new window and core are built around each
 * test, and open() must come first in a test because it is what sets the page pointer. Statuses go
 * in through the core; where the board labels matter, the test then calls getBoardStatus() itself
 * instead of waiting for the 200 ms board timer. ADC buffers take another path: the page asks for
 * one, and the answer comes later through the event loop.
 */
#include "helpers/ScriptedCore.h"
#include "helpers/TestRegistry.h"
#include "Linux/ui/theme/ThemeRole.h"

#include "helpers/ScratchRoot.h"
#include "Common/ui/utils/u_AbstractPlotter.h"
#include "ui/diagnostics/Ui_u_Diagnostics.h"
#include "ui/diagnostics/u_Diagnostics.h"

#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

class tst_u_Diagnostics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorLabelOfTheLastError_data();
    void errorLabelOfTheLastError();
    void relaysAgree();
    void boardTabsOnlyOnTheirModel();
    void overlaysTakeTurns();
    void adcBufferSavedUnderRoot();
    void saveWithoutBufferFails();
    void channelCyclesOnlyWithGraph();
    void httpSwitch();
    void burdenDifferences();

private:
    // The model goes to the core before the page is opened. Calling this again on the same window
    // switches the model, as boardTabsOnlyOnTheirModel() does.
    void open(const YarloModel& model = YarloModel::model_Boralt_A1X())
    {
        core->model(model);
        window->gotoPage(QStringLiteral("u_Diagnostics"), false);
        page = qobject_cast<u_Diagnostics*>(window->currentPage());
        QVERIFY(page);
    }
    // A label counts only if its theme role is "err" and its palette really holds pure red, so a
    // role set without the colour, or the reverse, is not reported. The texts come in
    // findChildren() order; the rows here expect one at most, so that order does not matter yet.
    QStringList redLabels() const
    {
        QStringList red;
        for (QLabel* label : page->form()->grpACompErrs->findChildren<QLabel*>())
            if (ThemeRole::role(label) == QLatin1String("err")
                && label->palette().color(QPalette::WindowText) == QColor(Qt::red))
                red << label->text();
        return red;
    }

    // Lives as long as the test object, so all tests share it, unlike the window and the core.
    ScratchRoot root;
    u_MainWindow* window = nullptr;
    ScriptedCore* core = nullptr;
    // Not deleted here: it is the window's current page, and it goes stale when cleanup() deletes
    // the window, until the next open() sets it again.
    u_Diagnostics* page = nullptr;
};

void tst_u_Diagnostics::init()
{
    window = ScriptedCore::startWindow();
    core = new ScriptedCore(window);
}

void tst_u_Diagnostics::cleanup()
{
    // Reverse order of init(): the core was built on the window, so it goes first.
    delete core;
    delete window;
}

// Each row gives an error code, the labels that must be red and the one JSON member that must be
// true. Code 12111 sets its member but turns no label red.
void tst_u_Diagnostics::errorLabelOfTheLastError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<QString>("member");
    // The key is compared exactly, so the trailing space in the member name is needed.
    QTest::newRow("THD 2") << 12106 << QStringList{QStringLiteral("C.VOLT. TDH2")} << "compVoltageTHDError2 ";
    QTest::newRow("clip plus") << 12100 << QStringList{QStringLiteral("CLIP+")} << "hasClipPlus";
    QTest::newRow("disconnected") << 12111 << QStringList() << "boardDisconnected";
    // No key equals the empty name, so this row demands that every flag be false.
    QTest::newRow("none") << 0 << QStringList() << "";
}

void tst_u_Diagnostics::errorLabelOfTheLastError()
{
    QFETCH(int, code);
    QFETCH(QStringList, red);
    QFETCH(QString, member);
    open();
    YarloStatus s;
    s.activeCompStatus.lastErrCode = code;
    core->status(s);
    page->getBoardStatus();
    QCOMPARE(redLabels(), red);
    const QJsonObject errors =
        QJsonDocument::fromJson(page->form()->txtACompStatus->toPlainText().toUtf8()).object().value("errors").toObject();
    // Guards the loop below: if the text did not parse, the object would be empty and the loop
    // would pass without checking anything.
    QCOMPARE(errors.size(), 12);
    for (auto it = errors.begin(); it != errors.end(); ++it)
        QCOMPARE(it.value().toBool(), it.key() == member);
}

// Compares the labels with the page's own JSON, not with the bits. It shows that the two views
// agree, for every combination of the four relays.
void tst_u_Diagnostics::relaysAgree()
{
    open();
    // Bits 0 to 3 are sense, comp, main amp and secondary amp. With bits = 5 the first and third
    // are on, so the labels read ON, OFF, ON, OFF; the values with a single bit set would show up
    // two swapped labels.
    for (int bits = 0; bits < 16; ++bits) {
        YarloStatus s;
        s.activeCompStatus.senseRlyEnabled = bits & 1;
        s.activeCompStatus.compRlyEnabled = bits & 2;
        s.activeCompStatus.mainAmpEnabled = bits & 4;
        s.activeCompStatus.secAmpEnabled = bits & 8;
        core->status(s);
        page->getBoardStatus();
        const QJsonObject relays = u_Diagnostics::activeCompJson(s.activeCompStatus).value("relays").toObject();
        const QList<std::pair<const char*, QLabel*>> shown = {{"senseRlyEna", page->form()->lblRlySenseEna},
                                                              {"compRlyEna", page->form()->lblRlyCompEna},
                                                              {"mainAmpEna", page->form()->lblRlyMAEna},
                                                              {"secAmpEna", page->form()->lblRlySAEna}};
        for (const auto& relay : shown)
            QCOMPARE(relay.second->text(), relays.value(QLatin1String(relay.first)).toBool() ? "ON" : "OFF");
    }
}

// The second open() runs on the same window, so this also covers a change of model from one
// without the board timer to one with it.
void tst_u_Diagnostics::boardTabsOnlyOnTheirModel()
{
    open(YarloModel::model_Boralt_A1());
    QVERIFY(!page->boardTimer().isActive());
    open(YarloModel::model_Boralt_A1X());
    QVERIFY(page->boardTimer().isActive());
    QCOMPARE(page->boardTimer().interval(), 200);
}

void tst_u_Diagnostics::overlaysTakeTurns()
{
    open();
    QTest::keyClick(window, Qt::Key_Period);
    QVERIFY(page->metOverlay()->isVisible());
    YarloStatus s;
    // Channel 0 keeps its defaults and only channel 1 is filled, so the expected row proves that
    // the table counts channels from 0. Figures have six decimals: 4.99 reads 4.990000.
    s.metResults.chanInst.resize(2);
    s.metResults.chanInst[1].rmsFund = 4.99;
    s.metResults.chanInst[1].phase = 0.05;
    core->status(s);
    QVERIFY(page->metOverlay()->text().contains(
        QStringLiteral("<tr><td> 1 </td><td> 4.990000 </td><td> 0.050000° </td></tr>")));

    // One key press both closes the measurement overlay and opens the graph; the plot timer runs
    // only while the graph is up.
    QTest::keyClick(window, Qt::Key_Backspace);
    QVERIFY(page->metOverlay()->isHidden());
    QVERIFY(page->graphOverlay()->isVisible());
    QVERIFY(page->plotTimer().isActive());
    QTest::keyClick(window, Qt::Key_Backspace);
    QVERIFY(page->graphOverlay()->isHidden());
    QVERIFY(!page->plotTimer().isActive());

    // With the graph open again, the first PageUp only closes it. The second finds no overlay and
    // leaves the page.
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, Qt::Key_PageUp);
    QVERIFY(page->graphOverlay()->isHidden());
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Diagnostics"));
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_Engineering"));
}

// The file a technician takes away: the channel's figures, an empty line and
// the 1058 samples, under the scratch root.
void tst_u_Diagnostics::adcBufferSavedUnderRoot()
{
    // The CSV is written into this folder, so it is made before the save.
    root.makeDir(QStringLiteral("/home/root/Yarlo"));
    // Samples run 2048, 2058 up to 2108 and then start over at 2048. Neighbours differ, so the
    // first two sample lines also show the order.
    for (int i = 0; i < ActiveCompAdcResultsBuffer::numSamples; ++i)
        core->adcBuffer.adcBuffer[size_t(i)] = quint16(2048 + (i % 7) * 10);
    core->adcBuffer.adcResults.rmsFund = 1.234567f;
    core->adcBuffer.adcResults.phase = -12.5f;
    open();
    QTest::keyClick(window, Qt::Key_Backspace);
    page->plotACompADC1Buffer();
    // The buffer arrives through the event loop. The save key must wait for it, since a save
    // without a buffer fails.
    QTRY_VERIFY(!page->plotter()->isLayerEmpty(0));
    QCOMPARE(page->plotter()->getXAxisLabel(), QStringLiteral("SenseVoltage - 1 to change; 0 to save"));
    QTest::keyClick(window, Qt::Key_0);

    const QByteArray file = root.readFile(QStringLiteral("/home/root/Yarlo/SenseVoltage_ADC.csv"));
    const QList<QByteArray> lines = file.split('\n');
    // The last line ends in a newline too, so split() yields one empty piece at the end, which is
    // subtracted. 1060 is the figures, the empty line and 1058 samples.
    QCOMPARE(lines.size() - 1, 1060);
    QVERIFY(file.endsWith('\n'));
    // Six significant digits: 1.234567 is rounded to 1.23457, while -12.5 is written as it stands.
    QCOMPARE(lines.at(0), QByteArray("1.23457, -12.5"));
    QCOMPARE(lines.at(1), QByteArray());
    QCOMPARE(lines.at(2), QByteArray("2048"));
    QCOMPARE(lines.at(3), QByteArray("2058"));
    QVERIFY(u_Diagnostics::adcCsvPath(0).startsWith(root.path(QString())));
}

void tst_u_Diagnostics::saveWithoutBufferFails()
{
    open();
    // Scripts a refusal, with code 201, for the buffer request made below.
    core->results.insert(QStringLiteral("getActiveCompADC1Buffer"), ErrorCodeString(201, QStringLiteral("No answer")));
    QTest::keyClick(window, Qt::Key_Backspace);
    page->plotACompADC1Buffer();
    // Posted behind the core's refusal: once it has run, the page has had the answer.
    bool answered = false;
    QTimer::singleShot(0, window, [&answered] { answered = true; });
    // Without this wait the check for an empty layer would pass merely because no answer had come
    // yet.
    QTRY_VERIFY(answered);
    QVERIFY(page->plotter()->isLayerEmpty(0));
    QVERIFY(!page->saveADCBuffer());
}

void tst_u_Diagnostics::channelCyclesOnlyWithGraph()
{
    open();
    // No graph is open yet, so the key must leave the channel at 0.
    QTest::keyClick(window, Qt::Key_1);
    QCOMPARE(page->adcChannel(), 0);
    QTest::keyClick(window, Qt::Key_Backspace);
    // Three channels in a ring: 0 goes to 1, then 2, then back to 0.
    for (int expected : {1, 2, 0}) {
        QTest::keyClick(window, Qt::Key_1);
        QCOMPARE(page->adcChannel(), expected);
    }
    QCOMPARE(u_Diagnostics::aCompChanName(2), QStringLiteral("CompCurrent"));
    // One past the last channel still gives a name, not an out-of-range read.
    QCOMPARE(u_Diagnostics::aCompChanName(3), QStringLiteral("Unknown Channel"));
}

void tst_u_Diagnostics::httpSwitch()
{
    open();
    // The key names what it will do, not the present state: with the server off it offers to
    // enable it.
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("ENABLE HTTP"));
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(core->sentPrefs.size(), 1);
    // A default record with one field changed. Comparing whole records shows that the key leaves
    // the other preferences alone.
    YarloPreferences expected;
    expected.enableHttpServer = true;
    QCOMPARE(core->sentPrefs.first(), expected);
    // The core hands the record back, and the key's text is checked against that.
    core->prefs(core->sentPrefs.first());
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("DISABLE HTTP"));
}

void tst_u_Diagnostics::burdenDifferences()
{
    open();
    QTest::keyClick(window, Qt::Key_F2);
    YarloStatus s;
    // Magnitude and phase: (2.1 - 2) / 2 is 5 %, and 61 - 60 is 1 degree.
    s.activeBurdenStatus.targetBurdenPolar = Complex(2, 60);
    s.activeBurdenStatus.compBurdenAvgPolar = Complex(2.1, 61);
    core->status(s);
    page->getBoardStatus();
    QCOMPARE(page->form()->spnDiffBurdenMag->value(), 5.0);
    QCOMPARE(page->form()->spnDiffBurdenPhase->value(), 1.0);
    // A zero target has no percentage: the box shows 0, not a NaN.
    s.activeBurdenStatus.targetBurdenPolar = Complex(0, 0);
    core->status(s);
    page->getBoardStatus();
    QCOMPARE(page->form()->spnDiffBurdenMag->value(), 0.0);
    // Nor has the bypass (0 ohm) an admittance: the targets read "-", not the
    // box's maximum.
    QCOMPARE(page->form()->spnTargetAdmitReal->text(), QStringLiteral("-"));
    QCOMPARE(page->form()->spnTargetAdmitImag->text(), QStringLiteral("-"));
    // A real target again shows its figure.
    s.activeBurdenStatus.targetBurdenPolar = Complex(2, 0);
    core->status(s);
    page->getBoardStatus();
    // 1 / 2 at phase 0 gives 0.5. The text is checked as well as the value, because the dash shows
    // only in the text.
    QCOMPARE(page->form()->spnTargetAdmitReal->value(), 0.5);
    QVERIFY(!page->form()->spnTargetAdmitReal->text().startsWith(QLatin1Char('-')));
}

ORVANE_TEST_MAIN(tst_u_Diagnostics)
#include "tst_u_Diagnostics.moc"
