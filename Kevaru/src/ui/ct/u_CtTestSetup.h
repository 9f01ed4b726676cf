#pragma once

#include "ui/u_Page.h"

class Ui_u_CtTestSetup;

// "CT TEST SETUP": the test type and, for a station not stored, the CT's
// nameplate; START sends a one-test sequence "CT TEST MANUAL MODE".
class u_CtTestSetup : public u_Page
{
    Q_OBJECT

public:
    explicit u_CtTestSetup(u_MainWindow* window);
    ~u_CtTestSetup() override;

    const Ui_u_CtTestSetup* form() const { return ui; }
    void startCtTest();
    TestSetup::TestType chosenTestType() const;

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    Ct typedCt() const;

    Ui_u_CtTestSetup* ui;
    qint64 prvStationRecordKey = -1;
};
