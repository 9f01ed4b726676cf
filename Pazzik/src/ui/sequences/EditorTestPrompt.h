#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/Service.h"

#include <functional>

class QWidget;

// How the sequence editor has one test built or changed: the test setup
// wizard, run modally over the page on the test and the sequence's service.
// The editor holds a runner that tests replace.
class EditorTestPrompt
{
public:
    struct Outcome
    {
        bool accepted = false;
        TestSetup test;
    };
    using Runner = std::function<Outcome(const TestSetup& setup, const Service& service, QWidget* parent)>;

    EditorTestPrompt() = delete;

    // The program's runner.
    static Outcome runModal(const TestSetup& setup, const Service& service, QWidget* parent);
};
