/*
 * Checks the table of ANSI waveforms: which names exist, which harmonics belong to them, and how
 * those harmonics are spread into arrays indexed by harmonic order. A waveform comes either from
 * getAnsiWaveform by name or from an accessor such as pFire_i, and its rows are compared with
 * literal values. Two conversions are covered: toMetHarm keeps orders up to 50, toHarmVec orders
 * up to 99. Small helpers turn harmonics into text or into a list of filled indices, so one
 * comparison covers a whole waveform. A name that is not in the table must give an empty waveform.
 */
#include "Common/structs/staticStructs/AnsiWaveforms.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// Harmonics in the notation of the waveform table: "1: 100, 0; 3: 3.8, 180".
QString describe(const QVector<AnsiHarmStruct>& harms)
{
    QStringList texts;
    // arg() prints a double with at most six significant digits and no trailing zeros, so 100.0
    // becomes "100" and 3.8 stays "3.8". Longer values would be rounded, so phaseFiredCurrent
    // compares the ten-digit rows of 90_deg_I as numbers.
    for (const AnsiHarmStruct& harm : harms)
        texts << QString("%1: %2, %3").arg(harm.index).arg(harm.a).arg(harm.b);
    return texts.join("; ");
}

// The indices whose entry is not (0, 0).
template<typename Entries>
QVector<int> filledIndices(const Entries& entries)
{
    QVector<int> indices;
    // The cast lets one loop serve both MetHarmonics and QVector<Complex>, whatever integer type
    // their size() returns.
    for (int i = 0; i < int(entries.size()); ++i) {
        // Complex() is zero, so an entry set to (0, 0) looks the same as one never set. A row must
        // carry a nonzero pair to show up in the result.
        if (entries[i] != Complex())
            indices << i;
    }
    return indices;
}

// Includes last when it is odd: 19 gives the ten values 1, 3, ... 19. A last below 1 gives an
// empty list.
QVector<int> oddsUpTo(int last)
{
    QVector<int> odds;
    for (int i = 1; i <= last; i += 2)
        odds << i;
    return odds;
}
}

// QTest runs the private slots as tests. A slot ending in _data is not a test itself: it runs
// first and fills the rows for the slot with the same name, which is then called once per row.
class tst_AnsiWaveforms : public QObject
{
    Q_OBJECT

private slots:
    void nameLists();
    void harmonics_data();
    void harmonics();
    void phaseFiredCurrent();
    void lookup_data();
    void lookup();
    void toMetHarm_data();
    void toMetHarm();
    void phaseFiredCurrentBeyondTheMetrologyArray();
    void placement();
};

void tst_AnsiWaveforms::nameLists()
{
    // List comparison depends on order too, so moving a row in the table fails here even if no
    // name is lost. The voltage and current lists below keep the relative order of this full list.
    QCOMPARE(AnsiWaveforms::allAnsiWaveformNames,
             QStringList({"Quad_V.ansi", "Quad_I.ansi", "Pulse_V.ansi", "Pulse_I.ansi", "Peaked_V.ansi",
                          "Peaked_I.ansi", "MZCV_V.ansi", "MZCV_I.ansi", "MZCC_V.ansi", "MZCC_I.ansi",
                          "90_deg_V.ansi", "90_deg_I.ansi"}));
    QCOMPARE(AnsiWaveforms::allVoltageAnsiWaveformNames,
             QStringList({"Quad_V.ansi", "Pulse_V.ansi", "Peaked_V.ansi", "MZCV_V.ansi", "MZCC_V.ansi",
                          "90_deg_V.ansi"}));
    QCOMPARE(AnsiWaveforms::allCurrentAnsiWaveformNames,
             QStringList({"Quad_I.ansi", "Pulse_I.ansi", "Peaked_I.ansi", "MZCV_I.ansi", "MZCC_I.ansi",
                          "90_deg_I.ansi"}));
    QCOMPARE(AnsiWaveforms::allAnsiWaveforms.size(), 12);
    // The names were compared as text above; these loops tie the objects in each list to their
    // voltage flag.
    for (const AnsiWaveforms& waveform : AnsiWaveforms::allVoltageAnsiWaveforms)
        QVERIFY(waveform.forVoltage());
    for (const AnsiWaveforms& waveform : AnsiWaveforms::allCurrentAnsiWaveforms)
        QVERIFY(!waveform.forVoltage());
    // Compares addresses, not contents: the accessor must hand out a reference to the same object
    // on every call.
    QCOMPARE(&AnsiWaveforms::mzcc_i(), &AnsiWaveforms::mzcc_i());
}

