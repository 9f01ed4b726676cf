#pragma once

#include "Common/structs/db/TestSetup.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The choices the test setup wizard offers and their notes, and the
// conversions between the texts on its pages and the names and enumerations
// of a TestSetup. Built once, constant afterwards. The meter tests' choices
// are the library's (MeterTestChoices), shared with the meter test board;
// the field tester adds its categories, CT and VT tests and the customer load.
class TestSetupChoices
{
public:
    TestSetupChoices() = delete;

    // Choice text to the note shown under it.
    static const QMap<QString, QString>& testCategList();
    static const QMap<QString, QString>& meterTestList();
    static const QMap<QString, QString>& ctTestList();
    static const QMap<QString, QString>& vtTestList();
    // Waveform setup name (a stored load name) to its note.
    static const QMap<QString, QString>& loadList();
    // In the order of TestSetup::MeasureType, so that a combo index is the type.
    static const QStringList& measTypeList();
    // The load names shown in the two-name form "FL / SFL".
    static const QStringList& updatedLoadTypesInUI();

    // Shown load text to stored name; any other text is returned unchanged.
    static QString replaceLoadType(const QString& loadType);
    // Stored name to shown text; any other name is returned unchanged.
    static QString getUpdatedLoadType(const QString& loadType);

    // TestTypeUnknown for a text outside each table.
    static TestSetup::TestType toMeterTestType(const QString& uiTestTypeString);
    static TestSetup::TestType toCtTestType(const QString& uiTestTypeString);
    // MeasureTypeUnknown for a text outside "WH", "VAR", "VA".
    static TestSetup::MeasureType toMeasureTypeString(const QString& uiMeasureTypeVal);
    // The page text of a meter or CT test type; empty for other types.
    static QString meterTestText(TestSetup::TestType type);
    static QString ctTestText(TestSetup::TestType type);
};
