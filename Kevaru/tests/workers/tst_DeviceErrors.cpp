/*
 * Drives one error report through DeviceErrors for each table row and compares what it leaves on a
 * fake bench. The data function supplies the situation and the expected outcome; the test function
 * builds a new bench from the first half, makes a single react call, and checks the second half.
 * Everything checked is read back from the bench, so its status must be filled in before the call.
 */
#include "helpers/FakeKevaruBench.h"
#include "helpers/TestRegistry.h"

#include "workers/DeviceErrors.h"

#include <QTest>

// The unit's reaction to an error an engine or the monitor reports, on a
// fake bench with no core thread: by mode, running test and reporter, the
// orders given, the prompt raised and the failure a restart question leaves
// for the engine to take.
class tst_DeviceErrors : public QObject
{
    Q_OBJECT

private slots:
    void react_data();
    void react();
};

void tst_DeviceErrors::react_data()
{
    using S = KevaruStatus;
    using T = TestSetup;
    // The first four columns are input, the rest expectation; each row must stream its values in
    // this order and with these exact types. Enum values travel as int, so they need no metatype
    // declaration.
    QTest::addColumn<bool>("inSequence");
    QTest::addColumn<int>("testType");
    QTest::addColumn<bool>("fromGenerator");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<int>("promptState");
    QTest::addColumn<QString>("promptText");
    // The restart question's accept button; empty where none is asked.
    QTest::addColumn<QString>("acceptButton");

    // Compared character for character, including the line break.
    const QString openText = QStringLiteral("Detected an open circuit. Please fix the current cables.\r\nContinue?");
    const QString feedbackText = QStringLiteral("Circuit may be open. Check the test switch, then hit Enter to restart.");
    const QString reported = QStringLiteral("reported");
    const int seq = S::ZV_MODE_SEQUENCE;
    const int idle = S::ZV_MODE_IDLE;
    QTest::newRow("open circuit in a sequence: continue?")
        << true << int(T::CtRatio) << false << int(ERR_WFG_OPEN_CIRCUIT) << QStringList{"powerOff wait"} << seq
        << int(S::ZV_WAIT_FOR_BOOL_REPLY) << openText << "CONTINUE";
    QTest::newRow("generator lost feedback in admittance: try again?")
        << true << int(T::CtAdmittance) << true << int(ERR_WFG_FEEDBACK) << QStringList{"powerOff wait"} << seq
        << int(S::ZV_WAIT_FOR_BOOL_REPLY) << feedbackText << "TRY AGAIN";
    // Differs from the row above only in the reporter, which turns the question into a plain error
    // and the mode from sequence to idle.
    QTest::newRow("lost feedback from another reporter ends the sequence")
        << true << int(T::CtAdmittance) << false << int(ERR_WFG_FEEDBACK) << QStringList{"idle"} << idle
        << int(S::ZV_WAIT_ERROR_MSG) << reported << "";
    // Here the reporter is the generator again and only the test type departs from the question
    // row, so both conditions are pinned separately.
    QTest::newRow("lost feedback outside admittance ends the sequence")
        << true << int(T::CtRatio) << true << int(ERR_WFG_FEEDBACK) << QStringList{"idle"} << idle
        << int(S::ZV_WAIT_ERROR_MSG) << reported << "";
    QTest::newRow("open circuit outside a sequence: idle and the error")
        << false << int(T::TestTypeUnknown) << true << int(ERR_WFG_OPEN_CIRCUIT) << QStringList{"idle"} << idle
        << int(S::ZV_WAIT_ERROR_MSG) << reported << "";
    QTest::newRow("no error changes nothing")
        << true << int(T::CtRatio) << true << int(ERR_NONE) << QStringList() << seq << int(S::ZV_WAIT_NONE) << ""
        << "";
}

void tst_DeviceErrors::react()
{
    QFETCH(bool, inSequence);
    QFETCH(int, testType);
    QFETCH(bool, fromGenerator);
    QFETCH(int, code);
    QFETCH(QStringList, calls);
    QFETCH(int, modeAfter);
    QFETCH(int, promptState);
    QFETCH(QString, promptText);
    QFETCH(QString, acceptButton);

    FakeKevaruBench bench;
    bench.status.operatingMode = inSequence ? KevaruStatus::ZV_MODE_SEQUENCE : KevaruStatus::ZV_MODE_IDLE;
    TestSetup setup;
    setup.testType = TestSetup::TestType(testType);
    bench.status.activeTestSetup = setup;
    bench.status.activeTestResult = GenTestResult(setup);
    // The text "reported" differs from both question texts, so the checks can tell the original
    // error from the prompt.
    const ErrorCodeString error(code, code == ERR_NONE ? QString() : QStringLiteral("reported"));

    DeviceErrors(bench).react(error, fromGenerator);

    // The whole list must match, so an extra, missing or reordered order fails; "powerOff wait" is
    // one entry.
    QCOMPARE(bench.calls, calls);
    QCOMPARE(int(bench.status.operatingMode), modeAfter);
    QCOMPARE(int(bench.status.userInputState), promptState);
    QCOMPARE(bench.status.userInputStateMsg, promptText);
    // Rows without a question stop here, leaving the buttons and the stored failure unchecked.
    if (acceptButton.isEmpty())
        return;
    // Position matters: refusal sits at index 0, acceptance at index 1.
    QCOMPARE(bench.status.boolReplyButtons[0], QStringLiteral("CANCEL"));
    QCOMPARE(bench.status.boolReplyButtons[1], acceptButton);
    // The engine takes the reported error, not the question's text, once
    // the operator answers.
    QCOMPARE(bench.takeFailure().toString(), error.toString());
}

ORVANE_TEST_GUILESS_MAIN(tst_DeviceErrors)
#include "tst_DeviceErrors.moc"
