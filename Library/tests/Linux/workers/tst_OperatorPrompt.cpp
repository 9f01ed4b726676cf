/*
 * Drives an OperatorPrompt through its open, answer and close cycle and checks what it reports at
 * each point. Two wait-state tables feed the tests, one from KevaruStatus and one from
 * YarloStatus, and each turns state numbers into wire names. A shared list of answer calls lets a
 * test try the whole set of answers against one state and see which is accepted. The other tests
 * look at the signals sent on the way, the reply values that remain after the prompt closes, and a
 * state number that has no name.
 */
#include "Linux/workers/OperatorPrompt.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "helpers/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {
using P = OperatorPrompt;
using WireNames = QMap<qint32, QString>;

// The table is built from two parallel lists, so it depends on keys() and values() giving the
// entries in the same order.
QMap<qint32, QString> fieldTesterNames()
{
    return P::wireNameTable(KevaruStatus::waitStateLut.keys(), KevaruStatus::waitStateLut.values());
}

// The number list goes in first and the name list second, because the numbers are the keys of the
// resulting table.
QMap<qint32, QString> consoleNames()
{
    return P::wireNameTable(YarloStatus::userInputStateValMap.values(), YarloStatus::userInputStateValMap.names());
}

// Every answer a remote client or the window can give, with a value that
// differs from the prompt's defaults.
const QVector<std::pair<P::Answer, std::function<ErrorCodeString(P&)>>>& allAnswers()
{
    // Built on the first call and then shared by reference, so the range loops in the tests can
    // bind to its elements without copying the std::function objects.
    static const QVector<std::pair<P::Answer, std::function<ErrorCodeString(P&)>>> answers{
        {P::ContinueAnswer, [](P& p) { return p.answerContinue(); }},
        {P::InfoAnswer, [](P& p) { return p.answerInfo(); }},
        {P::ErrorAnswer, [](P& p) { return p.answerError(); }},
        {P::BoolAnswer, [](P& p) { return p.answerBool(true); }},
        {P::IntAnswer, [](P& p) { return p.answerInt(42); }},
        {P::DoubleAnswer, [](P& p) { return p.answerDouble(2.5); }},
        {P::StringAnswer, [](P& p) { return p.answerString(QStringLiteral("notes")); }},
        {P::MultiOptionAnswer, [](P& p) { return p.answerMultiOption(2); }},
        {P::RatioVerificationAnswer, [](P& p) { return p.answerRatioVerification(1, 400, 5, true); }},
    };
    return answers;
}
}

class tst_OperatorPrompt : public QObject
{
    Q_OBJECT

private slots:
    void eachStateTakesItsOwnAnswer_data();
    void eachStateTakesItsOwnAnswer();
    void refusalTexts_data();
    void refusalTexts();
    void closeAndChanges();
    void valuesKeptOnlyWhenAccepted();
    void optionTakenOnce();
    void unknownStateTakesNoAnswer();
};

