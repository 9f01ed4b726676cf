/*
 * Checks WfgSetup and WfgTarget, two records that hold amplitude, phase and waveform for six
 * channels in the order Va, Vb, Vc, Ia, Ib, Ic. One group of tests builds them from a service,
 * with or without form, volts, amps and load type, and compares the channels with expected tables;
 * another validates them against a service. channelsOf turns either type into a list of pairs, so
 * the same kind of table serves both. The remaining tests cover the stored forms, access by
 * channel number, clearing, and conversion from one type to the other.
 */
#include "Common/structs/db/WfgSetup.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"
#include "Common/structs/staticStructs/Service.h"

#include "DbRecordChecks.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// Amplitude and phase of the six channels, Va's phase always 0.
using Channels = QVector<QPair<double, double>>;

// Waveforms are left out, so tests that care about them compare them separately. The pairs are
// compared exactly, without the tolerance QCOMPARE has for a plain double, hence the long decimals
// in some tables.
Channels channelsOf(const I_WfgChannelRecord& record)
{
    Channels channels;
    for (int i = 0; i < I_WfgChannelRecord::channelCount; ++i)
        channels.append({record.chan(i).rms, record.chan(i).phase});
    return channels;
}

// A named waveform that differs from the default sine and is valid by itself. The channel type
// passed in decides which channels accept it when a setup is checked against a service.
SynthWaveform harmonicWave(SynthWaveform::ChannelType channel)
{
    SynthWaveform waveform;
    waveform.waveformName = QStringLiteral("Distorted");
    waveform.waveformDataType = SynthWaveform::Harmonic;
    waveform.waveformChannelType = channel;
    waveform.harm[1] = Complex(100, 0);
    return waveform;
}

// Va is fixed at 120 and the other voltages stay 0, so a case is judged by its currents unless it
// sets more. The arguments alternate between amplitude and phase.
WfgSetup currents(double ia, double pa, double ib, double pb, double ic, double pc)
{
    WfgSetup setup;
    setup.rmsVa = 120;
    setup.rmsIa = ia;
    setup.phaseIa = pa;
    setup.rmsIb = ib;
    setup.phaseIb = pb;
    setup.rmsIc = ic;
    setup.phaseIc = pc;
    return setup;
}
}

class tst_WfgSetup : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowHoldsWaveformNames();
    void missingFrequency();
    void loadTypes_data();
    void loadTypes();
    void unknownLoadType();
    void serviceChannels();
    void powerFactor();
    void channelViews();
    void clearing();
    void againstService_data();
    void againstService();
    void ownValidity();
    void targetAgainstService();
    void conversions();
};

void tst_WfgSetup::everyKey()
{
    const QJsonObject sine = SynthWaveform().toJsonObj();
    // There is no phaseVa among the keys, because that phase is fixed at 0.
    QJsonObject defaults = RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                                                R"("rmsVa":0,"rmsVb":0,"phaseVb":0,"rmsVc":0,"phaseVc":0,
                                                   "rmsIa":0,"phaseIa":0,"rmsIb":0,"phaseIb":0,"rmsIc":0,"phaseIc":0,
                                                   "frequency":60)");
    QJsonObject named;
    int seed = 0;
    for (const char* key : {"waveformVa", "waveformVb", "waveformVc", "waveformIa", "waveformIb", "waveformIc"}) {
        defaults.insert(key, sine);
        SynthWaveform waveform = harmonicWave(SynthWaveform::Voltage);
        // Names run from w1 to w6, so two channels swapped on reading or writing would not go
        // unnoticed.
        waveform.waveformName = QStringLiteral("w%1").arg(++seed);
        named.insert(key, waveform.toJsonObj());
    }
    // A row names each waveform, which the database layer then loads in full.
    DbRecordChecks::everyKeyRoundTripsAndCompares<WfgSetup>(defaults, named, {}, DbRecordChecks::RowColumnsOnly);
    DbRecordChecks::everyKeyRoundTripsAndCompares<WfgTarget>(defaults, named, {}, DbRecordChecks::RowColumnsOnly);
}

