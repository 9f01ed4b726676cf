/*
 * Checks a waveform record that holds harmonics, samples or the name of a standard waveform,
 * depending on its type. The harmonic tests come first, because rows and JSON carry harmonics as a
 * text list of [order, value, value] entries. Later tests send whole records through both forms,
 * then cover enumeration names, validation and the short form that carries just a name. Standard
 * waveforms are a special case: their harmonics are looked up by name and any stored data is
 * ignored. The helpers at the top build harmonics and named records, and announce the warnings
 * that a failing parse has to print.
 */
#include "Common/structs/db/SynthWaveform.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include "DbRecordChecks.h"

#include <QTest>

#include <cmath>

namespace {
using W = SynthWaveform;

// Orders that are not listed keep the values of a default MetHarmonics, so a test names just the
// entries it cares about.
MetHarmonics harmonics(const QVector<std::pair<int, Complex>>& entries)
{
    MetHarmonics harm;
    for (const auto& entry : entries)
        harm[entry.first] = entry.second;
    return harm;
}

// Fills in a key and a name so that a non-sinusoidal record gets past those two checks. Tests that
// need one of them missing clear it afterwards.
W named(W::WaveformType type, W::ChannelType channel = W::ChannelTypeUnknown)
{
    W waveform;
    waveform.recordKey = 9;
    waveform.waveformName = QStringLiteral("Mine");
    waveform.waveformDataType = type;
    waveform.waveformChannelType = channel;
    return waveform;
}

// Must be called before the code that warns, once per expected message. Qt Test fails the test if
// the announced message never arrives, so this checks that the warning is printed as well as
// hiding it.
void expectWarning(const char* pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromLatin1(pattern)));
}
}

class tst_SynthWaveform : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void harmonicTextReading_data();
    void harmonicTextReading();
    void harmonicTextRoundTrip_data();
    void harmonicTextRoundTrip();
    void harmonicTextFailures();
    void formsRoundTrip_data();
    void formsRoundTrip();
    void sinusoidalReadsAsDefault();
    void ansiFromName();
    void enumerationNames_data();
    void enumerationNames();
    void isValid_data();
    void isValid();
    void nameOnlyInOtherRows();
};

void tst_SynthWaveform::defaults()
{
    const W waveform;
    const QJsonObject json = waveform.toJsonObj();
    QCOMPARE(json.value("waveformDataType").toString(), QStringLiteral("Sinusoidal"));
    QCOMPARE(json.value("waveformChannelType").toString(), QStringLiteral("ChannelTypeUnknown"));
    QCOMPARE(json.value("waveformData").toString(), QString());
    QCOMPARE(waveform.toKeyValues().value("waveformData"), QString());
    // The key check is on and the key is empty, yet the default sine is valid: this type needs no
    // record of its own.
    QCOMPARE(waveform.isValid(true).errorCode, qint32(ERR_NONE));
    QCOMPARE(W::harmTypes, (QVector<W::WaveformType>{W::Ansi, W::Harmonic, W::Fourier}));
}

void tst_SynthWaveform::harmonicTextReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MetHarmonics>("harm");
    QTest::newRow("empty list") << "[]" << MetHarmonics();
    QTest::newRow("fundamental") << "[[1,100,0]]" << harmonics({{1, {100, 0}}});
    QTest::newRow("below one percent") << "[[1,100,0],[3,0.5,0]]" << harmonics({{1, {100, 0}}, {3, {0.5, 0}}});
    QTest::newRow("negative amplitude") << "[[1,100,0],[3,-2,10]]" << harmonics({{1, {100, 0}}, {3, {-2, 10}}});
    // Angles are stored as written, with no wrapping into a single turn; -359.999 stays negative.
    QTest::newRow("phase 359.999") << "[[1,1,359.999],[2,1,-359.999]]"
                                   << harmonics({{1, {1, 359.999}}, {2, {1, -359.999}}});
    // Orders 0 and 50 are the two ends of the accepted range.
    QTest::newRow("order 0 and 50") << "[[0,1.5,0],[50,1,2]]" << harmonics({{0, {1.5, 0}}, {50, {1, 2}}});
    // An object is well-formed JSON but no list, so no harmonic is set.
    QTest::newRow("object holds no entries") << R"({"a":1})" << MetHarmonics();
}

void tst_SynthWaveform::harmonicTextReading()
{
    QFETCH(QString, text);
    QFETCH(MetHarmonics, harm);
    MetHarmonics read;
    W::setStrToMetHarm(text, read);
    QCOMPARE(read, harm);
}