// Makes one row per state for each of the two tables. Several states can share an answer: the
// delay and paused states both take ContinueAnswer, and the CT and VT ratio states both take
// RatioVerificationAnswer. The "none" rows carry NoAnswer, which no entry of allAnswers() has, so
// for them the test expects nine refusals.
void tst_OperatorPrompt::eachStateTakesItsOwnAnswer_data()
{
    QTest::addColumn<WireNames>("names");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("wireName");
    // The enum travels as an int and is turned back with P::Answer(answer) where the test needs
    // it.
    QTest::addColumn<int>("answer");
    using K = KevaruStatus;
    const auto field = fieldTesterNames();
    const std::tuple<int, const char*, P::Answer> fieldRows[] = {
        {K::ZV_WAIT_NONE, "none", P::NoAnswer},
        {K::ZV_WAIT_DELAY, "delay", P::ContinueAnswer},
        {K::ZV_WAIT_PAUSED, "paused", P::ContinueAnswer},
        {K::ZV_WAIT_INFO_MSG, "infoMsg", P::InfoAnswer},
        {K::ZV_WAIT_ERROR_MSG, "errorMsg", P::ErrorAnswer},
        {K::ZV_WAIT_FOR_BOOL_REPLY, "waitForBool", P::BoolAnswer},
        {K::ZV_WAIT_FOR_INT_REPLY, "waitForInt", P::IntAnswer},
        {K::ZV_WAIT_FOR_DOUBLE_REPLY, "waitForDouble", P::DoubleAnswer},
        {K::ZV_WAIT_FOR_STRING_REPLY, "waitForString", P::StringAnswer},
        {K::ZV_WAIT_FOR_MULTI_OPTION_REPLY, "waitForMultiOption", P::MultiOptionAnswer},
        {K::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY, "waitForCtRatioVrfy", P::RatioVerificationAnswer},
        {K::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY, "waitForVtRatioVrfy", P::RatioVerificationAnswer},
    };
    for (const auto& [state, name, answer] : fieldRows)
        QTest::addRow("field tester %s", name) << field << state << QString(name) << int(answer);

    using Y = YarloStatus;
    // The same wire names come back here with the other program's state numbers, which is why each
    // row carries its own name table. Only this table has measureErrorMsg, a second state closed
    // by ErrorAnswer.
    const auto console = consoleNames();
    const std::tuple<int, const char*, P::Answer> consoleRows[] = {
        {Y::YRL_WAIT_NONE, "none", P::NoAnswer},
        {Y::YRL_WAIT_DELAY, "delay", P::ContinueAnswer},
        {Y::YRL_WAIT_PAUSED, "paused", P::ContinueAnswer},
        {Y::YRL_WAIT_INFO_MSG, "infoMsg", P::InfoAnswer},
        {Y::YRL_WAIT_ERROR_MSG, "errorMsg", P::ErrorAnswer},
        {Y::YRL_WAIT_MEASURE_ERROR_MSG, "measureErrorMsg", P::ErrorAnswer},
        {Y::YRL_WAIT_FOR_BOOL_REPLY, "waitForBool", P::BoolAnswer},
        {Y::YRL_WAIT_FOR_INT_REPLY, "waitForInt", P::IntAnswer},
        {Y::YRL_WAIT_FOR_DOUBLE_REPLY, "waitForDouble", P::DoubleAnswer},
        {Y::YRL_WAIT_FOR_STRING_REPLY, "waitForString", P::StringAnswer},
    };
    for (const auto& [state, name, answer] : consoleRows)
        QTest::addRow("console %s", name) << console << state << QString(name) << int(answer);
}

// The state's own answer closes the prompt; every other one is refused with
// its text and leaves the prompt as it was.
void tst_OperatorPrompt::eachStateTakesItsOwnAnswer()
{
    // The alias is needed here: QFETCH is a macro, and the comma inside QMap<qint32, QString>
    // would split it into an extra argument.
    QFETCH(WireNames, names);
    QFETCH(int, state);
    QFETCH(QString, wireName);
    QFETCH(int, answer);
    // A new prompt is made for each answer, because an accepted one closes the prompt and the
    // answers after it would then be refused for the wrong reason.
    for (const auto& [kind, give] : allAnswers()) {
        P prompt(names);
        prompt.open(state, QStringLiteral("Question"));
        QCOMPARE(prompt.wireName(), wireName);
        // The expected answer is looked up from the wire name alone, so this mapping has to agree
        // with what the prompt accepts for the state itself.
        QCOMPARE(P::answerOf(wireName), P::Answer(answer));
        const ErrorCodeString result = give(prompt);
        if (kind == answer) {
            QCOMPARE(result, ErrorCodeString());
            QVERIFY(!prompt.isOpen());
            // A closed prompt is back at the "none" name with no message, so nothing of the old
            // question can still be read from it.
            QCOMPARE(prompt.wireName(), QStringLiteral("none"));
            QCOMPARE(prompt.message(), QString());
        } else {
            QCOMPARE(result, ErrorCodeString(ERR_UNEXPECTED_RESPONSE, P::refusal(kind)));
            QCOMPARE(prompt.state(), state);
            // This holds for the "none" rows too: a message given to open() stays readable even
            // when the state itself expects no answer.
            QCOMPARE(prompt.message(), QStringLiteral("Question"));
        }
    }
}

