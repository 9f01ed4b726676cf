#include "TestSetupWizard.h"

#include "u_TestSetup.h"

#include <QDialog>

TestSetupWizard::Outcome TestSetupWizard::runModal(const TestSetup& setup, const Service& service,
                                                   const KevaruConfig_2_0_0& config, bool readOnly, QWidget* parent)
{
    u_TestSetup popup(setup, service, config, readOnly, parent);
    const bool accepted = popup.exec() == QDialog::Accepted;
    return {accepted, accepted ? popup.getTest() : setup};
}
