#pragma once

#include "Common/structs/MetPowerPair.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/Iu_PageOf.h"
#include "u_MainWindow.h"

#include <QColor>
#include <QFont>
#include <QVector>

class DatabaseHandle;

// Base of every field tester page, on the library's record page (its
// requests go out through the page's generic request, those with a rule of
// their own here), the view keys F7 to F10, the
// refresh from the copies on every show, the test-session question before a
// new test, CANCEL and CONTINUE of a result page and the shared constants
// and database handle of all pages.
class u_Page : public Iu_PageOf<KevaruRecords>
{
    Q_OBJECT

public:
    enum TestDisplayState { ACTIVE = 0, DISPLAYACTIVE = 1, DISPLAYONLY = 2 };
    // What a meter test result page shows: the running test, the finished
    // one while the core waits, a result of the session under review, or a
    // stored result that no status changes.
    enum DisplayState {
        SHOW_ACTIVE_RESULT = 0,
        SHOW_ACTIVE_PAUSED_RESULT = 1,
        SHOW_ACTIVE_REVIEW_RESULT = 2,
        SHOW_DB_RESULT = 3
    };

    static const QString sessionQuestionTitle;
    static const QString sessionQuestion;
    static const QString cancelQuestion;
    // CONTINUE follows a skipped test this much later.
    static constexpr int continueAfterSkipMs = 140;
    static constexpr double customerLoadAmps = 0.025;

    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    // One handle for all pages, on the unit's database; opened by its first query.
    static DatabaseHandle& myDB();
    static const QVector<double> burdensList;
    static const QVector<qint32> meterClassesList;
    static const QColor mintGreen;
    static const QColor pink;
    static const QColor yellow;
    static const QColor blue;
    static const QFont fontHeader;
    static const QFont fontBoldContent;
    static const QFont fontSmallBoldContent;

    const MeterStation& getMeterStationInfo() const;

    void setUserPreferences(const KevaruPreferences1_0_1& prefs, eLambda retLambda);
    void setProbeRange(quint8 probe, quint8 range);
    void saveTestSession();
    void newTestSession();
    void continueNextTest(eLambda retLambda);

    void cancelTest();
    bool verifyTestSession();
    bool isCustomerLoad() const;
    static QString getVoltagePhaseString(const MetPowerPair& pair);

    TestDisplayState getDisplayState() const { return displayState; }
    void setDisplayState(TestDisplayState state) { displayState = state; }

protected:
    bool _keyPressEvent(QKeyEvent* event) override;

    // The summary of the session held in the status, shown afresh.
    void showSequenceSummary();

    TestDisplayState displayState = ACTIVE;
    u_MainWindow* myWindow;
};
