#pragma once

#include "ui/u_Page.h"

class Ui_u_SequenceStatus;
class u_CustomTableWidget;

// "SEQUENCE STATUS": every iteration of every test of the running sequence,
// done (its verdict and error), running or pending. Rebuilt once per
// finished test, not on every broadcast, so a selection and the scroll
// position stay while a test runs.
class u_SequenceStatus : public u_Page
{
    Q_OBJECT

public:
    explicit u_SequenceStatus(u_MainWindow* mWindow);
    ~u_SequenceStatus() override;

    u_CustomTableWidget* table() const { return resultsTable; }

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

protected:
    void processShowEvent() override;

private:
    void redrawUI(const PazzikStatus& status);

    Ui_u_SequenceStatus* ui;
    u_CustomTableWidget* resultsTable;
    int numOfResults = -1;
};
