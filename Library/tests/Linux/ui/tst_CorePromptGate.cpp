#include "helpers/TestRegistry.h"

#include "Linux/ui/CorePromptGate.h"

#include <QtTest>

#include <functional>

// The prompt rule of the main windows, step by step: each row is a series of
// events and whether the core's prompt (state 3, "Hot") then asks for a popup.
class tst_CorePromptGate : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

namespace {
// Events: 'A' a status asking the prompt, 'B' one asking another prompt
// (state 5, same text), 'N' one asking nothing, 'C' the popup closed
// unanswered, 'X' the popup answered, 'T' the core took the last answer.
struct Script
{
    CorePromptGate gate;
    QVector<eLambda> answers;
    quint64 shown = 0;
    QString opened;

    void run(const QString& events)
    {
        for (QChar e : events) {
            switch (e.toLatin1()) {
            case 'A': status(3, QStringLiteral("Hot")); break;
            case 'B': status(5, QStringLiteral("Hot")); break;
            case 'N': status(0, QString()); break;
            case 'C': gate.popupFinished(shown); break;
            case 'X': answers << gate.answerTaken(); gate.popupFinished(shown); break;
            case 'T': answers.takeLast()(ErrorCodeString()); break;
            }
        }
    }
    void status(int state, const QString& text)
    {
        const bool fresh = gate.isNewPrompt(state, text);
        if (fresh && state != 0) {
            shown = gate.currentPrompt();
            opened += QLatin1Char('o');
        } else {
            opened += QLatin1Char('.');
        }
    }
};
}

void tst_CorePromptGate::rule_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("opened");
    QTest::newRow("same prompt, one popup") << "AAA" << "o..";
    QTest::newRow("nothing asked at first") << "NA" << ".o";
    QTest::newRow("new state, same text") << "AB" << "oo";
    QTest::newRow("closed unanswered asks again") << "ACA" << "oo";
    QTest::newRow("answered: stale statuses open nothing") << "AXAA" << "o..";
    QTest::newRow("answer taken, asked again") << "AXATA" << "o.o";
    QTest::newRow("answer taken, then none") << "AXTN" << "o.";
    QTest::newRow("late answer of a replaced popup") << "AXBTB" << "oo.";
}

void tst_CorePromptGate::rule()
{
    QFETCH(QString, events);
    QFETCH(QString, opened);
    Script script;
    script.run(events);
    QCOMPARE(script.opened, opened);
}

ORVANE_TEST_GUILESS_MAIN(tst_CorePromptGate)
#include "tst_CorePromptGate.moc"
