#pragma once

#include <QVector>

class QLabel;
class QLineEdit;
class Service;
class TestSetup;

// How a sequence editor shows whether the test of a row can run: its index
// and its text boxes take the error roles of the program's theme.
class TestRowMarks
{
public:
    TestRowMarks() = delete;

    // A meter test is checked against the service's loads, any other test on its own.
    static bool isValidFor(const TestSetup& setup, const Service& service);
    static void mark(bool valid, QLabel* index, const QVector<QLineEdit*>& boxes);
    static bool isMarkedInvalid(const QLabel* index);
};
