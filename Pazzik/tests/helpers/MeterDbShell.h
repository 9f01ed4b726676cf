#pragma once

#include "Common/database/DatabaseHandle.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

// The meter pages' database as an outside tool sees it: rows written and
// read back by the sqlite3 shell, not by the code under test.
namespace MeterDbShell {

// Output lines of the statements ("|" between columns); empty on failure.
inline QStringList run(const QString& file, const QString& statements)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, statements});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0) {
        qWarning().noquote() << "sqlite3:" << shell.readAllStandardError();
        return {QStringLiteral("<sqlite3 failed>")};
    }
    return QString::fromUtf8(shell.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// One Meter row as the shell writes it.
struct Row
{
    Row(qint64 key, const QString& serial) : key(key), serial(serial) {}

    qint64 key = 0;
    QString serial;
    int form = 9;
    QString base = QStringLiteral("S");
    double volts = 120;
    double kh = 1.8;
    double kt = 1.8;
    int meterClass = 20;
    double ta = 2.5;
    double accuracy = 1.0;
    double multiplier = 1.0;
    QString model;
    QString maker;
    bool demand = false;
    QString code;
    int modification = 0;
    QString reason;
    QString when = QStringLiteral("2024-01-02 03:04:05.000");
    int dirty = 0;
};

inline QString insert(const Row& r)
{
    return QStringLiteral(
               "INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, "
               "meterClass, meterTA, meterAccuracyClass, multiplier, meterModel, meterManufacturer, meterCatalogNum, "
               "meterUtilitySerial, meterComSerial, hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, "
               "meterNotes, meterRetired, meterFunctionalityCode, defaultSequence, modificationNum, revReason, "
               "previousKey, insertedBy, insertedDateTime, dirty) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, "
               "%11, %12, %13, '', '', '', %14, 0, 0, 0, '', 0, %15, '', %16, %17, 0, 'shell', %18, %19);")
        .arg(r.key)
        .arg(quoted(r.serial))
        .arg(r.form)
        .arg(quoted(r.base))
        .arg(r.volts, 0, 'g', 17)
        .arg(r.kh, 0, 'g', 17)
        .arg(r.kt, 0, 'g', 17)
        .arg(r.meterClass)
        .arg(r.ta, 0, 'g', 17)
        .arg(r.accuracy, 0, 'g', 17)
        .arg(r.multiplier, 0, 'g', 17)
        .arg(quoted(r.model))
        .arg(quoted(r.maker))
        .arg(int(r.demand))
        .arg(quoted(r.code))
        .arg(r.modification)
        .arg(quoted(r.reason))
        .arg(quoted(r.when))
        .arg(r.dirty);
}

// A library row of a form, the other columns as a Meter's defaults.
inline QString insertLibrary(qint64 key, int form, const QString& base, double volts, double kh, int meterClass,
                             double ta, double accuracy, const QString& code, double multiplier, bool demand)
{
    return QStringLiteral(
               "INSERT INTO MeterLibrary (recordKey, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, "
               "meterTA, meterAccuracyClass, multiplier, meterManufacturer, meterModel, meterCatalogNum, "
               "meterUtilitySerial, meterComSerial, hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, "
               "meterFunctionalityCode, defaultSequence, insertedBy, insertedDateTime, dirty) VALUES (%1, %2, %3, %4, "
               "%5, %5, %6, %7, %8, %9, 'LibMaker', 'LibModel', 'LIBCAT', '', '', %10, 0, 0, 0, %11, '', 'shell', "
               "'2023-01-01 00:00:00.000', 0);")
        .arg(key)
        .arg(form)
        .arg(quoted(base))
        .arg(volts, 0, 'g', 17)
        .arg(kh, 0, 'g', 17)
        .arg(meterClass)
        .arg(ta, 0, 'g', 17)
        .arg(accuracy, 0, 'g', 17)
        .arg(multiplier, 0, 'g', 17)
        .arg(int(demand))
        .arg(quoted(code));
}

// A fresh copy of the seed schema with no meters.
inline void freshDatabase(const QString& file)
{
    QFile::remove(file);
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// A popup's message as its reader sees it.
inline QString popupText(const QWidget* popup)
{
    const auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

}