void tst_SynthWaveform::harmonicTextRoundTrip_data()
{
    QTest::addColumn<MetHarmonics>("harm");
    QTest::addColumn<QString>("text");
    // Orders whose two values are both zero are left out of the text.
    QTest::newRow("all zero") << MetHarmonics() << "[]";
    QTest::newRow("standard quad")
        << harmonics({{1, {100, 0}}, {3, {3.8, 180}}, {5, {2.4, 180}}}) << "[[1,100,0],[3,3.8,180],[5,2.4,180]]";
    QTest::newRow("small orders") << harmonics({{1, {100, 0}}, {7, {0.25, -90}}}) << "[[1,100,0],[7,0.25,-90]]";
    // Enough digits are written to restore the same double; a rounded 0.3 would not compare equal.
    QTest::newRow("full precision") << harmonics({{2, {0.1 + 0.2, 1.0 / 3}}})
                                    << "[[2,0.30000000000000004,0.3333333333333333]]";
    // The first value is 0 but the entry is still written, because one non-zero value is enough to
    // keep it.
    QTest::newRow("Fourier zero cosine") << harmonics({{1, {0, 100}}, {2, {-12.5, 400}}})
                                         << "[[1,0,100],[2,-12.5,400]]";
    QTest::newRow("direct component") << harmonics({{0, {5, 0}}}) << "[[0,5,0]]";
    QTest::newRow("exponent form") << harmonics({{4, {1e-07, 2e+21}}}) << "[[4,1e-07,2e+21]]";
}

// Whatever the harmonics hold, the text reads back to exactly the same.
void tst_SynthWaveform::harmonicTextRoundTrip()
{
    QFETCH(MetHarmonics, harm);
    QFETCH(QString, text);
    QCOMPARE(W::metHarmToStr(harm), text);
    // Order 9 is filled beforehand and set equal again before the comparison. No row uses that
    // order, so the test makes no claim about whether an old entry survives a successful read.
    MetHarmonics read = harmonics({{9, {1, 1}}});
    W::setStrToMetHarm(text, read);
    read[9] = harm[9];
    QCOMPARE(read, harm);

    // Fourier is one of the types that store harmonics, so the same values also have to survive
    // inside a full row and JSON object.
    W waveform = named(W::Fourier);
    waveform.harm = harm;
    QVERIFY(W(waveform.toKeyValues()) == waveform);
    QVERIFY(W(waveform.toJsonVal()) == waveform);
}

void tst_SynthWaveform::harmonicTextFailures()
{
    const MetHarmonics before = harmonics({{2, {7, 7}}});
    MetHarmonics harm = before;

    expectWarning("Failed to parse Str to MetHarmonics: ");
    // Text that cannot be parsed at all leaves the caller's harmonics exactly as they were.
    W::setStrToMetHarm(QString(), harm);
    QCOMPARE(harm, before);

    // A misshapen entry keeps what was read before it.
    for (const char* text : {"[[1,100,0],[3,5]]", "[[1,100,0],[3,5,10,20]]", R"([[1,100,0],[3,5,"x"]])"}) {
        harm = before;
        // The number in the warning is the entry's position in the list, counted from 0, not its
        // order: the broken entry here is order 3 at position 1. The brackets are escaped because
        // the pattern is a regular expression.
        expectWarning("Harm\\[ 1 \\] malformed!$");
        W::setStrToMetHarm(QString::fromLatin1(text), harm);
        // Order 1 was read before the bad entry and stays, as does order 2 from before the call. A
        // failed read can thus leave a mix of new and old harmonics.
        QCOMPARE(harm, harmonics({{1, {100, 0}}, {2, {7, 7}}}));
    }

    // An order out of range or given twice clears everything.
    for (const char* text : {"[[51,100,0]]", "[[-1,100,0]]", "[[2.5,100,0]]"}) {
        // Resets the harmonics on each pass, since the preceding text has cleared them. The order
        // 2.5 shows that a fraction is refused like a number out of range, not cut to 2.
        harm = before;
        expectWarning("Harm\\[ 0 \\] index is not between 0 to 50$");
        W::setStrToMetHarm(QString::fromLatin1(text), harm);
        QCOMPARE(harm, MetHarmonics());
    }
    harm = before;
    expectWarning("Harm\\[ 1 \\] index is a duplicate$");
    W::setStrToMetHarm(QStringLiteral("[[1,100,0],[1,50,0]]"), harm);
    // The first entry for order 1 is dropped too, along with what the caller had at order 2.
    QCOMPARE(harm, MetHarmonics());
}