void tst_WfgSetup::rowHoldsWaveformNames()
{
    WfgSetup setup;
    setup.waveformIa = harmonicWave(SynthWaveform::Current);
    setup.waveformVa = SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(QStringLiteral("Quad_V.ansi")));
    // This sum is not the double nearest to 0.3. The row must spell out 17 significant digits for
    // it to read back unchanged, and the text comparison below is the strict check, as QCOMPARE is
    // tolerant with doubles.
    setup.rmsIa = 0.1 + 0.2;
    const KeyValues row = setup.toKeyValues();
    QCOMPARE(row.value("waveformIa"), QStringLiteral("Distorted"));
    QCOMPARE(row.value("waveformVa"), QStringLiteral("Quad_V.ansi"));
    // The default sine has no name, so its column is empty.
    QCOMPARE(row.value("waveformVb"), QString());
    QCOMPARE(row.value("rmsIa"), QStringLiteral("0.30000000000000004"));

    const WfgSetup read(row);
    QCOMPARE(read.rmsIa, setup.rmsIa);
    QCOMPARE(read.waveformIa.waveformName, QStringLiteral("Distorted"));
    // From the row only the name comes back and the harmonics are still the defaults; the JSON
    // form carries the waveform in full.
    QCOMPARE(read.waveformIa.harm, MetHarmonics());
    QVERIFY(WfgSetup(setup.toJsonVal()) == setup);
}

void tst_WfgSetup::missingFrequency()
{
    // A row without the column reads as 0, while JSON without the key gets the default of 60. Both
    // types agree on this.
    QCOMPARE(WfgSetup(KeyValues()).frequency, 0.0);
    QCOMPARE(WfgSetup(QJsonObject()).frequency, 60.0);
    QCOMPARE(WfgTarget(KeyValues()).frequency, 0.0);
    QCOMPARE(WfgTarget(QJsonObject()).frequency, 60.0);
}

void tst_WfgSetup::loadTypes_data()
{
    // Volts and amps are the test values, and the load type decides which currents flow, how large
    // they are and by how much they are shifted.
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amps");
    QTest::addColumn<QString>("loadType");
    QTest::addColumn<Channels>("channels");
    // clang-format off
    QTest::newRow("wye PFL") << "4-Wire, Wye" << 9 << 277.0 << 2.5 << "PFL"
        << Channels{{277, 0}, {277, 120}, {277, 240}, {0.25, 60}, {0.25, 180}, {0.25, 300}};
    QTest::newRow("wye FL") << "4-Wire, Wye" << 9 << 120.0 << 2.5 << "FL"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {2.5, 0}, {2.5, 120}, {2.5, 240}};
    // RFL adds 180 degrees and brings the sum back below 360: for Ic, 240 + 180 = 420 gives 60.
    QTest::newRow("wye RFL wraps") << "4-Wire, Wye" << 9 << 120.0 << 2.5 << "RFL"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {2.5, 180}, {2.5, 300}, {2.5, 60}};
    // Only Ib carries current, at 120 + 60 = 180 degrees. Channels without current are expected at
    // phase 0 too.
    QTest::newRow("wye BPF") << "4-Wire, Wye" << 9 << 120.0 << 2.5 << "BPF"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {0, 0}, {2.5, 180}, {0, 0}};
    QTest::newRow("wye CLL") << "4-Wire, Wye" << 9 << 120.0 << 2.5 << "CLL"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {0, 0}, {0, 0}, {0.25, 240}};
    // Form 2 puts half of the 240 V on each voltage channel, while form 12 in the next row gets
    // the full 240 V on both. RLL gives a tenth of 30 A turned by 180 degrees, so Ic goes from 180
    // to 0.
    QTest::newRow("3 wire form 2 RLL") << "3-Wire, 1 Ph" << 2 << 240.0 << 30.0 << "RLL"
        << Channels{{120, 0}, {0, 0}, {120, 180}, {3, 180}, {0, 0}, {3, 0}};
    QTest::newRow("3 wire form 12 FL") << "3-Wire, 1 Ph" << 12 << 240.0 << 30.0 << "FL"
        << Channels{{240, 0}, {0, 0}, {240, 180}, {30, 0}, {0, 0}, {30, 180}};
    QTest::newRow("delta CG PF") << "3-Wire, Delta CG" << 5 << 120.0 << 10.0 << "PF"
        << Channels{{240, 0}, {0, 0}, {240, 300}, {10, 60}, {0, 0}, {10, 300}};
    QTest::newRow("delta CG APF") << "3-Wire, Delta CG" << 5 << 120.0 << 10.0 << "APF"
        << Channels{{240, 0}, {0, 0}, {240, 300}, {10, 60}, {0, 0}, {0, 0}};
    // A value of exactly 120 is taken as 240 in this service: half of it, 120, goes to Va and Vb,
    // and 240 times the root of 3 over 2, about 207.85, goes to Vc.
    QTest::newRow("4 wire delta 120 V") << "4-Wire, Delta" << 9 << 120.0 << 2.5 << "FL"
        << Channels{{120, 0}, {120, 180}, {207.84609690826525, 270}, {2.5, 30}, {2.5, 150}, {2.5, 270}};
    QTest::newRow("4 wire delta 480 V") << "4-Wire, Delta" << 9 << 480.0 << 2.5 << "FL"
        << Channels{{240, 0}, {240, 180}, {415.6921938165305, 270}, {2.5, 30}, {2.5, 150}, {2.5, 270}};
    // Just above 120 the value is used as it is, so Va and Vb get half of 120.0001. This shows
    // that the substitution compares exactly.
    QTest::newRow("4 wire delta no substitution") << "4-Wire, Delta" << 9 << 120.0001 << 2.5 << "FL"
        << Channels{{60.00005, 0}, {60.00005, 180}, {120.0001 * 1.7320508075688772 * 0.5, 270}, {2.5, 30}, {2.5, 150}, {2.5, 270}};
    // The phase of Ia stays at 390 and is not reduced to 30, unlike the RFL row above.
    QTest::newRow("wye 2V2I PF unwrapped") << "4-Wire, Wye (2V2I)" << 5 << 120.0 << 2.5 << "PF"
        << Channels{{120, 0}, {0, 0}, {120, 240}, {2.5, 390}, {0, 0}, {2.5, 330}};
    QTest::newRow("creep") << "4-Wire, Wye" << 9 << 120.0 << 2.5 << "CR"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {0, 0}, {0, 0}, {0, 0}};
    // Without test current the phases of the currents become 0 as well, not only their amplitudes.
    QTest::newRow("no test current") << "4-Wire, Wye" << 9 << 120.0 << 0.0 << "FL"
        << Channels{{120, 0}, {120, 120}, {120, 240}, {0, 0}, {0, 0}, {0, 0}};
    // Form 2 does not fit this service, and the outcome is a setup with all channels at 0.
    QTest::newRow("form cannot run service") << "4-Wire, Wye" << 2 << 120.0 << 2.5 << "FL"
        << Channels{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    QTest::newRow("series-parallel wye") << "SP 4-Wire, Wye" << 9 << 120.0 << 2.5 << "PF"
        << Channels{{120, 0}, {0, 0}, {0, 0}, {2.5, 60}, {2.5, 60}, {2.5, 60}};
    // clang-format on
}

