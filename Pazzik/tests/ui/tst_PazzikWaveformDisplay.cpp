/*
 * Checks the waveform display by feeding it made-up samples and reading back its labels and
 * grabbed pixels, then checks the live metrology page that fills such a display from status
 * messages. The display tests build a WaveInfo, hand it to setWaveformDisplay() and look for ink
 * in chosen columns. The page tests open a main window through openMetrology(), press keys on it
 * and push a PazzikStatus through the scripted core. Window and core are shared members that
 * cleanup() destroys after each run, so no page state passes from one test to the next.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/live/Ui_u_ViewMetrology.h"
#include "ui/live/Ui_u_WaveformDisplay.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/live/u_WaveformDisplay.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

// The waveform display judged on its pictures (the drawing area and the
// degree row grabbed pixel by pixel) and the live metrology page that feeds
// it one channel of each status.
class tst_PazzikWaveformDisplay : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once and cleanup() after each test, or after each data row
    // where a test has a _data partner.
    void initTestCase();
    void cleanup();

    void fullScales_data();
    void fullScales();
    void traceReachesItsShare_data();
    void traceReachesItsShare();
    void gridAndTicksOfTwoCycles();
    void sevenCyclesDrawnAsFour();
    void noTickLabels_data();
    void noTickLabels();

    void f1StepsThroughTheChannels();
    void refreshResetsTheKeyNotTheChannel();
    void currentChannelOnTheAmpereScale();
    void fewChannelsKeepThePicture();
    void shortChannelPaddedWithZeros();

private:
    using WaveInfo = u_WaveformDisplay::WaveInfo;

    // One cycle takes 256 samples, so the first crest is at sample 64. The cycles argument leaves
    // the samples alone and sets how many of them are drawn: 2 cycles are the first 512.
    static std::unique_ptr<WaveInfo> sine(int trace, double peak, int cycles)
    {
        auto info = std::make_unique<WaveInfo>();
        info->enable[trace] = true;
        info->numOfCycles = cycles;
        for (int j = 0; j < u_WaveformDisplay::numSamples; ++j)
            info->dataPoints[trace][j] = peak * std::sin(2 * M_PI * j / 256.0);
        return info;
    }
    // The two counts size the Fd and Td results separately, so a test can make just one of them
    // too short. Channel c gets a peak of peak + c: with peak 100, channel 3 reaches 103.
    static PazzikStatus metrologyStatus(int fdChannels, int tdChannels, double peak)
    {
        PazzikStatus s;
        s.metResultsFd.chanAvg.resize(fdChannels);
        s.metResultsTd.chanAvg.resize(tdChannels);
        s.metResultsFd.chanInst.resize(fdChannels);
        for (int c = 0; c < fdChannels; ++c) {
            QVector<double>& points = s.metResultsFd.chanInst[c].dataPoints;
            for (int j = 0; j < 1024; ++j)
                points << (peak + c) * std::sin(2 * M_PI * j / 256.0);
        }
        return s;
    }
    // The shown display, laid out at a width and height.
    static std::unique_ptr<u_WaveformDisplay> shownDisplay(int width, int height)
    {
        auto display = std::make_unique<u_WaveformDisplay>();
        display->resize(width, height);
        display->show();
        // Lets the pending show and resize events run, so the child widgets have their geometry
        // before a test grabs them.
        QApplication::processEvents();
        return display;
    }
    // A fully transparent pixel has the value 0, which is also grey level 0. Without the alpha
    // test the empty parts of a transparent picture would count as ink.
    static bool dark(QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 128; }
    // Rows of one column of the picture that hold ink.
    static int inkInColumn(const QImage& image, int x, int fromY, int toY)
    {
        int n = 0;
        for (int y = fromY; y < toY; ++y)
            n += dark(image.pixel(x, y));
        return n;
    }
    // The centres of the inked runs of columns of a picture, runs closer
    // than `gap` joined.
    static QVector<int> inkRuns(const QImage& image, int gap)
    {
        QVector<int> centres;
        int start = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                ink = dark(image.pixel(x, y));
            if (!ink)
                continue;
            // With gap 12, inked columns 10 and 22 stay in one run, while 10 and 23 belong to two.
            // This keeps the digits of one label together.
            if (start >= 0 && x - last > gap) {
                centres << (start + last) / 2;
                start = -1;
            }
            if (start < 0)
                start = x;
            last = x;
        }
        // The last run has no later ink to close it, so it is added here. A blank picture leaves
        // start at -1 and gives an empty list.
        if (start >= 0)
            centres << (start + last) / 2;
        return centres;
    }
    // Leaves window and core in the members for cleanup() to delete. The result is null if the
    // current page is not the metrology page, because the cast fails then.
    u_ViewMetrology* openMetrology()
    {
        window = ScriptedPazzikCore::startWindow();
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_ViewMetrology"), true);
        return qobject_cast<u_ViewMetrology*>(window->currentPage());
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikWaveformDisplay::initTestCase()
{
    // Paths resolved through RootPath land in the temporary directory instead of the machine's own
    // file system, and the directory is made before any test starts a window.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikWaveformDisplay::cleanup()
{
    // The core was built on the window, so it goes first. Tests that open no window pass through
    // here too; their pointers are null, and deleting null does nothing.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikWaveformDisplay::fullScales_data()
{
    QTest::addColumn<int>("trace");
    QTest::addColumn<double>("peak");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("labels"); // volts +, volts -, amperes +, amperes -
    QTest::newRow("169.7 V scaled to 200") << 0 << 169.7 << true
                                           << QStringList{" 200.0V", "-200.0V", "0A", "0A"};
    QTest::newRow("7.3 V scaled to 8") << 1 << 7.3 << true << QStringList{" 8.0V", "-8.0V", "0A", "0A"};
    // The expected scales are the peak rounded up to one leading digit: 169.7 is 1.697 x 100 and
    // gives 200. For 0.73 the logarithm is about -0.14, which truncates to exponent 0, so the step
    // is 1 and the scale 1.0. Rounding the exponent down would give 0.8.
    QTest::newRow("0.73 V: exponent truncated toward zero") << 2 << 0.73 << true
                                                             << QStringList{" 1.0V", "-1.0V", "0A", "0A"};
    QTest::newRow("1.3 A scaled to 2") << 3 << 1.3 << true << QStringList{"0V", "0V", " 2.000A", "-2.000A"};
    QTest::newRow("0.073 A scaled to 0.1") << 7 << 0.073 << true
                                            << QStringList{"0V", "0V", " 0.100A", "-0.100A"};
    QTest::newRow("samples of a disabled trace count for nothing") << 0 << 169.7 << false
                                                                    << QStringList{"0V", "0V", "0A", "0A"};
    QTest::newRow("an enabled trace of zeros") << 0 << 0.0 << true << QStringList{"0V", "0V", "0A", "0A"};
}

void tst_PazzikWaveformDisplay::fullScales()
{
    QFETCH(int, trace);
    QFETCH(double, peak);
    QFETCH(bool, enabled);
    QFETCH(QStringList, labels);
    u_WaveformDisplay display;
    std::unique_ptr<WaveInfo> info = sine(trace, peak, 2);
    info->enable[trace] = enabled;
    // Amplitudes given by the caller are replaced.
    info->maxVolAmplitude = 1234;
    info->maxCurAmplitude = 1234;
    display.setWaveformDisplay(*info);
    const Ui_u_WaveformDisplay* ui = display.form();
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    QCOMPARE((QStringList{ui->lblMaxVolPos->text(), ui->lblMaxVolNeg->text(), ui->lblMaxCurPos->text(),
                          ui->lblMaxCurNeg->text()}),
             labels);
    display.clear();
    QCOMPARE(ui->lblMaxVolPos->text(), QStringLiteral("0V"));
    QCOMPARE(display.waveInfo().numOfCycles, 1);
}

// The crest of a sine, a quarter cycle in, stands peak / full scale of the
// half height above the axis; an empty trace stays on the axis.
void tst_PazzikWaveformDisplay::traceReachesItsShare_data()
{
    QTest::addColumn<int>("trace");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("share");
    QTest::newRow("voltage 169.7 of 200") << 0 << 169.7 << 169.7 / 200;
    QTest::newRow("current 1.3 of 2") << 3 << 1.3 << 0.65;
    QTest::newRow("zeros on the axis") << 0 << 0.0 << 0.0;
}

void tst_PazzikWaveformDisplay::traceReachesItsShare()
{
    QFETCH(int, trace);
    QFETCH(double, peak);
    QFETCH(double, share);
    std::unique_ptr<u_WaveformDisplay> display = shownDisplay(962, 300);
    display->setWaveformDisplay(*sine(trace, peak, 2));
    const QImage image = display->drawingArea()->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    // Two cycles spread 512 samples over the width, so sample 64 falls in column 100 of 800. No
    // half-cycle line stands there, as gridAndTicksOfTwoCycles() checks, so ink above the axis
    // belongs to the trace.
    const int crestX = 64 * w / 512;
    // Rows count downwards, so the share is taken off the middle row. With a height of 200 and a
    // share of 169.7 / 200, the crest is 85 rows above row 100, at row 15.
    const int expectY = h / 2 - int(std::lround(h / 2 * share));
    QVERIFY2(inkInColumn(image, crestX, expectY - 2, expectY + 3) > 0, "no ink at the crest");
    // Nothing higher than the crest in that column.
    QCOMPARE(inkInColumn(image, crestX, 0, expectY - 3), 0);
}

void tst_PazzikWaveformDisplay::gridAndTicksOfTwoCycles()
{
    std::unique_ptr<u_WaveformDisplay> display = shownDisplay(962, 300);
    std::unique_ptr<WaveInfo> info = std::make_unique<WaveInfo>();
    info->numOfCycles = 2;
    display->setWaveformDisplay(*info);
    QApplication::processEvents();
    const QImage area = display->drawingArea()->grab().toImage();
    QCOMPARE(area.width(), 800);
    const int h = area.height();
    // Dashed: ink on part of the column, not all of it.
    for (int x : {200, 400, 600}) {
        // The five rows around the middle are left out, because the horizontal axis would add its
        // ink to the count.
        const int ink = inkInColumn(area, x, 0, h / 2 - 2) + inkInColumn(area, x, h / 2 + 3, h);
        QVERIFY2(ink > h / 5 && ink < h - 10, qPrintable(QStringLiteral("column %1: %2 of %3").arg(x).arg(ink).arg(h)));
    }
    for (int x : {100, 300, 500, 700})
        QCOMPARE(inkInColumn(area, x, 0, h / 2 - 2), 0);

    display->repaint();
    const QLabel* ticks = display->form()->lblXTicks;
    const QImage row = ticks->pixmap(Qt::ReturnByValue).toImage();
    // The row leaves 60 pixels free on either side of the 962 and ends 8 above the bottom edge.
    // Its 842 pixels are the 800 of the drawing area plus room for the outer labels, centred at 20
    // and 820.
    QCOMPARE(ticks->geometry(), QRect(60, 300 - ticks->height() - 8, 842, ticks->height()));
    // Five labels, 0 to 720, centred 200 pixels apart from 20 pixels in.
    const QVector<int> centres = inkRuns(row, 12);
    QCOMPARE(centres.size(), 5);
    for (int k = 0; k < centres.size(); ++k)
        QVERIFY2(std::abs(centres.at(k) - (20 + 200 * k)) <= 3, qPrintable(QString::number(centres.at(k))));
}

void tst_PazzikWaveformDisplay::sevenCyclesDrawnAsFour()
{
    std::unique_ptr<u_WaveformDisplay> display = shownDisplay(962, 300);
    auto info = std::make_unique<WaveInfo>();
    // Seven cycles would need 7 x 256 = 1792 samples, more than a trace stores, so the display has
    // to settle for four.
    info->numOfCycles = 7;
    info->enable[0] = true;
    // One spike at the last stored sample but 24: drawn only when all 1024 are used.
    info->dataPoints[0][1000] = 100;
    display->setWaveformDisplay(*info);
    QCOMPARE(display->waveInfo().numOfCycles, 4);
    const QImage area = display->drawingArea()->grab().toImage();
    const int w = area.width();
    // A lone sample of 100 makes the full scale 100 as well, so the spike reaches the top rows. At
    // 800 pixels wide, sample 1000 of 1024 is in column 781.
    const int spikeX = 1000 * w / 1024;
    QVERIFY(inkInColumn(area, spikeX, 0, 6) > 0);
    // Half-cycle lines at every eighth of the width.
    for (int k = 1; k < 8; ++k)
        QVERIFY2(inkInColumn(area, k * w / 8, area.height() / 2 + 3, area.height()) > 0, qPrintable(QString::number(k)));
}

void tst_PazzikWaveformDisplay::noTickLabels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cycles");
    // With 60 pixels free on either side, as in the wide display, a width of 160 leaves a row of
    // 40, less than 40 + 2 x 4 = 48.
    QTest::newRow("row narrower than 40 + 2 x cycles") << 160 << 4;
    QTest::newRow("no whole cycle") << 962 << 0;
}

void tst_PazzikWaveformDisplay::noTickLabels()
{
    QFETCH(int, width);
    QFETCH(int, cycles);
    auto display = std::make_unique<u_WaveformDisplay>();
    display->setMinimumSize(0, 0);
    display->resize(width, 220);
    display->show();
    display->setWaveformDisplay(*sine(0, 100, cycles));
    display->repaint();
    const QPixmap picture = display->form()->lblXTicks->pixmap(Qt::ReturnByValue);
    // Either outcome will do: no picture at all, or one without ink.
    QVERIFY(picture.isNull() || inkRuns(picture.toImage(), 1).isEmpty());
}

void tst_PazzikWaveformDisplay::f1StepsThroughTheChannels()
{
    u_ViewMetrology* page = openMetrology();
    QVERIFY(page);
    QCOMPARE(window->getPageTitle(), QStringLiteral("VIEW METROLOGY"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM 0"));
    for (int key = 1; key < 5; ++key)
        QVERIFY(!window->isButtonEnabled(key));
    // The key names the channel that its next press will show, so it runs one ahead of the title.
    // After the sixth press channel 5 is shown and the key reads WAVEFORM 0 again.
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(page->shownChannel(), press);
        QCOMPARE(page->form()->lblWfgTitle->text(), QStringLiteral("WAVEFORM: CHANNEL %1").arg(press));
        QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM %1").arg((press + 1) % 6));
        QVERIFY(window->isButtonEnabled(0));
    }
}

void tst_PazzikWaveformDisplay::refreshResetsTheKeyNotTheChannel()
{
    u_ViewMetrology* page = openMetrology();
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->shownChannel(), 3);
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    // Back without refresh: the key as it was left.
    window->gotoPage(QStringLiteral("u_ViewMetrology"), false);
    QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM 4"));
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    // Entering with refresh puts the key back to 0 but leaves channel 3 on show, and the next
    // status is still drawn from channel 3.
    window->gotoPage(QStringLiteral("u_ViewMetrology"), true);
    QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM 0"));
    QCOMPARE(page->form()->lblWfgTitle->text(), QStringLiteral("WAVEFORM: CHANNEL 3"));
    core->status(metrologyStatus(6, 6, 100));
    // Channel 3 of (100 + c) peaks: 103 A on the ampere scale.
    QCOMPARE(page->display()->waveInfo().maxCurAmplitude, 200.0);
    // The press follows the key and not the shown channel: it goes to 0, where counting on from
    // channel 3 would give 4.
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->shownChannel(), 0);
    QCOMPARE(page->form()->lblWfgTitle->text(), QStringLiteral("WAVEFORM: CHANNEL 0"));
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DiagMenu"));
}

void tst_PazzikWaveformDisplay::currentChannelOnTheAmpereScale()
{
    u_ViewMetrology* page = openMetrology();
    PazzikStatus status = metrologyStatus(6, 6, 0);
    QVector<double>& ia = status.metResultsFd.chanInst[3].dataPoints;
    for (int j = 0; j < ia.size(); ++j)
        ia[j] = 1.3 * std::sin(2 * M_PI * j / 256.0);
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(window, Qt::Key_F1);
    core->status(status);
    const Ui_u_WaveformDisplay* ui = page->display()->form();
    QCOMPARE(ui->lblMaxCurPos->text(), QStringLiteral(" 2.000A"));
    QCOMPARE(ui->lblMaxCurNeg->text(), QStringLiteral("-2.000A"));
    QCOMPARE(ui->lblMaxVolPos->text(), QStringLiteral("0V"));
    const QImage image = page->display()->drawingArea()->grab().toImage();
    const int h = image.height();
    // The page draws two cycles, so the crest is again sample 64 of 512, and 1.3 on a full scale
    // of 2 is a share of 0.65.
    const int crestY = h / 2 - int(std::lround(h / 2 * 0.65));
    QVERIFY(inkInColumn(image, 64 * image.width() / 512, crestY - 2, crestY + 3) > 0);

    // Back to Va: the volt scale, the ampere labels empty.
    QTest::keyClick(window, Qt::Key_F1);
    QTest::keyClick(window, Qt::Key_F1);
    QTest::keyClick(window, Qt::Key_F1);
    // Three presses have gone from channel 3 over 4 and 5 round to 0. One sample of 169.7 among
    // zeros is enough to set the full scale to 200.
    status.metResultsFd.chanInst[0].dataPoints.fill(0);
    status.metResultsFd.chanInst[0].dataPoints[64] = 169.7;
    core->status(status);
    QCOMPARE(page->shownChannel(), 0);
    QCOMPARE(ui->lblMaxVolPos->text(), QStringLiteral(" 200.0V"));
    QCOMPARE(ui->lblMaxCurPos->text(), QStringLiteral("0A"));
}

void tst_PazzikWaveformDisplay::fewChannelsKeepThePicture()
{
    u_ViewMetrology* page = openMetrology();
    core->status(metrologyStatus(6, 6, 150));
    QCOMPARE(page->display()->waveInfo().maxVolAmplitude, 200.0);
    // First the Td result is one channel short, then the Fd result, and either must leave the
    // picture as it was. A peak of 450 would have moved the scale to 500, as the complete status
    // at the end does.
    core->status(metrologyStatus(6, 5, 450));
    QCOMPARE(page->display()->waveInfo().maxVolAmplitude, 200.0);
    core->status(metrologyStatus(5, 6, 450));
    QCOMPARE(page->display()->waveInfo().maxVolAmplitude, 200.0);
    core->status(metrologyStatus(6, 6, 450));
    QCOMPARE(page->display()->waveInfo().maxVolAmplitude, 500.0);
}

void tst_PazzikWaveformDisplay::shortChannelPaddedWithZeros()
{
    MetFdResults results;
    results.chanInst.resize(6);
    // One channel is shorter than the 1024 samples of a trace and one is longer: the 300 are
    // followed by zeros, and the 2000 are cut off.
    results.chanInst[1].dataPoints = QVector<double>(300, 5.0);
    results.chanInst[4].dataPoints = QVector<double>(2000, 1.0);
    const std::unique_ptr<WaveInfo> vb = u_ViewMetrology::getWaveInfo(results, 1);
    // The channel number is not the trace number: channel 1, a voltage, arrives on trace 0, and
    // channel 4, a current, on firstCurrentTrace.
    QVERIFY(vb->enable[0]);
    QCOMPARE(vb->numOfCycles, 2);
    QCOMPARE(vb->dataPoints[0][299], 5.0);
    QCOMPARE(vb->dataPoints[0][300], 0.0);
    QCOMPARE(vb->dataPoints[0][1023], 0.0);
    for (int trace = 1; trace < u_WaveformDisplay::numTraces; ++trace)
        QVERIFY(!vb->enable[trace]);
    const std::unique_ptr<WaveInfo> ib = u_ViewMetrology::getWaveInfo(results, 4);
    QVERIFY(!ib->enable[0]);
    QVERIFY(ib->enable[u_WaveformDisplay::firstCurrentTrace]);
    QCOMPARE(ib->dataPoints[u_WaveformDisplay::firstCurrentTrace][1023], 1.0);
}

// The Q_OBJECT class is declared in a .cpp, so the output of moc has to be included here; without
// it the class's meta-object code would be missing when linking.
ORVANE_TEST_MAIN(tst_PazzikWaveformDisplay)
#include "tst_PazzikWaveformDisplay.moc"
