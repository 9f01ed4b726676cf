#pragma once

#include "Common/structs/db/TestSetup.h"

class Service;

#include <QMap>
#include <QString>
#include <QStringList>

// The meter tests and load points that the test setup wizards of the field
// tester and the meter test board offer, with the notes shown under them,
// and the conversions between the wizards' list texts and the names and
// enumerations of a TestSetup. Built on first use, constant afterwards.
class MeterTestChoices
{
public:
    MeterTestChoices() = delete;

    // Test type list text to its note.
    static const QMap<QString, QString>& meterTestList();
    // Load name (a stored wfgSetupName) to its note. The customer load "CL"
    // has no row: the programs that offer it add their own.
    static const QMap<QString, QString>& loadList();
    // In the order of TestSetup::MeasureType, so that a list index is the type.
    static const QStringList& measTypeList();
    // The load names shown together with their S-named twin, "FL / SFL".
    static const QStringList& updatedLoadTypesInUI();

    // Shown load text to stored name; any other text is returned unchanged.
    static QString replaceLoadType(const QString& loadType);
    // Stored name to shown text; any other name is returned unchanged.
    static QString getUpdatedLoadType(const QString& loadType);
    // The loads of the universal or a three-phase service as a list shows
    // them; none, and known false, for any other service.
    static QStringList shownLoads(const Service& service, bool& known);

    // TestTypeUnknown for a text outside the list.
    static TestSetup::TestType toMeterTestType(const QString& uiTestTypeString);
    // MeasureTypeUnknown for a text outside "WH", "VAR", "VA" (case counts).
    static TestSetup::MeasureType toMeasureTypeString(const QString& uiMeasureTypeVal);
    // The list text of a meter test type; empty for other types.
    static QString meterTestText(TestSetup::TestType type);
};