void tst_WfgSetup::loadTypes()
{
    QFETCH(QString, service);
    QFETCH(int, form);
    QFETCH(double, volts);
    QFETCH(double, amps);
    QFETCH(QString, loadType);
    QFETCH(Channels, channels);
    WfgSetup setup(form, volts, amps, loadType, Service(service));
    QCOMPARE(channelsOf(setup), channels);
    QCOMPARE(setup.frequency, 60.0);
    for (int i = 0; i < WfgSetup::channelCount; ++i)
        QVERIFY(setup.chan(i).waveform == SynthWaveform());
    // This must hold for every table row, including the setup with nothing on any channel and the
    // phase of 390.
    QCOMPARE(setup.isValid(false, Service(service)).errorString, QString());
}

void tst_WfgSetup::unknownLoadType()
{
    for (const char* name : {"CL", "fl", ""}) {
        // The expected warning has to be announced before the constructor runs, and each
        // announcement covers one message, so it belongs inside the loop. The test fails if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown WfgSetupName$"));
        // Names are case-sensitive, so "fl" is unknown too. The result equals that of "FL": full
        // current without an added shift.
        const WfgSetup setup(9, 120, 2.5, QString::fromLatin1(name), Service::service_4_Wire_Wye());
        QCOMPARE(channelsOf(setup),
                 (Channels{{120, 0}, {120, 120}, {120, 240}, {2.5, 0}, {2.5, 120}, {2.5, 240}}));
    }
}

