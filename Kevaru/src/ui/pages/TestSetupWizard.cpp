#include "TestSetupWizard.h"

#include <QDebug>

TestSetupWizard::Outcome TestSetupWizard::runModal(const TestSetup& setup, const Service& service,
                                                   const KevaruConfig_2_0_0& config, bool readOnly, QWidget* parent)
{
    Q_UNUSED(service)
    Q_UNUSED(config)
    Q_UNUSED(readOnly)
    Q_UNUSED(parent)
    // The wizard popup is not part of the program yet: every run reads as cancelled.
    qWarning() << Q_FUNC_INFO << "Test setup wizard is not available";
    return {false, setup};
}
