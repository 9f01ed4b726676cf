#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

class Ui_u_SequenceStatus;
class u_CustomTableWidget;

// "SEQUENCE STATUS": every iteration of every test of the running sequence,
// done (its verdict and error), running or pending. Rebuilt once per
// finished test, not on every broadcast, so a selection and the scroll
// position stay while a test runs.
class u_SequenceStatus : public FormOwner<u_Page, Ui_u_SequenceStatus>
{
    Q_OBJECT

public:
    explicit u_SequenceStatus(u_MainWindow* mWindow);

    u_CustomTableWidget* table() const { return resultsTable; }

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

protected:
    void processShowEvent() override;

private:
    void redrawUI(const PazzikStatus& status);

    u_CustomTableWidget* resultsTable;
    int numOfResults = -1;
};