// Nominal channels keep the currents in units of test current.
void tst_WfgSetup::serviceChannels()
{
    const Service sp = Service::service_SP_4_Wire_Wye();
    QCOMPARE(channelsOf(WfgSetup(sp)), (Channels{{120, 0}, {0, 0}, {0, 0}, {-1, 0}, {-1, 0}, {-1, 0}}));
    // For the same service a target keeps all three voltages, while a setup keeps Va alone.
    QCOMPARE(channelsOf(WfgTarget(sp)), (Channels{{120, 0}, {120, 0}, {120, 0}, {-1, 0}, {-1, 0}, {-1, 0}}));
    // Vc is the nominal 208 here, not the 207.846 that the constructor with volts and amps
    // calculates.
    QCOMPARE(channelsOf(WfgSetup(Service::service_4_Wire_Delta())),
             (Channels{{120, 0}, {120, 180}, {208, 270}, {-1, 30}, {-1, 150}, {-1, 270}}));
}

void tst_WfgSetup::powerFactor()
{
    // PF adds 60 degrees to each current of the service, so 0, 120 and 240 become 60, 180 and 300;
    // amplitudes stay in units of test current.
    QCOMPARE(channelsOf(WfgSetup::PF(Service::service_4_Wire_Wye())),
             (Channels{{120, 0}, {120, 120}, {120, 240}, {-1, 60}, {-1, 180}, {-1, 300}}));
    QCOMPARE(channelsOf(WfgSetup::PF(Service::service_3_Wire_DeltaCG())),
             (Channels{{240, 0}, {0, 0}, {240, 300}, {-1, 60}, {0, 0}, {-1, 300}}));
    QCOMPARE(channelsOf(WfgSetup::PF(Service::service_3_Wire_Network())),
             (Channels{{120, 0}, {0, 0}, {120, 240}, {-1, 60}, {0, 0}, {-1, 300}}));
}

void tst_WfgSetup::channelViews()
{
    WfgSetup setup;
    // chan() gives access to the setup's own members, so writing through channel 4 changes rmsIb,
    // phaseIb and waveformIb.
    setup.chan(4).rms = 5;
    setup.chan(4).phase = 30;
    setup.chan(4).waveform.waveformName = QStringLiteral("x");
    QCOMPARE(setup.rmsIb, 5.0);
    QCOMPARE(setup.phaseIb, 30.0);
    QCOMPARE(setup.waveformIb.waveformName, QStringLiteral("x"));

    // Parts the setup does not hold read 0 and keep nothing that is written.
    const WfgSetup before = setup;
    for (int index : {-1, 6}) {
        WChanSetup outside = setup.chan(index);
        QCOMPARE(outside.rms, 0.0);
        QCOMPARE(outside.phase, 0.0);
        QVERIFY(outside.waveform == SynthWaveform());
        outside.rms = 9;
        outside.waveform.waveformName = QStringLiteral("y");
    }
    // Va has no phase of its own, so this write is dropped and the setup still equals the earlier
    // copy.
    setup.chan(0).phase = 45;
    QVERIFY(setup == before);
    QCOMPARE(setup.chan(0).phase, 0.0);
    // The setup is not const, so the const overload has to be asked for explicitly.
    QCOMPARE(std::as_const(setup).chan(6).rms, 0.0);
}

void tst_WfgSetup::clearing()
{
    WfgSetup setup(9, 120, 2.5, QStringLiteral("FL"), Service::service_4_Wire_Wye());
    setup.recordKey = 4;
    setup.waveformVb = harmonicWave(SynthWaveform::Voltage);
    // The cleared... methods return a changed copy and leave the original alone, as the check of
    // rmsIa below confirms; clearVoltages further down changes the object itself. The record key
    // is kept.
    const WfgSetup noCurrents = setup.clearedCurrents();
    QCOMPARE(noCurrents.recordKey, qint64(4));
    QCOMPARE(channelsOf(noCurrents), (Channels{{120, 0}, {120, 120}, {120, 240}, {0, 0}, {0, 0}, {0, 0}}));
    QVERIFY(!noCurrents.isEmpty());
    QCOMPARE(setup.rmsIa, 2.5);
    const WfgSetup nothing = noCurrents.clearedVoltages();
    // isEmpty takes no notice of the frequency, which is still 60 after both steps.
    QVERIFY(nothing.isEmpty());
    QVERIFY(nothing.waveformVb == SynthWaveform());
    QCOMPARE(nothing.frequency, 60.0);

    WfgTarget target(setup);
    target.clearVoltages();
    QCOMPARE(target.rmsIa, 2.5);
    QCOMPARE(target.rmsVc, 0.0);
}