// Each row: waveform, its kind and harmonics as the table gives them.
void tst_AnsiWaveforms::harmonics_data()
{
    // Column names and types must match the QFETCH calls in harmonics(), since the lookup happens
    // by name at run time.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forVoltage");
    QTest::addColumn<QString>("harmonics");

    // clang-format off
    QTest::newRow("Quad_V")   << "Quad_V.ansi"   << true  << "1: 100, 0; 3: 3.8, 180; 5: 2.4, 180; 7: 1.7, 180; 11: 1.1, 180; 13: 0.8, 180";
    QTest::newRow("Quad_I")   << "Quad_I.ansi"   << false << "1: 100, 0; 3: 30, 0; 5: 18, 0; 7: 14, 0; 11: 9, 0; 13: 5, 0";
    QTest::newRow("Pulse_V")  << "Pulse_V.ansi"  << true  << "1: 100, 0; 3: 3.8, 0; 5: 2.4, 0; 7: 1.7, 0; 9: 1.5, 0; 11: 1.1, 0; 13: 0.8, 0; 15: 0.6, 0; 17: 0.4, 0; 19: 0.3, 0";
    QTest::newRow("Pulse_I")  << "Pulse_I.ansi"  << false << "1: 100, 0; 3: 80, 180; 5: 60, 0; 7: 40, 180; 9: 22, 0; 11: 12, 180; 13: 5, 0; 15: 2, 180; 17: 1, 0; 19: 0.5, 180";
    QTest::newRow("Peaked_V") << "Peaked_V.ansi" << true  << "1: 100, 0; 3: 3.8, 0; 5: 2.4, 180; 7: 1.7, 0; 11: 1.1, 0; 13: 0.8, 180";
    QTest::newRow("Peaked_I") << "Peaked_I.ansi" << false << "1: 100, 0; 3: 30, 180; 5: 18, 0; 7: 14, 180; 11: 9, 180; 13: 5, 0";
    QTest::newRow("MZCV_V")   << "MZCV_V.ansi"   << true  << "1: 100, 0; 5: 20, 155; 7: 25, 155";
    QTest::newRow("MZCV_I")   << "MZCV_I.ansi"   << false << "1: 100, 0";
    QTest::newRow("MZCC_V")   << "MZCC_V.ansi"   << true  << "1: 100, 0";
    // The one row here with even orders, 2 and 4, and with phases other than 0 and 180 on nearly
    // every harmonic.
    QTest::newRow("MZCC_I")   << "MZCC_I.ansi"   << false << "1: 100, 0; 2: 5, 90; 3: 18, 200; 4: 10, 110; 5: 66, 130; 7: 50, 50";
    QTest::newRow("90_deg_V") << "90_deg_V.ansi" << true  << "1: 100, 0";
    // clang-format on
}

void tst_AnsiWaveforms::harmonics()
{
    QFETCH(QString, name);
    QFETCH(bool, forVoltage);
    QFETCH(QString, harmonics);

    const AnsiWaveforms waveform = AnsiWaveforms::getAnsiWaveform(name);
    QCOMPARE(waveform.name(), name);
    QCOMPARE(waveform.forVoltage(), forVoltage);
    // The joined text covers count, order and values at once: a missing, extra or swapped harmonic
    // changes the string.
    QCOMPARE(describe(waveform.harms()), harmonics);
}

