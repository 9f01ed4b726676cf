#pragma once

#include <QString>

class TestSetup;

// The words of the tests: the default tag a new test gets and the readable
// title shown in sequence lists.
class TestSetupText
{
public:
    // Empty, with a debug line, for a kind without a tag.
    static QString defaultTag(const TestSetup& setup);
    // Empty, with a debug line, when the kind or load point is not known.
    static QString description(const TestSetup& setup);
};
