#include "Common/ui/utils/u_WaveformView.h"
#include "helpers/TestRegistry.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

namespace {
constexpr int kSamplesPerCycle = 8;
constexpr int kMaxCycles = 2;
constexpr int kStored = kSamplesPerCycle * kMaxCycles;
constexpr int kChannels = 4;
constexpr int kScales = 3;
// Channels 0 and 1 share scale 0; channel 2 has scale 1 and channel 3 scale 2.
constexpr int scaleOf[kChannels] = {0, 0, 1, 2};
const char* const units[kScales] = {"V", "A", "W"};

// A view of four channels on three scales, its record and form built here
// as a program's display builds its own.
class FourChannelView : public u_WaveformView
{
public:
    explicit FourChannelView(bool drawsUnscaled = false) : u_WaveformView(kSamplesPerCycle, kMaxCycles)
    {
        Parts parts;
        parts.scrollArea = new QScrollArea(this);
        parts.scrollArea->setFrameShape(QFrame::NoFrame);
        parts.contents = new QWidget;
        parts.contentsLayout = new QVBoxLayout(parts.contents);
        parts.contentsLayout->setContentsMargins(0, 0, 0, 0);
        parts.scrollArea->setWidget(parts.contents);
        parts.ticks = new QLabel(this);
        parts.ticks->resize(300, 20);
        QVector<Scale> scales;
        for (int k = 0; k < kScales; ++k) {
            Scale scale;
            scale.fullScale = &full[size_t(k)];
            scale.roundUp = [](double peak) { return std::ceil(peak); };
            scale.positive = new QLabel(this);
            scale.negative = new QLabel(this);
            scale.positive->resize(70, 16);
            scale.negative->resize(70, 16);
            scale.side = k == 1 ? RightSide : LeftSide;
            scale.unit = QLatin1String(units[k]);
            scale.decimals = k;
            scales << scale;
        }
        QVector<Channel> channels;
        for (int c = 0; c < kChannels; ++c) {
            Channel channel;
            channel.samples = samples[size_t(c)].data();
            channel.enabled = &enabled[size_t(c)];
            channel.scale = scaleOf[c];
            channel.legend = new QLabel(QString::number(c), this);
            channels << channel;
        }
        bind(parts, &cycles, scales, channels);
        setDrawsUnscaledChannels(drawsUnscaled);
        for (int c = 0; c < kChannels; ++c)
            setChannelColor(c, QColor::fromHsv(45 + 90 * c, 255, 255));
        scalePositive = {scales[0].positive, scales[1].positive, scales[2].positive};
        scaleNegative = {scales[0].negative, scales[1].negative, scales[2].negative};
    }

    std::array<std::array<double, kStored>, kChannels> samples{};
    std::array<bool, kChannels> enabled{};
    std::array<double, kScales> full{};
    qint32 cycles = 1;
    std::array<QLabel*, kScales> scalePositive{};
    std::array<QLabel*, kScales> scaleNegative{};
};

// Rows of the drawing area holding a channel's colour in a column.
QVector<int> colouredRows(const QImage& image, int x, const QColor& colour)
{
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (qAbs(pixel.hue() - colour.hue()) < 10 && pixel.saturation() > 128)
            rows << y;
    }
    return rows;
}
}

using Peaks = QVector<double>;
using Flags = QVector<bool>;

class tst_u_WaveformView : public QObject
{
    Q_OBJECT

private slots:
    void scales_data();
    void scales();
    void nonFiniteSamples();
    void cyclesCapped_data();
    void cyclesCapped();
    void channelVisibility();
    void curvesOnTheirScales_data();
    void curvesOnTheirScales();
    void labelsOnTheirSides();
};

void tst_u_WaveformView::scales_data()
{
    QTest::addColumn<Peaks>("peaks"); // signed peak of each channel
    QTest::addColumn<Flags>("enabled");
    QTest::addColumn<Peaks>("full"); // each scale
    QTest::addColumn<QStringList>("positive");
    QTest::addColumn<QStringList>("negative");
    QTest::newRow("shared scale takes the larger peak")
        << Peaks{2.5, -6.2, 0.4, 9} << Flags{true, true, true, true} << Peaks{7, 1, 9}
        << QStringList{" 7V", " 1.0A", " 9.00W"} << QStringList{"-7V", "-1.0A", "-9.00W"};
    QTest::newRow("a disabled channel does not count")
        << Peaks{2.5, -6.2, 0.4, 9} << Flags{true, false, true, false} << Peaks{3, 1, 0}
        << QStringList{" 3V", " 1.0A", "0W"} << QStringList{"-3V", "-1.0A", "0W"};
    QTest::newRow("all zero: no scale") << Peaks{0, 0, 0, 0} << Flags{true, true, true, true} << Peaks{0, 0, 0}
                                        << QStringList{"0V", "0A", "0W"} << QStringList{"0V", "0A", "0W"};
    QTest::newRow("nothing enabled") << Peaks{1, 2, 3, 4} << Flags{false, false, false, false} << Peaks{0, 0, 0}
                                     << QStringList{"0V", "0A", "0W"} << QStringList{"0V", "0A", "0W"};
}

void tst_u_WaveformView::scales()
{
    QFETCH(Peaks, peaks);
    QFETCH(Flags, enabled);
    QFETCH(Peaks, full);
    QFETCH(QStringList, positive);
    QFETCH(QStringList, negative);
    FourChannelView view;
    for (int c = 0; c < kChannels; ++c) {
        // The peak falls in the second cycle, beyond the one shown: every kStored sample counts.
        view.samples[size_t(c)][kStored - 3] = peaks.at(c);
        view.enabled[size_t(c)] = enabled.at(c);
    }
    view.prepare();
    for (int k = 0; k < kScales; ++k) {
        QCOMPARE(view.fullScaleOf(k), full.at(k));
        QCOMPARE(view.full[size_t(k)], full.at(k));
        QCOMPARE(view.scalePositive[size_t(k)]->text(), positive.at(k));
        QCOMPARE(view.scaleNegative[size_t(k)]->text(), negative.at(k));
    }
    QCOMPARE(view.fullScaleOf(kScales), 0.0);
}