// The texts are spelled out here because eachStateTakesItsOwnAnswer compares with P::refusal(kind)
// and would follow a changed wording without failing.
void tst_OperatorPrompt::refusalTexts_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("continue") << int(P::ContinueAnswer) << "Not expecting continue signal";
    QTest::newRow("info") << int(P::InfoAnswer) << "No info popup to close";
    QTest::newRow("error") << int(P::ErrorAnswer) << "No error popup to close";
    QTest::newRow("bool") << int(P::BoolAnswer) << "Not expecting a boolean";
    QTest::newRow("int") << int(P::IntAnswer) << "Not expecting an integer";
    QTest::newRow("double") << int(P::DoubleAnswer) << "Not expecting a double";
    QTest::newRow("string") << int(P::StringAnswer) << "Not expecting a string";
    QTest::newRow("option") << int(P::MultiOptionAnswer) << "Not expecting a non-integer response";
    QTest::newRow("ratio") << int(P::RatioVerificationAnswer)
                           << "Expected response is incompatible with Ratio verification";
}

// With no prompt open every answer is refused with the system's own text.
void tst_OperatorPrompt::refusalTexts()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    // The prompt is never opened, so one instance serves the whole loop. The loop only serves to
    // find the call whose kind matches the row.
    P prompt(fieldTesterNames());
    for (const auto& [kind, give] : allAnswers()) {
        if (kind == answer)
            QCOMPARE(give(prompt), ErrorCodeString(ERR_UNEXPECTED_RESPONSE, text));
    }
}

void tst_OperatorPrompt::closeAndChanges()
{
    P prompt(fieldTesterNames());
    // The spy has to exist before the first open(), since the test counts both the opening and the
    // closing signal.
    QSignalSpy changes(&prompt, &P::changed);
    QVERIFY(!prompt.isOpen());
    prompt.open(KevaruStatus::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY, QStringLiteral("Enter CT #1 Nameplate Ratio"));
    QVERIFY(prompt.isOpen());
    prompt.close();
    QVERIFY(!prompt.isOpen());
    QCOMPARE(prompt.wireName(), QStringLiteral("none"));
    // One signal for open() and one for close(). Each carries the state and message that hold from
    // then on, so the second has the no-wait state and an empty text.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0),
             (QList<QVariant>{int(KevaruStatus::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY), "Enter CT #1 Nameplate Ratio"}));
    QCOMPARE(changes.at(1), (QList<QVariant>{int(KevaruStatus::ZV_WAIT_NONE), QString()}));

    // An accepted answer closes through the same signal, before its caller
    // hears of it; a refused one says nothing.
    qRegisterMetaType<P::Answer>();
    // QSignalSpy stores signal arguments as QVariant, so P::Answer has to be a registered metatype
    // before this spy is made.
    QSignalSpy answers(&prompt, &P::answered);
    prompt.open(KevaruStatus::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Go on?"));
    // Drops the signal that open() has just sent, so the counts below belong to the answers alone.
    changes.clear();
    QCOMPARE(prompt.answerInfo().errorCode, qint32(ERR_UNEXPECTED_RESPONSE));
    QCOMPARE(changes.size(), 0);
    QCOMPARE(answers.size(), 0);
    QCOMPARE(prompt.answerBool(false), ErrorCodeString());
    // The refused answerInfo() left the prompt open, so answerBool() is still accepted and adds
    // exactly one change.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), int(KevaruStatus::ZV_WAIT_NONE));
    // Told after the close, with the text the prompt had.
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).at(0).toInt(), int(P::BoolAnswer));
    QCOMPARE(answers.at(0).at(1).toString(), QStringLiteral("Go on?"));
}