void tst_AnsiWaveforms::phaseFiredCurrent()
{
    const QVector<AnsiHarmStruct> harms = AnsiWaveforms::pFire_i().harms();
    QCOMPARE(AnsiWaveforms::pFire_i().name(), QString("90_deg_I.ansi"));
    QVERIFY(!AnsiWaveforms::pFire_i().forVoltage());
    QCOMPARE(harms.size(), 50);
    // Row i holds order 2i + 1, so row 0 is the fundamental and row 49 is order 99.
    for (int i = 0; i < harms.size(); ++i)
        QCOMPARE(harms.at(i).index, 2 * i + 1);

    // Orders 1 and 3 have amplitudes of their own and do not follow the pair pattern checked
    // below.
    QCOMPARE(harms.at(0).a, 2.095594139);
    QCOMPARE(harms.at(0).b, 32.48163659);
    QCOMPARE(harms.at(1).a, 1.125395395);
    QCOMPARE(harms.at(1).b, -90.0);

    // From 5 on: pairs 4k+1, 4k+3 of equal amplitude at +90 and -90 degrees.
    const QVector<double> pairAmplitudes = {
        0.375131798, 0.225079079, 0.160770771, 0.125043933, 0.102308672, 0.086568877, 0.07502636,  0.066199729,
        0.059231337, 0.053590257, 0.048930235, 0.045015816, 0.041681311, 0.038806738, 0.036303077, 0.034102891,
        0.032154154, 0.030416092, 0.028856292, 0.027448668, 0.026171986, 0.025008787, 0.023944583, 0.022967253,
    };
    // Pair k sits in rows 2k and 2k + 1. For k = 1 these are rows 2 and 3 with orders 5 and 7; for
    // k = 24 they are rows 48 and 49 with orders 97 and 99. With the two rows above, that covers
    // all 50.
    for (int k = 1; k <= 24; ++k) {
        const AnsiHarmStruct& first = harms.at(2 * k);
        const AnsiHarmStruct& second = harms.at(2 * k + 1);
        QCOMPARE(first.index, 4 * k + 1);
        QCOMPARE(first.a, pairAmplitudes.at(k - 1));
        QCOMPARE(first.b, 90.0);
        QCOMPARE(second.a, pairAmplitudes.at(k - 1));
        QCOMPARE(second.b, -90.0);
    }
}

// Each row: name looked up, whether it is found.
void tst_AnsiWaveforms::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");

    QTest::newRow("exact")              << "Quad_V.ansi"   << true;
    QTest::newRow("digits first")       << "90_deg_I.ansi" << true;
    // The match is exact: a change of case, a missing extension or a trailing blank each make the
    // name unknown.
    QTest::newRow("lower case")         << "quad_v.ansi"   << false;
    QTest::newRow("without extension")  << "Quad_V"        << false;
    QTest::newRow("trailing blank")     << "Quad_V.ansi "  << false;
    QTest::newRow("empty")              << ""              << false;
}

void tst_AnsiWaveforms::lookup()
{
    QFETCH(QString, name);
    QFETCH(bool, found);

    const AnsiWaveforms waveform = AnsiWaveforms::getAnsiWaveform(name);
    if (found) {
        QCOMPARE(waveform.name(), name);
        QVERIFY(!waveform.harms().isEmpty());
        return;
    }
    // A failed lookup is recognised by these defaults: no name, not for voltage, no harmonics.
    // Both conversions must still work on such a waveform.
    QCOMPARE(waveform.name(), QString());
    QVERIFY(!waveform.forVoltage());
    QVERIFY(waveform.harms().isEmpty());
    QCOMPARE(waveform.toMetHarm(), MetHarmonics());
    // Holds for an empty vector as well as for one filled with zeros; the length is not checked
    // here.
    QCOMPARE(filledIndices(waveform.toHarmVec()), QVector<int>());
}

