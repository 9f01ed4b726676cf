#pragma once

#include "Common/structs/db/TestSetup.h"
#include "ui/u_Page.h"

#include <QVector>

class QAbstractButton;
class QDoubleSpinBox;
class QSpinBox;
class Ui_u_MeterTestSetup;

// "MANUAL METER TEST": the meter under test, one test type with its
// parameters and the ticked loads; START sends them as the one-off sequence
// "METER TEST MANUAL MODE" (preceded by the station when it was never
// stored), PULSE ALIGN puts the core into pulse-align mode.
class u_MeterTestSetup : public u_Page
{
    Q_OBJECT

public:
    enum LoadType { CL = 0, FL = 1, LL = 2, PF = 3, PFL = 4 };
    enum MeterTestType { ACC = 0, TMD_RUN = 1, TMD_REG = 2, DEMAND = 3, ENERGY = 4 };

    explicit u_MeterTestSetup(u_MainWindow* window);
    ~u_MeterTestSetup() override;

    const Ui_u_MeterTestSetup* form() const { return ui; }

    void loadDefaultValue();
    void updateAccStackPage(LoadType load, bool enabled);
    TestSetup createMeterTest(TestSetup::TestType type, LoadType load, int warmUpSeconds) const;
    // The sequence START sends; empty of tests when no load is ticked.
    Sequence buildSequence() const;
    void startMeterTest();
    void startPulseAlignTest();

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void on_chkCL_toggled(bool checked);
    void on_chkFL_toggled(bool checked);
    void on_chkLL_toggled(bool checked);
    void on_chkPF_toggled(bool checked);
    void on_chkPFL_toggled(bool checked);
    void on_chkSyncToClock_clicked(bool checked);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    QVector<QAbstractButton*> loadBoxes() const;
    void showRequestError(const ErrorCodeString& error);

    Ui_u_MeterTestSetup* ui;
    QVector<QSpinBox*> grpPulses;
    QVector<QDoubleSpinBox*> grpWeight;
    QVector<QSpinBox*> grpIter;
    QVector<QAbstractButton*> btnList;
};