void tst_WfgSetup::againstService_data()
{
    QTest::addColumn<WfgSetup>("setup");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("message");
    const QString spWye = QStringLiteral("SP 4-Wire, Wye");
    QTest::newRow("opposed currents") << currents(2, 0, 2, 180, 0, 0) << spWye << QString();
    QTest::newRow("phase off by 10") << currents(2, 0, 2, 190, 0, 0) << spWye
                                     << "Series parallel unit must have the same phase or 180° apart for IA and IB";
    QTest::newRow("amplitudes differ") << currents(2, 0, 2.5, 0, 0, 0) << spWye
                                       << "Series parallel unit cannot have different RMS values for IA and IB";
    // A current of 0 is left out of the comparison. With Ia off, Ib and Ic are compared with each
    // other, 2 against 3.
    QTest::newRow("Ia off: Ib and Ic only") << currents(0, 0, 2, 0, 3, 0) << spWye
                                            << "Series parallel unit cannot have different RMS values for IB and IC";
    // Ib and Ic agree and Ia differs from both; the pair IA and IB is reported because it is
    // compared first.
    QTest::newRow("Ia and Ic differ first") << currents(2, 0, 3, 0, 3, 0) << spWye
                                            << "Series parallel unit cannot have different RMS values for IA and IB";
    // Phases are compared modulo 360: -30 and 330 are the same angle, and 150 lies 180 away from
    // it.
    QTest::newRow("phases that reduce alike") << currents(2, -30, 2, 150, 2, 330) << spWye << QString();
    QTest::newRow("Ic phase") << currents(2, 0, 2, 0, 2, 90) << spWye
                              << "Series parallel unit must have the same phase or 180° apart for IA and IC";
    WfgSetup withVb = currents(1, 0, 0, 0, 0, 0);
    withVb.rmsVb = 120;
    QTest::newRow("Vb on series-parallel wye") << withVb << spWye
                                               << "Single phase and Series parallel unit cannot use VB";
    // The same setup gets another reason here: this service does not fall under the rule that
    // names VB, so the general test for available channels reports it by number.
    QTest::newRow("Vb where table has none") << withVb << "SP 4-Wire, Wye (2V3I)"
                                             << "Channel 1 is not available in this service";
    WfgSetup withVc = currents(1, 0, 0, 0, 0, 0);
    withVc.rmsVc = 120;
    QTest::newRow("Vc on series-parallel wye") << withVc << spWye
                                               << "Single phase and Series parallel unit cannot use VC";
    WfgSetup shapes = currents(2, 0, 2, 0, 0, 0);
    shapes.waveformIb = harmonicWave(SynthWaveform::Current);
    QTest::newRow("shapes differ") << shapes << spWye
                                   << "Series parallel unit cannot have different harmonics for IA and IB";
    // Universal offers no channels, so the very first one, Va, which currents() always sets, is
    // already refused.
    QTest::newRow("anything on universal") << currents(1, 0, 0, 0, 0, 0) << "Universal"
                                           << "Channel 0 is not available in this service";
    WfgSetup voltageShapeOnCurrent = currents(2, 0, 2, 120, 2, 240);
    voltageShapeOnCurrent.waveformIa = harmonicWave(SynthWaveform::Voltage);
    QTest::newRow("voltage shape on Ia") << voltageShapeOnCurrent << "4-Wire, Wye"
                                         << "Invalid waveform: Channel IA has non-current waveform!";
    WfgSetup voltageShape = currents(2, 0, 2, 120, 2, 240);
    voltageShape.waveformVa = harmonicWave(SynthWaveform::Voltage);
    QTest::newRow("voltage shape on Va") << voltageShape << "4-Wire, Wye" << QString();
    // Vb has amplitude 0 here and its waveform is refused all the same: what counts is that the
    // service has the channel.
    WfgSetup currentShape = currents(2, 0, 2, 120, 2, 240);
    currentShape.waveformVb = harmonicWave(SynthWaveform::Current);
    QTest::newRow("current shape on Vb") << currentShape << "4-Wire, Wye"
                                         << "Invalid waveform: Channel VB has non-voltage waveform!";
    // The channel type is left at its default, which counts as unknown. A sine would pass
    // regardless, hence the data type Wave with samples of its own.
    WfgSetup unknownShape = currents(2, 0, 2, 120, 2, 240);
    unknownShape.waveformVc.waveformName = QStringLiteral("Raw");
    unknownShape.waveformVc.waveformDataType = SynthWaveform::Wave;
    unknownShape.waveformVc.wave = QVector<double>(512, 0);
    QTest::newRow("unknown channel type on Vc") << unknownShape << "4-Wire, Wye"
                                                << "Invalid waveform: Channel VC has unknown channelType!";
    WfgSetup singlePhase = currents(2, 0, 0, 0, 0, 0);
    // The same waveform causes no complaint in a service without Vc.
    singlePhase.waveformVc = unknownShape.waveformVc;
    QTest::newRow("not looked at without Vc") << singlePhase << "2-Wire, 1 Ph" << QString();
    WfgSetup sineAnywhere = currents(2, 0, 2, 120, 2, 240);
    // A sine fits voltage and current alike, so its channel type is not held against it.
    sineAnywhere.waveformIa.waveformChannelType = SynthWaveform::Voltage;
    QTest::newRow("sine of any channel type") << sineAnywhere << "4-Wire, Wye" << QString();
}

