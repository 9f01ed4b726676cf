#include "u_ManualMenu.h"

#include "Common/structs/db/Sequence.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"

#include <QPushButton>

namespace {
u_ManualMenu::SetupEditor& setupEditor()
{
    static u_ManualMenu::SetupEditor editor = u_ManualMenu::defaultSetupEditor();
    return editor;
}
}

u_ManualMenu::u_ManualMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("00_MainMenu/01_ManualTest/");
    setMenu(QStringLiteral("u_ManualMenu"), QStringLiteral("MANUAL MENU"), false,
            {{QStringLiteral("SIMULATION"), dir + QStringLiteral("SimulationTest.png"),
              QStringLiteral("u_ManualTestSetup"), true},
             {QStringLiteral("MAN IN THE MID"), dir + QStringLiteral("MitmTest.png"), QString(), false},
             {},
             {},
             {}});
}

void u_ManualMenu::setSetupEditor(SetupEditor editor)
{
    setupEditor() = editor ? std::move(editor) : defaultSetupEditor();
}

// Until the test setup popup of the sequence pages exists, the setup's
// targets are shown for a yes or no.
u_ManualMenu::SetupEditor u_ManualMenu::defaultSetupEditor()
{
    return [](TestSetup& setup, QWidget* parent) {
        u_YesNoMessageBox box(QStringLiteral("MITM test: %1 s, %2 Wh").arg(setup.evseSimTargetSeconds)
                                  .arg(setup.evseSimTargetEnergy),
                              QStringLiteral("START"), QStringLiteral("CANCEL"), parent, true);
        return box.exec() == QDialog::Accepted;
    };
}

void u_ManualMenu::on_btnMenu2_clicked()
{
    if (!myButtons.at(1)->isEnabled())
        return;
    double tolerance = defaultTolerance;
    showPromptBoxDouble(QStringLiteral("Enter Test Tolerance"), tolerance, QStringLiteral("1.0"));

    TestSetup setup;
    setup.testType = TestSetup::EvseManInTheMiddle;
    if (getPrevFixedConfig().hasMitmBoardConnected()) {
        setup.evseSimTargetSeconds = 1800;
        setup.evseSimTargetEnergy = 5000;
        if (!setupEditor()(setup, this))
            return;
    } else {
        setup.evseSimTargetSeconds = 0;
        setup.evseSimTargetEnergy = 0;
    }
    setup.evseTolerance = tolerance;

    Sequence sequence;
    sequence.service = PortType::isDcTest(getPortInfo().portType) ? QStringLiteral("DC") : QStringLiteral("AC");
    sequence.deviceType = Sequence::FEXO1;
    sequence.sequenceName = QStringLiteral("MANUAL SEQ - MAN IN THE MIDDLE");
    sequence.tolerance = tolerance;
    sequence.setups = {setup};
    gotoSequenceMode(sequence, [this](ErrorCodeString error) {
        if (error.errorCode != 0)
            showError(error);
    });
}
