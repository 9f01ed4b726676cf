#include "Linux/workers/PromptingWorker.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "helpers/TestRegistry.h"

#include <QTest>
#include <QThread>

namespace {
using P = OperatorPrompt;

// A core in a thread of its own that opens the prompt it is told to and
// notes what promptAnswered() hears.
class PromptedTestCore : public PromptingWorker
{
    Q_OBJECT

public:
    PromptedTestCore()
        : PromptingWorker(QStringLiteral("Prompted"),
                          P::wireNameTable(KevaruStatus::waitStateLut.keys(), KevaruStatus::waitStateLut.values()))
    {
    }
    void ask(qint32 state, const QString& message)
    {
        QMetaObject::invokeMethod(this, [=] { prompt.open(state, message); }, Qt::BlockingQueuedConnection);
    }
    QList<std::pair<P::Answer, QString>> heard;

protected:
    void _initialize() override {}
    void promptAnswered(P::Answer answer, const QString& message) override { heard.append({answer, message}); }
};

// The window's side: its signals carry the answers across threads.
class PromptRequester : public QObject
{
    Q_OBJECT

signals:
    void boolAnswer(bool value, eLambda retLambda);
    void ratioAnswer(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll, eLambda retLambda);
};
}

class tst_PromptingWorker : public QObject
{
    Q_OBJECT

private slots:
    // The program registers the callback types at start-up.
    void initTestCase() { qRegisterMetaType<eLambda>("eLambda"); }
    void answersComeBackToTheRequestersThread();
};

// An answer taken or refused comes back in the thread that asked; only the
// taken one reaches promptAnswered(), with the prompt's text.
void tst_PromptingWorker::answersComeBackToTheRequestersThread()
{
    auto* core = new PromptedTestCore();
    QCOMPARE(core->startWorkerBlocking().errorCode, 0);
    PromptRequester window;
    connect(&window, &PromptRequester::boolAnswer, core, &PromptingWorker::yesNoPopupClosed);
    connect(&window, &PromptRequester::ratioAnswer, core, &PromptingWorker::ratioVerificationPopupClosed);

    QList<std::pair<ErrorCodeString, QThread*>> answers;
    const eLambda noted = [&](const ErrorCodeString& result) { answers.append({result, QThread::currentThread()}); };
    core->ask(KevaruStatus::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY, QStringLiteral("Enter VT #3 Nameplate Ratio"));
    emit window.boolAnswer(true, noted);
    emit window.ratioAnswer(1, 14400, 120, false, noted);
    QTRY_COMPARE(answers.size(), 2);
    QCOMPARE(answers.at(0).first, ErrorCodeString(ERR_UNEXPECTED_RESPONSE, P::refusal(P::BoolAnswer)));
    QCOMPARE(answers.at(1).first, ErrorCodeString());
    QCOMPARE(answers.at(0).second, QThread::currentThread());
    QCOMPARE(answers.at(1).second, QThread::currentThread());

    QList<std::pair<P::Answer, QString>> heard;
    QMetaObject::invokeMethod(core, [&] { heard = core->heard; }, Qt::BlockingQueuedConnection);
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.at(0).first, P::RatioVerificationAnswer);
    QCOMPARE(heard.at(0).second, QStringLiteral("Enter VT #3 Nameplate Ratio"));
    ThreadedWorker::destroyAndWait(core);
}

ORVANE_TEST_MAIN(tst_PromptingWorker)
#include "tst_PromptingWorker.moc"