void tst_WfgSetup::againstService()
{
    QFETCH(WfgSetup, setup);
    QFETCH(QString, service);
    QFETCH(QString, message);
    // Makes sure the service name was recognised, so a misspelt name in the table fails here and
    // not with a misleading reason below.
    QVERIFY(Service(service).serviceName() == service);
    const ErrorCodeString result = setup.isValid(false, Service(service));
    DbRecordChecks::compareResult(result, message);
}

void tst_WfgSetup::ownValidity()
{
    WfgSetup setup;
    QCOMPARE(setup.isValid(true).errorString, QStringLiteral("Invalid WfgSetup entry - RecordKey should not be empty!"));
    setup.recordKey = 1;
    setup.waveformIc = harmonicWave(SynthWaveform::Current);
    setup.waveformIc.waveformName.clear();
    // A waveform is checked whatever its channel's amplitude.
    QCOMPARE(setup.isValid(false).errorString,
             QStringLiteral("Invalid SynthWaveform entry - waveformName should not be empty"));
    // The target holds the same nameless waveform and still passes, as it does not check its
    // waveforms here.
    QCOMPARE(WfgTarget(setup).isValid(false).errorCode, qint32(ERR_NONE));
    QCOMPARE(WfgTarget().isValid(true).errorString,
             QStringLiteral("Invalid WfgTarget entry - RecordKey should not be empty!"));
}

void tst_WfgSetup::targetAgainstService()
{
    // Targets are exempt from the rule that series-parallel currents must match; the same currents
    // in a setup are refused below.
    const WfgTarget spread(currents(2, 0, 3, 90, 0, 0));
    QCOMPARE(spread.isValid(false, Service::service_SP_4_Wire_Wye()).errorCode, qint32(ERR_NONE));
    QCOMPARE(currents(2, 0, 3, 90, 0, 0).isValid(false, Service::service_SP_4_Wire_Wye()).errorString,
             QStringLiteral("Series parallel unit cannot have different RMS values for IA and IB"));
    WfgTarget withVb;
    // The test for available channels does apply to targets, even at an amplitude of 1.
    withVb.rmsVb = 1;
    QCOMPARE(withVb.isValid(false, Service::service_2_Wire_1Ph()).errorString,
             QStringLiteral("Channel 1 is not available in this service"));
}

void tst_WfgSetup::conversions()
{
    WfgSetup setup(9, 120, 2.5, QStringLiteral("PF"), Service::service_4_Wire_Delta());
    setup.frequency = 50;
    setup.waveformIa = harmonicWave(SynthWaveform::Current);
    // The waveform's own key must survive the conversion, in contrast to the key of the record
    // that holds it.
    setup.waveformIa.recordKey = 12;
    const WfgTarget target(setup);
    QCOMPARE(channelsOf(target), channelsOf(setup));
    QVERIFY(target.waveformIa == setup.waveformIa);
    QCOMPARE(target.frequency, 50.0);
    // Equality holds because the setup has no record key yet. Once it has key 8, as below, the way
    // there and back loses it and the two differ.
    QVERIFY(WfgSetup(target) == setup);

    // Both ways give the base fields of a new record.
    setup.recordKey = 8;
    const WfgTarget fromKeyed(setup);
    QCOMPARE(fromKeyed.recordKey, qint64(0));
    QVERIFY(WfgSetup(fromKeyed) != setup);
}

// The test class is declared in this source file, so the moc output has to be included after it
// for the slots to be found and linked.
ORVANE_TEST_GUILESS_MAIN(tst_WfgSetup)
#include "tst_WfgSetup.moc"
