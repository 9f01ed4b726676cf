#include "EditorTestPrompt.h"

#include <QDebug>

EditorTestPrompt::Outcome EditorTestPrompt::runModal(const TestSetup& setup, const Service& service, QWidget* parent)
{
    Q_UNUSED(service)
    Q_UNUSED(parent)
    qWarning() << Q_FUNC_INFO << "The test setup wizard is not part of this build";
    return {false, setup};
}
