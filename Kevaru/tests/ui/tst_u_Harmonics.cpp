/*
 * Feeds synthetic voltage samples through MetFdCalc, broadcasts the result as a status and reads
 * the harmonics page back as plot points, axis limits and painted pixels. A virtual clock stands
 * in for real time, so the redraw throttle is stepped by hand instead of waited for. Tests press
 * keys through handleKey and check the soft keys on the window, whose button index is one less
 * than the F-key number. For the reference spectrum, numpy gets the same samples in a separate
 * Python process.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Linux/workers/MetFdCalc.h"
#include "Common/structs/staticStructs/Service.h"
#include "Sim/SimClock.h"
#include "ui/live/Ui_u_Harmonics.h"
#include "ui/live/u_Harmonics.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <cmath>

using S = KevaruStatus;

// The live harmonics page on a scripted core and a virtual clock; the
// spectrum of recorded samples is checked against numpy's.
class tst_u_Harmonics : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after every test function, and around every row of a
    // data-driven one, so no hold, scale or channel choice carries over.
    void init();
    void cleanup();

    void columnsMatchNumpy();
    void hideFirstRescales();
    void everyFourthBroadcastIsDrawn();
    void holdKeepsThePicture();
    void unusableDataStillDrawsAChart_data();
    void unusableDataStillDrawsAChart();
    void onlyServiceChannelsAreOffered();

private:
    // 4 cycles of 256 samples: 170 V peak with a 5th of 20 % and a 7th of 5 %.
    static QVector<double> samples(double fifth = 0.2, double seventh = 0.05)
    {
        // 256 samples make one cycle, so 1024 hold exactly four and harmonic h falls on FFT bin 4h
        // without leaking into its neighbours.
        QVector<double> x(1024);
        for (int j = 0; j < x.size(); ++j) {
            const double t = 2 * M_PI * j / 256;
            x[j] = 170 * (std::sin(t) + fifth * std::sin(5 * t + 0.3) + seventh * std::sin(7 * t - 1));
        }
        return x;
    }
    // What the engine reports for those samples on channel 0.
    static S statusOf(const QVector<double>& x)
    {
        MetFdCalc calc;
        MetFdChan chan;
        calc.computeMetFdChanInst(x.constData(), 15360, chan);
        S s;
        s.stationInfo.stationService = Service::service_4_Wire_Wye().serviceName();
        // All nine channels exist, but only channel 0 gets a computed result; the others keep
        // their defaults.
        s.metResultsFd.chanInst = QVector<MetFdChan>(9);
        s.metResultsFd.chanInst[0] = chan;
        return s;
    }
    // Broadcasts a status that the throttle lets through.
    void drawn(const S& s)
    {
        // Whether or not the throttle takes the first broadcast, the second comes a full refresh
        // interval after it and so is due.
        core->status(s);
        clock->advance(u_Harmonics::refreshMs);
        core->status(s);
    }
    // Topmost inked row of the column at harmonic h, -1 for none.
    int columnTop(int h) const
    {
        const QImage image = page->chart()->getLayer(0)->pixmap(Qt::ReturnByValue).toImage();
        // The axis runs from 0 to 51 over 890 pixels, so the 5th harmonic is looked up at x = 87.
        const int x = int(h * 890 / 51.0);
        for (int y = 0; y < image.height(); ++y) {
            // The half-opaque limit skips the faint pixels of a smoothed edge.
            if (image.pixelColor(x, y).alpha() > 128)
                return y;
        }
        return -1;
    }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    u_Harmonics* page = nullptr;
    std::shared_ptr<SimClock> clock;
};

void tst_u_Harmonics::init()
{
    clock = std::make_shared<SimClock>();
    // The virtual clock is installed before the page is opened, so the page's timing starts on it.
    u_Harmonics::setClock(clock);
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    window->gotoPage(QStringLiteral("u_Harmonics"), true);
    page = qobject_cast<u_Harmonics*>(window->getPageWidget(QStringLiteral("u_Harmonics")));
    // The cast gives null for a page of another type; failing here keeps the test function from
    // running with a null page.
    QVERIFY(page);
}

void tst_u_Harmonics::cleanup()
{
    // Tears down in the reverse order of init, then lets pending events run before the next test
    // builds its own window.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_Harmonics::columnsMatchNumpy()
{
    const QVector<double> x = samples();
    drawn(statusOf(x));
    QJsonArray values;
    for (double v : x)
        values.append(v);
    QProcess python;
    // The bin magnitude times sqrt(2) / N is the RMS of one harmonic; dividing by the RMS of the
    // whole signal gives percent of total RMS, not of the fundamental.
    python.start(debianPython(), {"-c", R"PY(
import json, sys
import numpy as np
x = np.array(json.loads(sys.stdin.read()))
X = np.fft.rfft(x)
rms = np.sqrt(np.mean(x * x))
print(json.dumps([float(abs(X[4 * h]) * np.sqrt(2) / len(x) / rms * 100) for h in range(1, 51)]))
)PY"});
    python.write(QJsonDocument(values).toJson(QJsonDocument::Compact));
    // The script reads standard input to its end, so without closing the channel it would wait
    // until the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    const QJsonArray percent = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    // A failed script leaves no parsable output and thus an empty array; the message then carries
    // Python's own error text.
    QVERIFY2(percent.size() == 50, python.readAllStandardError().constData());
    UiArtefacts::save(window, QStringLiteral("kevaru-harmonics-numpy"));

    const double maxY = page->chart()->getMaxY();
    QCOMPARE(maxY, 100.0);
    for (int h : {1, 5, 7}) {
        const double p = percent[h - 1].toDouble();
        // Points start at harmonic 1, so harmonic h is at index h - 1.
        QVERIFY2(std::abs(page->points(u_Harmonics::VA_PLOT)[h - 1].y() - p) < 0.2,
                 qPrintable(QStringLiteral("H%1 %2 %").arg(h).arg(p)));
        // The line ends at the value; its square cap of the 8-pixel pen reaches 4 pixels above.
        const int expected = int(360 - p * 360 / maxY) - 4;
        // For the 5th, 19.6 % of 360 pixels is about 70.5, which gives int(289.5) - 4 = 285; one
        // row of tolerance covers rounding.
        QVERIFY2(std::abs(columnTop(h) - expected) <= 1,
                 qPrintable(QStringLiteral("H%1 top %2, numpy %3").arg(h).arg(columnTop(h)).arg(expected)));
    }
    // Checks the reference itself: 1 / sqrt(1 + 0.2² + 0.05²) is 0.979, since the harmonics also
    // count in the total RMS.
    QVERIFY(std::abs(percent[0].toDouble() - 97.9) < 0.2);
}

void tst_u_Harmonics::hideFirstRescales()
{
    drawn(statusOf(samples()));
    QCOMPARE(page->chart()->getMaxY(), 100.0);
    QVERIFY(page->handleKey(Qt::Key_F3));
    QCOMPARE(window->getButtonText(2), QStringLiteral("SHOW FIRST"));
    // The 5th, about 19.6 % of RMS, now fills the chart.
    QCOMPARE(page->chart()->getMaxY(), 20.0);
    QVERIFY(columnTop(5) < 30);
    // No ink at all may remain where the first harmonic stood.
    QCOMPARE(columnTop(1), -1);
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(window->getButtonText(1), QStringLiteral("LINEAR"));
    QCOMPARE(page->chart()->getYScaleMode(), LOG_SCALE);
    // A logarithmic axis cannot start at zero.
    QVERIFY(page->chart()->getMinY() > 0);
    UiArtefacts::save(window, QStringLiteral("kevaru-harmonics-hide-first-log"));
}

void tst_u_Harmonics::everyFourthBroadcastIsDrawn()
{
    const S s = statusOf(samples());
    const int before = page->redraws();
    // One broadcast each 66.7 ms for 2 s.
    qint64 last = 0;
    for (int k = 1; k <= 30; ++k) {
        // Rounding the absolute time rather than each step keeps the error from adding up: the
        // steps are 67, 66, 67 and so on.
        const qint64 now = std::llround(k * 66.7);
        clock->advance(now - last);
        last = now;
        core->status(s);
    }
    // Draws at broadcasts 4, 8 up to 28 make seven; starting with the first would make eight.
    QCOMPARE(page->redraws() - before, 7);
}

void tst_u_Harmonics::holdKeepsThePicture()
{
    drawn(statusOf(samples()));
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(window->getButtonText(4), QStringLiteral("LIVE"));
    const QList<QPointF> held = page->points(u_Harmonics::VA_PLOT);
    for (int i = 0; i < 5; ++i)
        drawn(statusOf(samples(0.5, 0.1)));
    QCOMPARE(page->points(u_Harmonics::VA_PLOT), held);
    // Switching the first harmonic while holding redraws the held data.
    QVERIFY(page->handleKey(Qt::Key_F3));
    // The held 5th is 19.6 % and fits a 20 % axis; the later samples, with a 5th near 44.5 %,
    // would not.
    QCOMPARE(page->chart()->getMaxY(), 20.0);
}

void tst_u_Harmonics::unusableDataStillDrawsAChart_data()
{
    QTest::addColumn<QString>("what");
    // All-zero samples have an RMS of zero, so percentages of RMS have no usable divisor.
    QTest::newRow("no signal") << "zero";
    // With the first harmonic hidden, a pure sine leaves practically nothing to scale the axis by,
    // on a linear or a logarithmic scale.
    QTest::newRow("a sine under HIDE 1ST") << "sine";
    QTest::newRow("a key before any status") << "key";
}

void tst_u_Harmonics::unusableDataStillDrawsAChart()
{
    QFETCH(QString, what);
    if (what == QLatin1String("zero")) {
        drawn(statusOf(QVector<double>(1024, 0.0)));
    } else if (what == QLatin1String("sine")) {
        QVERIFY(page->handleKey(Qt::Key_F3));
        drawn(statusOf(samples(0, 0)));
        QVERIFY(page->handleKey(Qt::Key_F2));
    } else {
        QVERIFY(page->handleKey(Qt::Key_F2));
        QVERIFY(page->handleKey(Qt::Key_F3));
    }
    const QPixmap axes = page->chart()->plotWindow()->pixmap(Qt::ReturnByValue);
    QVERIFY(!axes.isNull());
    QVERIFY(std::isfinite(page->chart()->getMaxY()));
    // An empty range would leave the axis nothing to map onto.
    QVERIFY(page->chart()->getMaxY() > page->chart()->getMinY());
}

void tst_u_Harmonics::onlyServiceChannelsAreOffered()
{
    S s = statusOf(samples());
    s.stationInfo.stationService = Service::service_2_Wire_1Ph().serviceName();
    drawn(s);
    drawn(s);
    // The one-phase service has Va and Ia only.
    QCOMPARE(window->getButtonText(3), QStringLiteral("Ia"));
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(page->config().currColumnPlotItem, u_Harmonics::IA_PLOT);
    QCOMPARE(window->getButtonText(3), QStringLiteral("Va"));
    page->form()->cmbPlotMode->setCurrentIndex(1);
    // Setting the index from code does not emit activated, so the slot is called directly.
    page->on_cmbPlotMode_activated(QStringLiteral("POINTS"));
    // In points mode the channels are bit flags and both are shown together, which leaves F4
    // nothing to switch.
    QCOMPARE(page->config().currPointPlotItems, qint32(u_Harmonics::VA_PLOT | u_Harmonics::IA_PLOT));
    QCOMPARE(window->getButtonText(3), QString());
    QVERIFY(!window->isButtonEnabled(3));
}

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
ORVANE_TEST_MAIN(tst_u_Harmonics)
#include "tst_u_Harmonics.moc"
