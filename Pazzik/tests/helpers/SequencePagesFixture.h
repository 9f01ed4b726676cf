/*
 * Gives tests two kinds of help: rows put into and read from the program's database through an
 * external sqlite3 process, and scripted answers to modal popups. The row helpers build SQL text
 * and pass it to shell(), which starts a new process for each call. Sequences and tests are tied
 * by the keys the caller picks, so a test row needs the key of its sequence. Popup steps are
 * queued with answerInOrder() before the action that opens the popups, and the message texts can
 * be read from `seen` afterwards.
 */
#pragma once

#include "helpers/ModalAnswer.h"

#include "Common/drivers/RootPath.h"

#include <QDebug>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <functional>
#include <memory>

// What the sequence page tests share: the program's database read and
// written with the sqlite3 shell, stored sequences made in it, and the
// page's own popups answered in order with the text of each kept.
class SequencePagesFixture
{
public:
    static QString dbPath() { return RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")); }

    // Returns the standard output without surrounding white space. SQL errors go to the log only,
    // so a failed INSERT does not show in the return value.
    static QString shell(const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {dbPath()});
        if (!sqlite.waitForStarted(10000))
            return QStringLiteral("sqlite3 did not start");
        // The SQL goes in through standard input; closing the channel marks its end. Without that
        // the shell would wait for more and waitForFinished() would run into its 30 seconds.
        sqlite.write(sql.toUtf8());
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(30000);
        const QByteArray errors = sqlite.readAllStandardError();
        if (!errors.isEmpty())
            qWarning() << "sqlite3:" << errors;
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // Output that is not a single integer also gives 0, for example an empty result or the text
    // returned when sqlite3 did not start.
    static int count(const QString& sql) { return shell(sql).toInt(); }

    // One stored row of a sequence; its tests come with addTest.
    static void addSequence(qint64 key, const QString& name, const QString& deviceType, const QString& service,
                            double tolerance = 0.5, int dirty = 0,
                            const QString& when = QStringLiteral("2024-01-02 03:04:05.000"))
    {
        // Doubles single quotes for SQL: O'Neil becomes O''Neil. Only the name is treated so;
        // device type, service and time must not contain a quote.
        QString quoted = name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // arg() fills the lowest numbered place left, so the calls have to follow the order %1 to
        // %7.
        shell(QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, "
                             "sequenceReason, insertedBy, insertedDateTime, dirty) VALUES (%1, '%2', '%3', '%4', %5, 1, "
                             "'', 'shell', '%6', %7);")
                  .arg(key)
                  .arg(quoted, deviceType, service)
                  .arg(tolerance)
                  .arg(when)
                  .arg(dirty));
    }
    // `sequenceKey` is the key given to addSequence(). Without a tag, load "FL" is stored with the
    // tag "FL ACC" and the setup name "FL". Load and tag go into the SQL as they are, so they must
    // not contain a quote.
    static void addTest(qint64 key, qint64 sequenceKey, int index, const QString& load, const QString& tag = QString())
    {
        shell(QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, "
                             "mtWeight, mtTolerance, mtMeasureType, mtTargetPulses, mtTargetSeconds, "
                             "mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds, mtSyncToClock, "
                             "wfgSetupName, insertedBy, insertedDateTime, dirty) VALUES (%1, %2, %3, 1, 'MeterAccuracy', "
                             "'%4', 1.0, 0.5, 'Wh', 2, 5, 10, 900, 180, 0, '%5', 'shell', '2024-01-02 03:04:05.000', 0);")
                  .arg(key)
                  .arg(sequenceKey)
                  .arg(index)
                  .arg(tag.isEmpty() ? load + QStringLiteral(" ACC") : tag, load));
    }
    // count sequences named prefix-01.. of one device type, each with one FL test.
    static void addNamedSequences(const QString& prefix, int number, qint64 base, const QString& deviceType)
    {
        // The recursive query counts i from 1 to `number`, which should lie between 1 and 99: the
        // name keeps the last two characters of '0' followed by i, so 7 gives 07, 12 gives 12, but
        // 100 would give 00. With base 1000 and number 3 the sequences get keys 1001 to 1003 and
        // their tests 501001 to 501003. The second INSERT finds its sequences by that key range,
        // so it has to come after the first.
        shell(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, "
                             "insertedBy, insertedDateTime, dirty) SELECT %2 + i, '%3-' || substr('0' || i, -2), '%4', "
                             "'4-Wire, Wye', 0.5, 1, 'shell', '2024-01-02 03:04:05.000', 0 FROM n;"
                             "INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, "
                             "mtTag, mtWeight, mtTolerance, mtMeasureType, mtTargetPulses, wfgSetupName, insertedBy, "
                             "insertedDateTime, dirty) SELECT recordKey + 500000, recordKey, 0, 1, 'MeterAccuracy', "
                             "'FL ACC', 1.0, 0.5, 'Wh', 1, 'FL', 'shell', '2024-01-02 03:04:05.000', 0 FROM Sequence "
                             "WHERE recordKey > %2 AND recordKey <= %2 + %1;")
                  .arg(number)
                  .arg(base)
                  .arg(prefix, deviceType));
    }

    // Answers the next popups in order, each by its own step; keeps the
    // text of every message box met in `seen`.
    void answerInOrder(const QVector<std::function<void(QWidget*)>>& steps)
    {
        // The steps are shared because they must outlive this call and every copy of the handler
        // has to draw on the same list. The handler also holds `this`, so the fixture must live
        // until the last popup is answered. `steps` must not be empty.
        auto remaining = std::make_shared<QVector<std::function<void(QWidget*)>>>(steps);
        whenModal([this, remaining](QWidget* popup) {
            // The text is read before the step runs, since the step may close the popup. A popup
            // without this label uses up a step but adds nothing to `seen`, so the two can differ
            // in length.
            if (auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg")))
                seen << label->text();
            // The step leaves the list before it runs; true is returned once none remain.
            remaining->takeFirst()(popup);
            return remaining->isEmpty();
        });
    }
    static std::function<void(QWidget*)> pressReturn()
    {
        return [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Return); };
    }
    // The text must match exactly, including any & that marks a shortcut. If no button matches,
    // nothing is pressed, yet the step counts as used.
    static std::function<void(QWidget*)> pressButton(const QString& text)
    {
        return [text](QWidget* popup) {
            for (QPushButton* button : popup->findChildren<QPushButton*>()) {
                if (button->text() == text) {
                    button->click();
                    // Leaves at once, because the click may have closed the popup and the
                    // remaining buttons may no longer exist.
                    return;
                }
            }
        };
    }

    // Grows over successive answerInOrder() calls; nothing here clears it.
    QStringList seen;
};
