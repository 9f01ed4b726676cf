/*
 * Checks how the waveform plot scales, cleans and draws its samples. Most tests create a display
 * without a main window, feed it a made-up sine through setWaveformDisplay() and read back the
 * stored data, the scale labels or the pixels of a grabbed image. Labels are read after a paint.
 * The last test runs the whole page in a window with a scripted core, where statuses supply the
 * samples and keys hide a channel or freeze the picture.
 */
#include "helpers/ScriptedCore.h"
#include "helpers/TestRegistry.h"

#include "ui/waveforms/Ui_u_WaveformDisplay.h"
#include "ui/waveforms/u_Waveforms.h"
#include "ui/waveforms/u_WaveformDisplay.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <cmath>
#include <limits>

class tst_u_WaveformDisplay : public QObject
{
    Q_OBJECT

private slots:
    void fullScale_data();
    void fullScale();
    void scaleLabels();
    void cleanedAndCapped();
    void oneCycleGridAndStrip();
    void channelSwitch();
    void pageKeysAndHold();

private:
    // Fills the three channels with the same wave, disabled ones too. Index 0 is the reference, 1
    // the TUT and 2 the error; a test that needs them different alters them afterwards.
    static WaveInfo sine(double peak, int cycles, std::array<bool, 3> enable)
    {
        WaveInfo info;
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < WaveInfo::samples; ++j)
                info.dataPoints[size_t(c)][size_t(j)] = peak * std::sin(2 * M_PI * j / WaveInfo::samplesPerCycle);
        info.enable = enable;
        info.numOfCycles = cycles;
        return info;
    }
    // The fixed size keeps the pixel checks repeatable, and pending events are processed so that
    // the layout is done before the grab.
    static QImage shown(u_WaveformDisplay& display)
    {
        display.resize(770, 270);
        display.show();
        QApplication::processEvents();
        return display.grab().toImage();
    }
};

void tst_u_WaveformDisplay::fullScale_data()
{
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("scale");
    // Peaks round up to a step: 169.7 to 200 and 1.41 to 2. Below 1 the rows expect the next power
    // of ten, so 0.25 gives 1 and not 0.3. A peak that is already a step stays, and 0 stays 0.
    QTest::newRow("169.7") << 169.7 << 200.0;
    QTest::newRow("1.41") << 1.41 << 2.0;
    QTest::newRow("0.25") << 0.25 << 1.0;
    QTest::newRow("0.05") << 0.05 << 0.1;
    QTest::newRow("exactly 200") << 200.0 << 200.0;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void tst_u_WaveformDisplay::fullScale()
{
    QFETCH(double, peak);
    QFETCH(double, scale);
    QCOMPARE(u_WaveformDisplay::fullScale(peak), scale);
}

void tst_u_WaveformDisplay::scaleLabels()
{
    u_WaveformDisplay display(QStringLiteral("V"));
    display.updatePlotColors({Qt::red, Qt::blue, Qt::green});
    WaveInfo info = sine(169.7, 1, {true, true, true});
    // Brings the error channel down to a peak of 0.004, whose scale is 0.01, so its labels must
    // differ from the 200 shared by the other two.
    for (double& v : info.dataPoints[2])
        v = v / 169.7 * 0.004;
    display.setWaveformDisplay(info);
    shown(display);
    const Ui_u_WaveformDisplay* ui = display.form();
    QCOMPARE(ui->lblMaxRefTutPos->text(), QStringLiteral(" 200.000V"));
    QCOMPARE(ui->lblMaxRefTutNeg->text(), QStringLiteral("-200.000V"));
    QCOMPARE(ui->lblMaxErrPos->text(), QStringLiteral(" 0.010V"));
    QCOMPARE(ui->lblMaxErrNeg->text(), QStringLiteral("-0.010V"));

    // Small reference: the shared scale's floor.
    display.setWaveformDisplay(sine(0.003, 1, {true, true, false}));
    QCOMPARE(display.waveInfo().maxRefTutAmplitude, 0.01);

    // Only the error, all zero: both scales 0, nothing drawn.
    display.setWaveformDisplay(sine(0, 1, {false, false, true}));
    shown(display);
    // With reference and TUT off the floor does not apply, and a zero scale is written without
    // sign or decimals.
    QCOMPARE(ui->lblMaxRefTutPos->text(), QStringLiteral("0V"));
    QCOMPARE(ui->lblMaxErrNeg->text(), QStringLiteral("0V"));
}

void tst_u_WaveformDisplay::cleanedAndCapped()
{
    u_WaveformDisplay display(QStringLiteral("A"));
    WaveInfo info = sine(1, 6, {true, false, false});
    info.dataPoints[0][10] = std::numeric_limits<double>::quiet_NaN();
    info.dataPoints[0][11] = std::numeric_limits<double>::infinity();
    info.dataPoints[1][0] = 1000; // disabled: neither cleaned nor counted
    display.setWaveformDisplay(info);
    QCOMPARE(display.waveInfo().numOfCycles, 4);
    // Unusable samples become 0 and do not count for the peak, which stays 1.0 in spite of the
    // infinity.
    QCOMPARE(display.waveInfo().dataPoints[0][10], 0.0);
    QCOMPARE(display.waveInfo().dataPoints[0][11], 0.0);
    QCOMPARE(display.waveInfo().maxRefTutAmplitude, 1.0);
}

// One cycle of a sine: one dashed line in the middle of the plot, the strip
// reads 0, 180 and 360 under the plot's start, middle and end.
void tst_u_WaveformDisplay::oneCycleGridAndStrip()
{
    u_WaveformDisplay display(QStringLiteral("A"));
    display.updatePlotColors({Qt::red, Qt::blue, Qt::green});
    // The channels are off, so dark pixels come from the axis and the grid and not from a curve.
    display.setWaveformDisplay(sine(0, 1, {false, false, false}));
    const QImage image = shown(display);
    const QWidget* area = display.drawingArea();
    // The image covers the whole display, so plot coordinates are shifted by the plot's position
    // within it.
    const QPoint origin = area->mapTo(&display, QPoint(0, 0));
    const int w = area->width();
    const int h = area->height();
    auto dark = [&](int x, int y) { return qGray(image.pixel(origin.x() + x, origin.y() + y)) < 128; };

    // Columns with dark pixels well away from the axis: the grid lines only.
    QList<int> columns;
    // Scans the upper half from row 2 to just above the axis and leaves out the outermost columns.
    // More than five dark pixels make a grid line.
    for (int x = 1; x < w - 1; ++x) {
        int count = 0;
        for (int y = 2; y < h / 2 - 10; ++y)
            count += dark(x, y);
        if (count > 5)
            columns << x;
    }
    // Sample 128 of 256 is 180 degrees. The division is an integer one: a plot 701 wide would have
    // its line at 350.
    QCOMPARE(columns, QList<int>{(128 * w) / 256});
    // Dashed: gaps along the line.
    int gaps = 0;
    for (int y = 2; y < h / 2 - 10; ++y)
        gaps += !dark(columns.first(), y);
    QVERIFY(gaps > 5);

    // The strip: dark text under the start, the middle and the end of the plot.
    const QLabel* strip = display.form()->lblXTicks;
    const QImage ticks = strip->pixmap(Qt::ReturnByValue).toImage();
    QVERIFY(!ticks.isNull());
    QList<int> groups;
    int last = -10;
    // Splits the strip into labels and notes their left edges. Ink more than 12 columns after the
    // last ink starts a new label: at 200 it begins one if the last was at 186, but not if it was
    // at 190.
    for (int x = 0; x < ticks.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < ticks.height(); ++y)
            ink = ink || qAlpha(ticks.pixel(x, y)) > 128;
        if (ink && x - last > 12)
            groups << x;
        if (ink)
            last = x;
    }
    QCOMPARE(groups.size(), 3);
    // The plot's range starts and ends 20 pixels inside the strip, so a width of 740 gives centres
    // at 20, 370 and 720. Left edges are compared with centres, hence the tolerance.
    const int v = ticks.width() - 40;
    const int centres[] = {20, 20 + v / 2, 20 + 2 * (v / 2)};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(groups.at(i) - centres[i]) < 20, qPrintable(QString::number(groups.at(i))));
}