void tst_SynthWaveform::formsRoundTrip_data()
{
    QTest::addColumn<W>("waveform");
    W harmonic = named(W::Harmonic, W::Current);
    harmonic.harm = harmonics({{1, {100, 0}}, {3, {0.5, 12.25}}});
    harmonic.insertedBy = QStringLiteral("O'Brien");
    // The milliseconds are set so that a form which kept whole seconds would fail the comparison.
    harmonic.insertedDateTime = QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    W wave = named(W::Wave, W::Voltage);
    // Appends one full sine cycle, one sample per step. Validation wants the number of samples to
    // be a multiple of 512.
    for (int i = 0; i < W::samplesPerCycle; ++i)
        wave.wave.append(std::sin(i * 2 * M_PI / W::samplesPerCycle));
    W ansi = W::fromAnsi(AnsiWaveforms::getAnsiWaveform(QStringLiteral("Quad_I.ansi")));
    // No enumerator has this value. Its harmonics must still survive the trip, so an unrecognized
    // type does not lose its data.
    W unknownKind = named(W::WaveformType(-1));
    unknownKind.harm = harmonics({{2, {3, 4}}});
    QTest::newRow("harmonic") << harmonic;
    QTest::newRow("samples") << wave;
    QTest::newRow("standard") << ansi;
    QTest::newRow("unknown kind keeps harmonics") << unknownKind;
    QTest::newRow("sine") << W();
}

void tst_SynthWaveform::formsRoundTrip()
{
    QFETCH(W, waveform);
    QVERIFY(W(waveform.toKeyValues()) == waveform);
    QVERIFY(W(waveform.toJsonVal()) == waveform);
    // The last check goes through serialized text, where number formatting and escaping come into
    // play as well.
    const QJsonDocument text(waveform.toJsonObj());
    QVERIFY(W(QJsonDocument::fromJson(text.toJson()).object()) == waveform);
}

void tst_SynthWaveform::sinusoidalReadsAsDefault()
{
    // Reading a sinusoidal row discards everything else, including key, name and data, and gives
    // the default record.
    const KeyValues row{{"recordKey", "5"}, {"waveformName", "x"}, {"waveformDataType", "Sinusoidal"},
                        {"waveformData", "[[1,100,0]]"}};
    QVERIFY(W(row) == W());
    // A missing type counts as sinusoidal, so the key and name are discarded here too. A JSON
    // value that is not an object gives the same default.
    QVERIFY(W(QJsonObject{{"recordKey", "5"}, {"waveformName", "x"}}) == W());
    QVERIFY(W(QJsonValue(3)) == W());
}

void tst_SynthWaveform::ansiFromName()
{
    const AnsiWaveforms quad = AnsiWaveforms::getAnsiWaveform(QStringLiteral("Quad_V.ansi"));
    const W fromTable = W::fromAnsi(quad);
    QCOMPARE(fromTable.waveformChannelType, W::Voltage);
    QCOMPARE(fromTable.harm[3], Complex(3.8, 180));

    // Rows and JSON carry only the name; the harmonics come from the table.
    KeyValues row = fromTable.toKeyValues();
    // Plants wrong data in the row to prove that it is ignored for a standard waveform.
    row.insert("waveformData", "[[1,1,1]]");
    QCOMPARE(W(row).harm, quad.toMetHarm());
    // With a name the table does not know there is nothing to look up, and the planted data is not
    // used as a fallback: the harmonics stay empty.
    row.insert("waveformName", "Quad_X.ansi");
    QCOMPARE(W(row).harm, MetHarmonics());
    QJsonObject json = fromTable.toJsonObj();
    json.insert("waveformData", "[[1,1,1]]");
    QCOMPARE(W(json).harm, quad.toMetHarm());
}

// Each text is read both as a type and as a channel, and -1 stands for not recognized. "Harmonic"
// must therefore give a type and no channel.
void tst_SynthWaveform::enumerationNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    QTest::newRow("plain") << "Harmonic" << int(W::Harmonic) << -1;
    // The qualified form works with the enumeration's own class name; another class in front makes
    // it unknown, and so does a change of case.
    QTest::newRow("with class") << "SynthWaveform::Wave" << int(W::Wave) << -1;
    QTest::newRow("channel") << "Current" << -1 << int(W::Current);
    QTest::newRow("wrong case") << "harmonic" << -1 << -1;
    QTest::newRow("other class") << "Other::Wave" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void tst_SynthWaveform::enumerationNames()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, channel);
    // Both start at valid values, so a failed conversion has to write the unknown value actively
    // for the test to pass.
    W::WaveformType readType = W::Ansi;
    W::ChannelType readChannel = W::Voltage;
    fromQString(text, readType);
    fromQString(text, readChannel);
    QCOMPARE(int(readType), type);
    QCOMPARE(int(readChannel), channel);

    readType = W::Ansi;
    // A JSON number, unlike unknown text, leaves the value unchanged.
    fromQJsonVal(QJsonValue(2), readType);
    QCOMPARE(readType, W::Ansi);
    QCOMPARE(toQString(W::WaveformType(7)), QString());
    QCOMPARE(toQString(W::Fourier), QStringLiteral("Fourier"));
}