// One prompt is used for the whole test, so the values read at the end have also lived through the
// later prompts.
void tst_OperatorPrompt::valuesKeptOnlyWhenAccepted()
{
    using K = KevaruStatus;
    P prompt(fieldTesterNames());
    // Refused: nothing is kept.
    prompt.answerBool(true);
    prompt.answerInt(7);
    prompt.answerDouble(1.5);
    prompt.answerString(QStringLiteral("x"));
    prompt.answerRatioVerification(1, 400, 5, true);
    // These are the defaults. The calls above passed different values, so a reply stored before
    // the refusal check would show up here.
    QCOMPARE(prompt.boolReply(), false);
    QCOMPARE(prompt.intReply(), 0);
    QCOMPARE(prompt.doubleReply(), 0.0);
    QCOMPARE(prompt.stringReply(), QString());
    QCOMPARE(prompt.ratioVerificationReply().primary, 0);

    // Opens the prompt in the state that fits and then gives the answer. The order matters: with
    // no prompt open the answer would be refused and its value dropped.
    const auto answered = [&](K::ZV_USER_WAIT_STATE state, const std::function<ErrorCodeString()>& give) {
        prompt.open(state, QStringLiteral("?"));
        return give().errorCode == ERR_NONE;
    };
    QVERIFY(answered(K::ZV_WAIT_FOR_BOOL_REPLY, [&] { return prompt.answerBool(true); }));
    QVERIFY(answered(K::ZV_WAIT_FOR_INT_REPLY, [&] { return prompt.answerInt(-3); }));
    QVERIFY(answered(K::ZV_WAIT_FOR_DOUBLE_REPLY, [&] { return prompt.answerDouble(12.25); }));
    QVERIFY(answered(K::ZV_WAIT_FOR_STRING_REPLY, [&] { return prompt.answerString(QStringLiteral("done")); }));
    QVERIFY(answered(K::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY,
                     [&] { return prompt.answerRatioVerification(-1, 14400, 120, true); }));
    // The boolean was accepted first and four more prompts have opened and closed since, so this
    // also shows that a later prompt does not clear an earlier reply of another kind.
    QCOMPARE(prompt.boolReply(), true);
    QCOMPARE(prompt.intReply(), -3);
    QCOMPARE(prompt.doubleReply(), 12.25);
    QCOMPARE(prompt.stringReply(), QStringLiteral("done"));
    const P::RatioReply ratio = prompt.ratioVerificationReply();
    // The four arguments come back in the order they were given: -1 as reply, 14400 as primary,
    // 120 as secondary and true as copyToAll. A negative reply is kept as it is.
    QCOMPARE(ratio.reply, -1);
    QCOMPARE(ratio.primary, 14400);
    QCOMPARE(ratio.secondary, 120);
    QCOMPARE(ratio.copyToAll, true);
}

// Option 0 is a real choice, so the reply is an optional: "nothing chosen" has to differ from "the
// first option chosen". Zero is used here because a plain integer could not tell the two apart.
void tst_OperatorPrompt::optionTakenOnce()
{
    P prompt(fieldTesterNames());
    QVERIFY(!prompt.takeMultiOptionReply());
    prompt.answerMultiOption(0); // refused: no option prompt open
    QVERIFY(!prompt.takeMultiOptionReply());
    prompt.open(KevaruStatus::ZV_WAIT_FOR_MULTI_OPTION_REPLY, QStringLiteral("Try again?"));
    QCOMPARE(prompt.answerMultiOption(0), ErrorCodeString());
    // Taking the reply also empties it. The first call gives 0 and the next gives nothing, so one
    // choice cannot be acted on twice.
    QCOMPARE(prompt.takeMultiOptionReply(), std::optional<qint32>(0));
    QVERIFY(!prompt.takeMultiOptionReply());
}

// A state the table does not name is still held, reads as the no-prompt
// name, and takes no answer.
void tst_OperatorPrompt::unknownStateTakesNoAnswer()
{
    P prompt(consoleNames());
    // Has to come before open(), which logs the warning. Qt Test also fails the test if the
    // announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no wire name for wait state 42"));
    prompt.open(42, QStringLiteral("?"));
    // isOpen() is true while wireName() reads "none", so the wire name alone does not tell whether
    // a prompt is open.
    QVERIFY(prompt.isOpen());
    QCOMPARE(prompt.wireName(), QStringLiteral("none"));
    for (const auto& [kind, give] : allAnswers())
        QCOMPARE(give(prompt), ErrorCodeString(ERR_UNEXPECTED_RESPONSE, P::refusal(kind)));
    prompt.close();
    QVERIFY(!prompt.isOpen());
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
ORVANE_TEST_MAIN(tst_OperatorPrompt)
#include "tst_OperatorPrompt.moc"
