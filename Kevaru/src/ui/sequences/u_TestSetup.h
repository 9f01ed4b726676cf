#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/sequences/TestSetupPopup.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "StoredTimeFields.h"

#include <QMap>
#include <QSet>
#include <QStack>
#include <QVector>

#include <memory>

class QLabel;
class Ui_u_TestSetup;

// The wizard in which the user creates, edits or looks at one test of a
// sequence: category, test type, for meter tests the load and (for "ADV")
// the user-defined load, then the test's parameters. Run it with exec(); when
// it is accepted (DONE on the last page) getTest() gives the built test,
// otherwise the caller keeps its own. Read-only shows the test with every
// field disabled; navigation still works.
class u_TestSetup : public FormOwner<TestSetupPopup, Ui_u_TestSetup>
{
    Q_OBJECT

public:
    // The value is the index of the page in the stacked widget.
    enum PageState : unsigned {
        TestCategory = 0,
        MeterTestType = 1,
        CTTestType = 2,
        VTTestType = 3,
        LoadType = 4,
        AdvanceLoad = 5,
        Accuracy = 6,
        TimeRun = 7,
        Demand = 8,
        EnergyDelivery = 9,
        TimedRegister = 10,
        Drive = 11,
        SiteScan = 12,
        End = 13,
    };

    u_TestSetup(const TestSetup& setup, const Service& service, const KevaruConfig& config, bool readOnly,
                QWidget* parent);

    PageState pageState() const { return PageState(page()); }

    // The database the stored synthetic waveforms come from.
    static const QString databasePath;
    // Meter test text to its parameter page.
    static const QMap<QString, PageState>& testToStateMap();

protected:
    unsigned nextPage(unsigned state) const override;
    void showPage(unsigned state) override;
    TestSetup builtTest() override;
    void presetLoadRows() override;

private slots:
    void on_cmbTestCategory_currentTextChanged(const QString& text);
    void on_cmbMeterTestType_currentTextChanged(const QString& text);
    void on_cmbCtTestType_currentTextChanged(const QString& text);
    void on_cmbVtTestType_currentTextChanged(const QString& text);
    void on_cmbLoadType_currentTextChanged(const QString& text);
    void on_chkSyncToClock_clicked(bool checked);

private:
    void enterTestPage(const PageState& state, const QString& loadType);

    void initUI();
    void setTestSetup(const TestSetup& setup, const Service& service);
    void writeTestPage(const TestSetup& setup);
    void writeAdvancedLoad(const TestSetup& setup, const Service& service);
    WfgSetup getWaveformSetup(const Service& service);
    SynthWaveform waveformNamed(const QString& name);
    void setDefaultTestSetupParameters(TestSetup::TestType testType, const QString& loadType);
    QStringList getHarmonicFiles();
    void showNote(const QMap<QString, QString>& notes, const QString& key, QLabel* note, const char* complaint);

    KevaruConfig mConfig;
    DatabaseHandle myDB;
    StoredTimeFields times;
    // Parameter pages whose stored values the defaults have replaced.
    QSet<unsigned> defaultedPages;
};