void tst_SynthWaveform::isValid_data()
{
    const QString p = QStringLiteral("Invalid SynthWaveform entry - ");
    QTest::addColumn<W>("waveform");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");

    W keyless = named(W::Harmonic);
    keyless.recordKey = 0;
    QTest::newRow("harmonic needs its key") << keyless << true << p + "RecordKey should not be empty!";
    // A standard waveform is identified by its name in the table, so it passes the key check
    // without a key.
    W ansiKeyless = W::fromAnsi(AnsiWaveforms::getAnsiWaveform(QStringLiteral("Quad_V.ansi")));
    QTest::newRow("standard needs no key") << ansiKeyless << true << QString();
    W unnamed = named(W::Harmonic);
    unnamed.waveformName.clear();
    QTest::newRow("harmonic without name") << unnamed << false << p + "waveformName should not be empty";
    QTest::newRow("unknown kind") << named(W::WaveformType(9)) << false << p + "Unsupported waveformDataType: ";
    W namedSine;
    namedSine.waveformName = QStringLiteral("x");
    QTest::newRow("named sine") << namedSine << false << p + "waveformName should be empty for Sinusoidal type";
    W sineWithHarm;
    sineWithHarm.harm[1] = Complex(1, 0);
    QTest::newRow("sine with harmonics") << sineWithHarm << false
                                         << p + "wave and harm buffer should be empty for Sinusoidal type";
    W ansi = named(W::Ansi, W::Current);
    // The record still has the name "Mine", which is not in the table. Every row stores its own
    // copy, so the changes to ansi below do not reach the rows already added.
    QTest::newRow("unknown standard") << ansi << false << p + "waveformName is not a valid ANSI waveform";
    ansi.waveformName = QStringLiteral("Quad_V.ansi");
    QTest::newRow("voltage standard on current")
        << ansi << false << p + "waveformChannelType is Current but waveformName is not for ANSI current waveform";
    ansi.waveformChannelType = W::Voltage;
    ansi.waveformName = QStringLiteral("Quad_I.ansi");
    QTest::newRow("current standard on voltage")
        << ansi << false << p + "waveformChannelType is Voltage but waveformName is not for ANSI voltage waveform";
    // With an unknown channel the voltage and current rules do not apply, and the current waveform
    // just refused is accepted.
    ansi.waveformChannelType = W::ChannelTypeUnknown;
    QTest::newRow("standard of unknown channel") << ansi << false << QString();
    W harmonicWithSamples = named(W::Fourier);
    harmonicWithSamples.wave = {1};
    QTest::newRow("Fourier with samples") << harmonicWithSamples << false << p + "wave should be empty for Fourier type";
    W wave = named(W::Wave);
    QTest::newRow("no samples") << wave << false << p + "wave should not be empty for Wave type";
    // 500 is no multiple of 512, while the 1024 samples below make two blocks and pass.
    wave.wave = QVector<double>(500, 0.5);
    QTest::newRow("500 samples") << wave << false << p + "Number of wave points should be a multiple of 512";
    wave.wave = QVector<double>(1024, 0.5);
    QTest::newRow("1024 samples") << wave << true << QString();
    // A single non-zero value, even the second of the pair, makes the harmonics count as present.
    wave.harm[2] = Complex(0, 1);
    QTest::newRow("samples with harmonics") << wave << false << p + "harm should be empty for Wave type";
}

void tst_SynthWaveform::isValid()
{
    QFETCH(W, waveform);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    const ErrorCodeString result = waveform.isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

// Other records can refer to a waveform by name alone. Converting to text yields just the name,
// and reading it back gives a default record with that name, without type, key or harmonics.
void tst_SynthWaveform::nameOnlyInOtherRows()
{
    W waveform = named(W::Harmonic, W::Voltage);
    waveform.harm[1] = Complex(100, 0);
    QCOMPARE(toQString(waveform), QStringLiteral("Mine"));
    W read;
    fromQString(QStringLiteral("Other"), read);
    W expected;
    expected.waveformName = QStringLiteral("Other");
    QVERIFY(read == expected);

    // Only an object replaces a waveform held by another record.
    fromQJsonVal(QJsonValue(QStringLiteral("x")), waveform);
    QCOMPARE(waveform.waveformName, QStringLiteral("Mine"));
    // An empty object still counts as an object. It names no type, so it reads as the default sine
    // and wipes the previous content.
    fromQJsonVal(QJsonObject(), waveform);
    QVERIFY(waveform == W());
}

ORVANE_TEST_GUILESS_MAIN(tst_SynthWaveform)
#include "tst_SynthWaveform.moc"