void tst_u_WaveformDisplay::channelSwitch()
{
    u_WaveformDisplay display(QStringLiteral("A"));
    WaveInfo info = sine(1, 1, {true, true, true});
    for (double& v : info.dataPoints[1])
        v *= 50;
    display.setWaveformDisplay(info);
    QCOMPARE(display.waveInfo().maxRefTutAmplitude, 50.0);
    // The shared peak falls from 50 to 1 from the stored samples; no new data is sent.
    display.setPlotChanVisible(1, false);
    QCOMPARE(display.waveInfo().maxRefTutAmplitude, 1.0);
    // ignoreMessage() also demands the message: the test fails if the warning does not come.
    // Indexes 3 and -1 lie just outside the range and must leave the enabled channels as they
    // were.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid channel index:  3")));
    display.setPlotChanVisible(3, true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid channel index:  -1")));
    display.setPlotChanVisible(-1, true);
    QCOMPARE(display.waveInfo().enable, (std::array<bool, 3>{true, false, true}));
}

void tst_u_WaveformDisplay::pageKeysAndHold()
{
    u_MainWindow* window = ScriptedCore::startWindow();
    ScriptedCore core(window);
    core.model(YarloModel::model_Boralt_E1());
    YarloStatus s;
    s.metResults.chanInst.resize(6);
    s.metResults.chanInst[0].dataPoints = QVector<double>(1024, 100.0);
    s.metResults.chanInst[1].dataPoints = QVector<double>(10, 0.5); // shorter than a block
    core.status(s);
    window->gotoPage(QStringLiteral("u_Waveforms"), false);
    auto* page = qobject_cast<u_Waveforms*>(window->currentPage());
    QVERIFY(page && page->display());
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("Hide REF"));
    QApplication::processEvents();
    // repaint() draws at once, so the labels are up to date for the checks. A peak of 100 is
    // already a step and stays 100.
    page->display()->repaint();
    QCOMPARE(page->display()->form()->lblMaxRefTutPos->text(), QStringLiteral(" 100.000V"));
    QCOMPARE(page->display()->form()->lblMaxErrPos->text(), QStringLiteral(" 1.000V"));

    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("SHOW REF"));
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("HIDE REF"));

    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("LIVE"));
    // Arrives during the hold and must not replace the 100 on display.
    s.metResults.chanInst[0].dataPoints = QVector<double>(1024, 7.0);
    core.status(s);
    QCOMPARE(page->display()->waveInfo().dataPoints[0][0], 100.0);
    page->cyclesSelector()->setCurrentText(QStringLiteral("4"));
    QCOMPARE(page->display()->waveInfo().numOfCycles, 4);
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("HOLD"));
    core.status(s);
    QCOMPARE(page->display()->waveInfo().dataPoints[0][0], 7.0);

    // Leaves the page while it is held: the hold must not outlast the visit, so the page is live
    // again on return.
    QTest::keyClick(window, Qt::Key_F4);
    QTest::keyClick(window, Qt::Key_PageUp);
    window->gotoPage(QStringLiteral("u_Waveforms"), false);
    QVERIFY(page->isLive());
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("Hold"));
    delete window;
}

ORVANE_TEST_MAIN(tst_u_WaveformDisplay)
#include "tst_u_WaveformDisplay.moc"
