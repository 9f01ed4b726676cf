#pragma once

#include "u_Menu.h"

#include "Common/structs/db/TestSetup.h"

#include <functional>

// SIMULATION, and MAN IN THE MID, which starts a one-test sequence of its own.
class u_ManualMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_ManualMenu(u_MainWindow* window);

    // Edits the MITM test's setup in the test setup popup; false when the
    // user cancels it. Tests replace it.
    using SetupEditor = std::function<bool(TestSetup& setup, QWidget* parent)>;
    static void setSetupEditor(SetupEditor editor);
    static SetupEditor defaultSetupEditor();

    static constexpr double defaultTolerance = 1.0;

public slots:
    void on_btnMenu2_clicked() override;
};
