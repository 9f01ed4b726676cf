/*
 * Runs the wizard to its end; anything but acceptance hands back the caller's setup unchanged.
 */
#include "EditorTestPrompt.h"

#include "u_TestSetup.h"

#include <QDialog>

EditorTestPrompt::Outcome EditorTestPrompt::runModal(const TestSetup& setup, const Service& service, QWidget* parent)
{
    u_TestSetup wizard(setup, service, false, parent);
    if (wizard.exec() != QDialog::Accepted)
        return {false, setup};
    return {true, wizard.getTest()};
}
