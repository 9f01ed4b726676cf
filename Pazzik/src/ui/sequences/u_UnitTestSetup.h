#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/WfgSetup.h"
#include "ui/u_Page.h"

class Ui_u_UnitTestSetup;

// "UNIT TEST SETUP": one manual meter test on the waveform the drive setup
// page handed over, optionally after a warm-up drive, run by the core as
// the sequence "MANUAL TEST".
class u_UnitTestSetup : public u_Page
{
    Q_OBJECT
    // The drive setup page hands its setup over by name, as pages do.
    Q_PROPERTY(WfgSetup setup READ wfgSetup WRITE setWfgSetup)

public:
    explicit u_UnitTestSetup(u_MainWindow* mWindow);
    ~u_UnitTestSetup() override;

    const Ui_u_UnitTestSetup* form() const { return ui; }
    Ui_u_UnitTestSetup* form() { return ui; }
    const WfgSetup& wfgSetup() const { return setup; }
    void setWfgSetup(const WfgSetup& nSetup) { setup = nSetup; }

    // The sequence the form describes, as START sends it.
    Sequence buildSequence() const;
    void runTest();

protected:
    void processShowEvent() override;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

private:
    TestSetup mainTest(qint32 index) const;
    void setDefaults();
    void onBtnF1Clicked();
    void onBtnPageUpClicked();

    Ui_u_UnitTestSetup* ui;
    WfgSetup setup;
};
