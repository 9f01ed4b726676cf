#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"

#include <functional>

class QWidget;

// How the sequence pages run the test setup wizard: modally on a page, with
// the test, the sequence's service, the unit configuration and whether the
// user may change the test. Each page holds a runner that tests replace.
class TestSetupWizard
{
public:
    struct Outcome
    {
        bool accepted = false;
        TestSetup test;
    };
    using Runner = std::function<Outcome(const TestSetup& setup, const Service& service,
                                         const KevaruConfig_2_0_0& config, bool readOnly, QWidget* parent)>;

    TestSetupWizard() = delete;

    // The program's runner.
    static Outcome runModal(const TestSetup& setup, const Service& service, const KevaruConfig_2_0_0& config,
                            bool readOnly, QWidget* parent);
};
