#pragma once

#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QColor>
#include <QStringList>
#include <QVector>

class u_CustomTableWidget;

// The nine result tables of the sequence summary: how a station's sequence
// result is sorted into categories and how each category's rows are written,
// with their number formats and colours.
class SummaryTables
{
public:
    enum Category {
        MET_INDEX = 0,
        RWB_INDEX = 1,
        RAT_INDEX = 2,
        BUR_INDEX = 3,
        SS_INDEX = 4,
        ADM_INDEX = 5,
        DEMAG_INDEX = 6,
        CT_VRFY_INDEX = 7,
        VT_VRFY_INDEX = 8,
        NUM_TEST_RESULT_TYPES = 9
    };
    using Sorted = QVector<QVector<GenTestResult>>;

    // What a row may need besides its own result.
    struct Context
    {
        const MeterStation& station;
        const MeterSequenceResult& meterRun;
        bool useRegistration;
    };

    static const QVector<QStringList> headersList;
    static const QStringList btnF1Text;
    static const QStringList tableTitle;
    static const QVector<QVector<int>> columnWidths;

    static const QColor passColor;
    static const QColor failColor;
    static const QColor otherColor;
    static const QColor asFoundColor;

    SummaryTables() = delete;

    static Sorted sort(const MeterStationSequenceResult& result);
    // The category's headers as shown: "REG" for "%ERR" under registration.
    static QStringList headers(int category, bool useRegistration);
    static void build(u_CustomTableWidget* table, int category, const QVector<GenTestResult>& results,
                      const Context& context);

    static QString indexText(const GenTestResult& result);
    static QString getMeterTestParamStr(const GenTestResult& result);
    // The fields every kind of result has, without copying the result.
    static const I_TestResult& head(const GenTestResult& result);

    static void setPassFailColors(u_CustomTableWidget* table);
    static void clearSkippedValues(u_CustomTableWidget* table);

private:
    static QString meterParam(const MeterTestResult& test);
    static void setupMetTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results, const Context& context);
    static void setupRatioTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results,
                                const MeterStation& station);
    static void setupBurTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results,
                              const MeterStation& station);
    static void setupSSTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results);
    static void setupAdmTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results);
    static void setupVerdictTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results);
    static void appendAsFoundBlock(u_CustomTableWidget* table, const MeterSequenceResult& meterRun,
                                   bool useRegistration);
    static void appendSeparator(u_CustomTableWidget* table, int columns);
};