void tst_u_WaveformView::nonFiniteSamples()
{
    FourChannelView view;
    view.samples[0] = {1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()};
    view.samples[1][0] = std::numeric_limits<double>::quiet_NaN();
    view.enabled = {true, false, false, false};
    view.prepare();
    QCOMPARE(view.samples[0][1], 0.0);
    QCOMPARE(view.samples[0][2], 0.0);
    QCOMPARE(view.samples[0][3], 0.0);
    QCOMPARE(view.fullScaleOf(0), 1.0);
    // A disabled channel is left as it came.
    QVERIFY(std::isnan(view.samples[1][0]));
}

void tst_u_WaveformView::cyclesCapped_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("above the record") << 5 << kMaxCycles;
    QTest::newRow("at the record") << kMaxCycles << kMaxCycles;
    QTest::newRow("one") << 1 << 1;
    // A program that needs at least one cycle bounds it itself.
    QTest::newRow("none stays none") << 0 << 0;
}

void tst_u_WaveformView::cyclesCapped()
{
    QFETCH(int, given);
    QFETCH(int, kept);
    FourChannelView view;
    view.cycles = given;
    view.prepare();
    QCOMPARE(view.cycles, kept);
    view.resize(500, 200);
    view.grab(); // draws without reading past the record
}

void tst_u_WaveformView::channelVisibility()
{
    FourChannelView view;
    view.samples[0][0] = 2;
    view.samples[1][0] = 40;
    view.enabled = {true, true, false, false};
    view.prepare();
    QCOMPARE(view.fullScaleOf(0), 40.0);
    QVERIFY(view.setChannelVisible(1, false));
    QCOMPARE(view.enabled, (std::array<bool, kChannels>{true, false, false, false}));
    QCOMPARE(view.fullScaleOf(0), 2.0);
    QCOMPARE(view.samples[1][0], 40.0);
    QVERIFY(view.setChannelVisible(1, true));
    QCOMPARE(view.fullScaleOf(0), 40.0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid channel index:  4")));
    QVERIFY(!view.setChannelVisible(kChannels, true));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid channel index:  -1")));
    QVERIFY(!view.setChannelVisible(-1, true));
    QCOMPARE(view.enabled, (std::array<bool, kChannels>{true, true, false, false}));
}

void tst_u_WaveformView::curvesOnTheirScales_data()
{
    QTest::addColumn<bool>("drawsUnscaled");
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("height"); // above the axis, in half heights; -1 for not drawn
    QTest::newRow("full scale reaches the top") << false << 2 << 3.0 << 1.0;
    QTest::newRow("own scale, not the neighbour's") << false << 3 << 0.5 << 0.5;
    QTest::newRow("shared scale, the smaller curve") << false << 0 << 1.0 << 0.25;
    QTest::newRow("no scale: left out") << false << 2 << 0.0 << -1.0;
    QTest::newRow("no scale: on the axis") << true << 2 << 0.0 << 0.0;
}

// Channel 1 holds 4 on the shared scale 0, channel 3 0.4 on scale 2; the
// channel under test holds a constant value.
void tst_u_WaveformView::curvesOnTheirScales()
{
    QFETCH(bool, drawsUnscaled);
    QFETCH(int, channel);
    QFETCH(double, value);
    QFETCH(double, height);
    FourChannelView view(drawsUnscaled);
    view.samples[1].fill(4);
    view.samples[3].fill(0.4);
    view.samples[size_t(channel)].fill(value);
    view.enabled = {channel == 0, true, channel == 2, true};
    view.prepare();
    view.resize(600, 260);
    view.grab();
    const QImage image = view.drawingArea()->grab().toImage();
    const int half = image.height() / 2;
    const QVector<int> rows = colouredRows(image, image.width() / 3, view.channelColor(channel));
    if (height < 0) {
        QVERIFY(rows.isEmpty());
        return;
    }
    QVERIFY(!rows.isEmpty());
    const double centre = (rows.first() + rows.last()) / 2.0;
    QVERIFY2(qAbs(centre - (half - height * half)) <= 1.5, qPrintable(QString::number(centre)));
}

void tst_u_WaveformView::labelsOnTheirSides()
{
    FourChannelView view;
    view.enabled = {true, true, true, true};
    view.resize(600, 260);
    view.grab();
    const int w = view.width();
    QCOMPARE(view.scalePositive[0]->pos(), QPoint(5, 1));
    QCOMPARE(view.scalePositive[1]->pos(), QPoint(w - 180, 1));
    const int bottom = view.height() - 20 - 10 - 8;
    QCOMPARE(view.scaleNegative[1]->pos(), QPoint(w - 180, bottom));
    QCOMPARE(view.scaleNegative[2]->pos(), QPoint(5, bottom));
    // The plot in the scroll area, the strip 20 pixels wider on each side.
    QCOMPARE(view.drawingArea()->size(), QSize(w - 262, view.height() - 20 - 22));
    const auto legends = view.findChildren<QLabel*>();
    for (QLabel* label : legends) {
        bool number = false;
        const int c = label->text().toInt(&number);
        if (number)
            QCOMPARE(label->geometry().topLeft(), QPoint(w - 55, 10 + 20 * c));
    }
}

ORVANE_TEST_MAIN(tst_u_WaveformView)
#include "tst_u_WaveformView.moc"
