#include "helpers/TestRegistry.h"
#include "Linux/workers/WfgFifoWriter.h"

#include <QTest>

#include <vector>

namespace {
// A ring of two cycles keeps the rows short; the programs' rings hold eight.
constexpr qint32 ringWords = 2 * WfgFifoWriter::wordsPerCycle;

// One tick: the read index moves on by `words`, then the writer acts.
struct Step
{
    enum Action { Refill, NoWrite, Amplitude, Brownout };
    qint32 words;
    Action action;
    int set;
};

// The writer's rule written out word by word, to judge it: frame i of a tick
// goes to FIFO index (last + 6i + chan) mod size with the channel's point at
// (frames written + i) mod its length.
struct ReferenceRing
{
    std::vector<quint32> words = std::vector<quint32>(size_t(ringWords));
    qint32 last = 0;
    qint64 local = 0;

    static qint64 mod(qint64 value, qint64 modulus) { return ((value % modulus) + modulus) % modulus; }

    void tick(qint32 current, const Step& step, const WfgWaveformSet& set)
    {
        const qint32 frames = qint32(mod(current - last, ringWords)) / 6;
        if (step.action != Step::NoWrite) {
            for (int chan = 0; chan < 6; ++chan) {
                const QVector<quint32>& data = set.dacDataBuffer[size_t(chan)];
                for (qint32 i = 0; i < frames && !data.isEmpty(); ++i)
                    words[size_t(mod(last + 6 * i + chan, ringWords))] = data.at(int(mod(local + i, data.size())));
            }
        }
        if (step.action == Step::Brownout) {
            for (qint32 i = 0; i < frames; ++i)
                if (mod(local + i, 1024) < 256)
                    for (int chan = 0; chan < 6; ++chan)
                        words[size_t(mod(last + 6 * i + chan, ringWords))] = 0x17FFE;
        }
        if (step.action == Step::Amplitude)
            for (int chan = 0; chan < 6; ++chan)
                words[size_t(mod(last + chan, ringWords))] = set.dacAmplitudes[size_t(chan)];
        local += frames;
        last = current;
    }
};

QVector<quint32> points(int length, quint32 first)
{
    QVector<quint32> data(length);
    for (int i = 0; i < length; ++i)
        data[i] = first + quint32(i);
    return data;
}

// 0: six channels of one cycle; 1: IA alone; 2: a point list of 700 frames
// on VA, which does not fit the ring a whole number of times; 3: IA again,
// another waveform.
std::vector<WfgWaveformSet> sets()
{
    std::vector<WfgWaveformSet> all(4);
    for (int chan = 0; chan < 6; ++chan) {
        all[0].dacDataBuffer[size_t(chan)] = points(512, 0x10000u + 1000u * quint32(chan));
        all[0].dacAmplitudes[size_t(chan)] = 0x20000u | quint32(chan);
    }
    all[1].dacDataBuffer[3] = points(512, 0x18000u);
    all[2].dacDataBuffer[0] = points(700, 0x14000u);
    all[3].dacDataBuffer[3] = points(256, 0x1C000u);
    return all;
}

// Ticks of 384 frames (15 ms at 60 Hz) for `rings` rings of the given set.
std::vector<Step> refills(int set, double rings, qint32 words = 384 * 6)
{
    return std::vector<Step>(size_t(rings * ringWords / words + 1), Step{words, Step::Refill, set});
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}

Q_DECLARE_METATYPE(std::vector<Step>)

class tst_WfgFifoWriter : public QObject
{
    Q_OBJECT

private slots:
    void ringAsTheRuleWritesIt_data();
    void ringAsTheRuleWritesIt();
};

void tst_WfgFifoWriter::ringAsTheRuleWritesIt_data()
{
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("quietAtEnd"); // the last tick stored nothing

    QTest::newRow("one waveform, three rings") << refills(0, 3) << true;
    QTest::newRow("less than a ring stores on") << refills(0, 0.9) << false;
    QTest::newRow("a point list that does not fit the ring") << refills(2, 3) << false;
    QTest::newRow("one channel") << refills(1, 3) << true;
    QTest::newRow("ticks of one frame") << refills(3, 2.2, 6) << true;
    QTest::newRow("another waveform after a held ring") << refills(0, 2) + refills(1, 0.5) << false;
    QTest::newRow("two waveforms each held") << refills(0, 2) + refills(3, 2.5) << true;
    QTest::newRow("an amplitude frame, then a ring")
        << refills(0, 2) + std::vector<Step>{{2304, Step::Amplitude, 1}} + refills(1, 2.5) << true;
    QTest::newRow("an amplitude frame, refilled again within the ring")
        << refills(1, 2) + std::vector<Step>{{2304, Step::Amplitude, 1}} + refills(1, 0.9) << false;
    QTest::newRow("a tick without a write")
        << refills(0, 2) + std::vector<Step>{{2304, Step::NoWrite, 0}} + refills(0, 0.9) << false;
    QTest::newRow("a brownout, then a ring")
        << refills(0, 2) + std::vector<Step>{{2304, Step::Brownout, 0}} + refills(0, 2.5) << true;
    QTest::newRow("an index between frames")
        << refills(0, 2) + std::vector<Step>{{2305, Step::Refill, 0}} + refills(0, 0.9) << false;
    QTest::newRow("between frames, then whole frames for a ring")
        << refills(0, 1) + std::vector<Step>{{2305, Step::Refill, 0}} + refills(0, 2.5) << true;
}

// Whatever the writer leaves out, the ring holds what the rule puts there
// after every tick.
void tst_WfgFifoWriter::ringAsTheRuleWritesIt()
{
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, quietAtEnd);
    const std::vector<WfgWaveformSet> waveforms = sets();
    std::vector<quint32> fifo(size_t(ringWords), 0);
    ReferenceRing reference;
    WfgFifoWriter writer;
    qint32 index = 0;
    qint64 storedBefore = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        const WfgWaveformSet& set = waveforms[size_t(step.set)];
        storedBefore = writer.wordsStored();
        index = (index + step.words) % ringWords;
        writer.begin(fifo.data(), ringWords, index);
        switch (step.action) {
        case Step::Refill:
            writer.refill(set);
            break;
        case Step::NoWrite:
            break;
        case Step::Amplitude:
            writer.refill(set);
            writer.writeAmplitudeFrame(writer.lastIndex(), set);
            break;
        case Step::Brownout:
            writer.refillBrownout(set, 1024, 256, 0x17FFE);
            break;
        }
        writer.end();
        reference.tick(index, step, set);
        QVERIFY2(fifo == reference.words, qPrintable(QStringLiteral("tick %1").arg(n)));
    }
    QCOMPARE(writer.wordsStored() == storedBefore, quietAtEnd);
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgFifoWriter)
#include "tst_WfgFifoWriter.moc"
