/*
 * Checks that CalibrationFileMerge gathers the separate AC and DC calibration files into one file
 * per family, and that a failed write loses nothing. Each test gets a new scratch root and
 * simulated platform, writes calibrations whose values reveal their source, runs mergeAll and
 * reads the files back. The data rows vary which files exist beforehand.
 */
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "workers/CalibrationFileMerge.h"

#include <QJsonDocument>
#include <QTest>

namespace {
const QString folder = QStringLiteral("/home/root//Dromil/");

// A calibration whose identity and channels' phase corrections name where it came from.
MetCalibration calibration(const QString& serial, double mark, int channels)
{
    MetCalibration cal;
    cal.serialNo = serial;
    cal.technician = serial + "-tech";
    cal.model = QStringLiteral("Fexo1");
    cal.calDate = QDateTime(QDate(2025, 4, 1), QTime(9, 0), Qt::UTC);
    // Off in every source, so the merged file can have it on only if the merge set it.
    cal.meteringPhasors = false;
    cal.chan.resize(channels);
    for (int c = 0; c < channels; ++c) {
        cal.chan[c]._chanIndex = c;
        // The value tells both source and channel: mark 200 on channel 6 gives 206, so a channel
        // taken from the wrong file or put in the wrong place shows.
        cal.chan[c].phaseCorr = mark + c;
    }
    return cal;
}
}

// The older per-charger calibration files merged into the family files.
class tst_CalibrationFileMerge : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, so no row sees files left by another.
    void init();
    void cleanup();
    void merge_data();
    void merge();
    void failedWriteKeepsTheOlderFiles();

private:
    void write(const QString& name, const MetCalibration& cal);
    MetCalibration read(const QString& name) const;

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
};

void tst_CalibrationFileMerge::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
}

void tst_CalibrationFileMerge::cleanup()
{
    // Undone in the reverse order of init: the platform is unhooked while the scratch root still
    // exists.
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_CalibrationFileMerge::write(const QString& name, const MetCalibration& cal)
{
    root->writeFile(folder + name, QJsonDocument(cal.toJsonObj()).toJson());
}

MetCalibration tst_CalibrationFileMerge::read(const QString& name) const
{
    // A missing or unreadable file gives an empty JSON object here, not an error, so it shows up
    // in the comparisons that follow.
    return MetCalibration(QJsonDocument::fromJson(root->readFile(folder + name)).object());
}

void tst_CalibrationFileMerge::merge_data()
{
    QTest::addColumn<QStringList>("present"); // of "AC", "DC", "target"
    QTest::addColumn<QString>("identity");
    // Each channel's phase correction after the merge (0: a default channel).
    QTest::addColumn<QVector<double>>("phases");
    // Channels 0 and 3 are expected from the AC file, 6 and 7 from the DC file, and the rest from
    // the family file or as defaults.
    QTest::newRow("DC file only") << QStringList{"DC"} << "DC" << QVector<double>{0, 0, 0, 0, 0, 0, 206, 207};
    QTest::newRow("AC file only") << QStringList{"AC"} << "AC" << QVector<double>{100, 0, 0, 103, 0, 0, 0, 0};
    QTest::newRow("both, AC names the unit") << QStringList{"AC", "DC"} << "AC"
                                             << QVector<double>{100, 0, 0, 103, 0, 0, 206, 207};
    // The DC file wins over the family file in its own channels (206, not 306) and in the
    // identity, while channels 0 to 5 keep 300 to 305.
    QTest::newRow("into an existing family file")
        << QStringList{"DC", "target"} << "DC" << QVector<double>{300, 301, 302, 303, 304, 305, 206, 207};
}

void tst_CalibrationFileMerge::merge()
{
    QFETCH(QStringList, present);
    QFETCH(QString, identity);
    QFETCH(QVector<double>, phases);
    // Each file is written with all eight channels, so the merge has to choose: copying a whole
    // file would bring in values such as 101 and fail.
    if (present.contains("AC"))
        write("MET_Calibration_CCS1_AC.json", calibration("AC", 100, 8));
    if (present.contains("DC"))
        write("MET_Calibration_CCS1_DC.json", calibration("DC", 200, 8));
    if (present.contains("target"))
        write("MET_Calibration_CCS1.json", calibration("target", 300, 8));

    QCOMPARE(int(CalibrationFileMerge::mergeAll().errorCode), 0);

    const MetCalibration merged = read("MET_Calibration_CCS1.json");
    QCOMPARE(merged.chan.size(), 8);
    QCOMPARE(merged.serialNo, identity);
    QCOMPARE(merged.technician, identity + "-tech");
    // Built with no channels, just for its date, which is the same for every source and so does
    // not tell them apart.
    QCOMPARE(merged.calDate, calibration(identity, 0, 0).calDate);
    QVERIFY(merged.meteringPhasors);
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(merged.chan.at(c)._chanIndex, c);
        QCOMPARE(merged.chan.at(c).phaseCorr, phases.at(c));
    }
    QVERIFY(!root->exists(folder + "MET_Calibration_CCS1_AC.json"));
    QVERIFY(!root->exists(folder + "MET_Calibration_CCS1_DC.json"));
    // No Tesla file: no NACS file made.
    QVERIFY(!root->exists(folder + "MET_Calibration_NACS.json"));
}

// A family file that cannot be written: the error names it, and the older
// files stay for the next start.
void tst_CalibrationFileMerge::failedWriteKeepsTheOlderFiles()
{
    write("MET_Calibration_CCS1_DC.json", calibration("DC", 200, 8));
    write("MET_Calibration_Tesla_AC.json", calibration("AC", 100, 8));
    // A directory at that path cannot be opened as a file for writing, which makes the CCS1 merge
    // fail.
    root->makeDir(folder + "MET_Calibration_CCS1.json/"); // a folder where the file goes
    const ErrorCodeString result = CalibrationFileMerge::mergeAll();
    // Either code will do, as the test does not fix the step at which the write fails.
    QVERIFY(result.errorCode == ERR_FILE_OPEN || result.errorCode == ERR_FILE_IO);
    QVERIFY(result.errorString.endsWith("MET_Calibration_CCS1.json"));
    QVERIFY(root->exists(folder + "MET_Calibration_CCS1_DC.json"));
    // The Tesla file belongs to the other family, yet it has to stay as well, with no NACS file
    // made from it.
    QVERIFY(root->exists(folder + "MET_Calibration_Tesla_AC.json"));
    QVERIFY(!root->exists(folder + "MET_Calibration_NACS.json"));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below,
// after the class.
ORVANE_TEST_MAIN(tst_CalibrationFileMerge)
#include "tst_CalibrationFileMerge.moc"
