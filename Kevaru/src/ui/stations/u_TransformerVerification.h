#pragma once

#include "ui/ct/u_CtResultPage.h"

class QGroupBox;
class QLineEdit;
class QSpinBox;

// The CT and VT verification pages, one design: per position the station's
// serial and default ratio above the ratio read on the device during the
// test and the core's comparison. F4 sends corrected ratios back for a new
// grading. The two pages differ only in the device table they are given.
class u_TransformerVerification : public u_CtResultPage
{
    Q_OBJECT

public:
    struct Device
    {
        TestSetup::TestType type;
        QString word;     // "CT" or "VT"
        QString prefix;   // style names: "ct-passed" ...
        int firstChannel; // service channel of position 1
        int defaultSecondary;
        int testedSecondaryMax;
        int dbSecondaryMax;
    };

    u_TransformerVerification(u_MainWindow* window, const Device& device);
    ~u_TransformerVerification() override;

    void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                              TestDisplayState state);
    QGroupBox* dbGroup(int i) const { return grpDb[i]; }
    QGroupBox* testGroup(int i) const { return grpTest[i]; }
    QSpinBox* testedPrimary(int i) const { return spnTestPri[i]; }
    QSpinBox* testedSecondary(int i) const { return spnTestSec[i]; }
    QLineEdit* comparison(int i) const { return txtComparisonResult[i]; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void updateUI() override;
    void displayActiveTestResults(const KevaruStatus& status) override;
    void finishGathering(bool found) override;
    void beforeFollowing(const KevaruStatus& status) override;
    QVector<GenTestResult> storedResults(const KevaruStatus& status, qint32 index, qint32 iteration) const override;

private:
    struct Shown
    {
        qint32 index = 0;
        qint32 iteration = 0;
        int phase = 0;
        qint32 primary = 0;
        qint32 secondary = 0;
        bool passed = false;
        QString testError;
    };
    Shown shownOf(const GenTestResult& result) const;
    void buildForm();
    void sendCorrections();
    void deviceRow(int position, QString* serial, double* primary, double* secondary) const;

    const Device device;
    MeterStation station;
    QLineEdit* txtDbSerial[3];
    QSpinBox* spnDbPri[3];
    QSpinBox* spnDbSec[3];
    QGroupBox* grpDb[3];
    QSpinBox* spnTestPri[3];
    QSpinBox* spnTestSec[3];
    QGroupBox* grpTest[3];
    QLineEdit* txtComparisonResult[3];
    // What updateUI put in the tested pair: an untouched pair is the
    // result's own ratio, which F4 neither clamps nor re-sends when the
    // user answered "Unable to Verify".
    qint32 shownPri[3] = {0, 0, 0};
    qint32 shownSec[3] = {0, 0, 0};
    bool shownFromResult[3] = {false, false, false};
    // The core's active result is shown, its prompt not yet answered.
    bool showingLiveResult = false;
};