// Each row: waveform, the entries of its metrology harmonics that are set.
void tst_AnsiWaveforms::toMetHarm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVector<int>>("filled");

    // The index is the harmonic order, not the row number: the sixth row has order 7, so it lands
    // at 7 and entry 6 stays zero.
    QTest::newRow("MZCC_I skips 6")       << "MZCC_I.ansi"   << QVector<int>{1, 2, 3, 4, 5, 7};
    QTest::newRow("MZCV_I fundamental")   << "MZCV_I.ansi"   << QVector<int>{1};
    QTest::newRow("Pulse_V odd to 19")    << "Pulse_V.ansi"  << oddsUpTo(19);
    // Only 25 of the 50 rows fit. Orders 51 to 99 are dropped without an error.
    QTest::newRow("90_deg_I odd to 49")   << "90_deg_I.ansi" << oddsUpTo(49);
}

void tst_AnsiWaveforms::toMetHarm()
{
    QFETCH(QString, name);
    QFETCH(QVector<int>, filled);

    const AnsiWaveforms waveform = AnsiWaveforms::getAnsiWaveform(name);
    const MetHarmonics harmonics = waveform.toMetHarm();
    QCOMPARE(filledIndices(harmonics), filled);
    // Amplitude and phase as tabled, not turned into real and imaginary parts.
    for (const AnsiHarmStruct& harm : waveform.harms()) {
        // 90_deg_I has orders up to 99, and reading those from the metrology array would run past
        // its last order, 50.
        if (harm.index <= 50)
            QCOMPARE(harmonics[harm.index], Complex(harm.a, harm.b));
    }
}

void tst_AnsiWaveforms::phaseFiredCurrentBeyondTheMetrologyArray()
{
    const QVector<Complex> harmonics = AnsiWaveforms::pFire_i().toHarmVec();
    // Orders 0 to 99 make 100 entries, so the highest order of this waveform is the last valid
    // index.
    QCOMPARE(harmonics.size(), 100);
    QCOMPARE(filledIndices(harmonics), oddsUpTo(99));
    QCOMPARE(harmonics.at(99), Complex(0.022967253, -90));
    // The fundamental is the first row of the table but sits at index 1, because entry 0 belongs
    // to order 0.
    QCOMPARE(AnsiWaveforms::mzcv_i().toHarmVec().at(1), Complex(100, 0));
    QCOMPARE(filledIndices(AnsiWaveforms::mzcv_i().toHarmVec()), QVector<int>{1});
}

// Orders outside the array are left out and a repeated order keeps its last row.
void tst_AnsiWaveforms::placement()
{
    // The rows probe both ends of both arrays: -1 and 100 fit neither, 0 and 50 fit both, 51 and
    // 99 fit only the vector. Order 7 comes twice, with different values, to show which row
    // survives.
    const AnsiWaveforms custom("custom", true,
                               {{-1, 9, 9}, {0, 1, 2}, {50, 3, 4}, {51, 5, 6}, {7, 10, 0}, {7, 20, 30}, {99, 7, 8},
                                {100, 9, 9}});
    const MetHarmonics harmonics = custom.toMetHarm();
    QCOMPARE(filledIndices(harmonics), QVector<int>({0, 7, 50}));
    QCOMPARE(harmonics[0], Complex(1, 2));
    // Were the first row kept, this would be (10, 0); were the two added, (30, 30).
    QCOMPARE(harmonics[7], Complex(20, 30));
    QCOMPARE(harmonics[50], Complex(3, 4));

    const QVector<Complex> vector = custom.toHarmVec();
    QCOMPARE(filledIndices(vector), QVector<int>({0, 7, 50, 51, 99}));
    QCOMPARE(vector.at(51), Complex(5, 6));
    QCOMPARE(vector.at(99), Complex(7, 8));
}

ORVANE_TEST_GUILESS_MAIN(tst_AnsiWaveforms)
#include "tst_AnsiWaveforms.moc"
