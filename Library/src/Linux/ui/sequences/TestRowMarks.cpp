/*
 * Judges whether a row's test can run and writes the verdict into the theme roles of its widgets,
 * where isMarkedInvalid() reads it back from the index label alone.
 */
#include "TestRowMarks.h"

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>

bool TestRowMarks::isValidFor(const TestSetup& setup, const Service& service)
{
    if (!TestSetup::isMeterTest(setup.testType))
        return setup.isValid(false).errorCode == 0;
    const ErrorCodeString result = setup.isValidBasedOnService(service.serviceName());
    if (result.errorCode != 0)
        qDebug() << "-- " << result.errorString;
    return result.errorCode == 0;
}

void TestRowMarks::mark(bool valid, QLabel* index, const QVector<QLineEdit*>& boxes)
{
    // isMarkedInvalid() compares against the exact text testIndexError, so renaming this role here
    // alone would make every row read as valid.
    ThemeRole::setRole(index, valid ? QStringLiteral("testIndex") : QStringLiteral("testIndexError"));
    const QString box = valid ? QStringLiteral("testTxtBox") : QStringLiteral("testTxtBoxError");
    for (QLineEdit* line : boxes)
        ThemeRole::setRole(line, box);
}

bool TestRowMarks::isMarkedInvalid(const QLabel* index)
{
    return ThemeRole::role(index) == QLatin1String("testIndexError");
}
