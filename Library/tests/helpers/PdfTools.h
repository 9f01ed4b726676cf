#pragma once

#include "helpers/DebianPython.h"

// The reports are judged by tools that know nothing of our code: poppler's
// pdfinfo, pdftotext and pdftoppm read the files, and numpy measures the
// rasterised pages.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace PdfTools {

inline QByteArray run(const QString& program, const QStringList& arguments, QString* error = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// "Pages", "Page size" ... as pdfinfo prints them.
inline QMap<QString, QString> info(const QString& pdf)
{
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf})).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The text of every page, laid out as printed; page n is element n - 1.
inline QStringList pages(const QString& pdf)
{
    QStringList all = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf,
                                                                        QStringLiteral("-")}))
                          .split(QLatin1Char('\f'));
    if (!all.isEmpty() && all.last().trimmed().isEmpty())
        all.removeLast();
    return all;
}

// Words with their boxes in points: (text, xMin, yMin, xMax, yMax) per page.
struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

inline QVector<Word> words(const QString& pdf)
{
    QVector<Word> found;
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf,
                                                                           QStringLiteral("-")}));
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QStringList perPage = html.split(page);
    for (int p = 1; p < perPage.size(); ++p) {
        auto it = word.globalMatch(perPage.at(p));
        while (it.hasNext()) {
            const auto m = it.next();
            found.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                          m.captured(4).toDouble(), p});
        }
    }
    return found;
}

// One page as a PNG at that resolution; the file's path.
inline QString rasterize(const QString& pdf, int page, int dpi, const QString& base)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    return base + QStringLiteral(".png");
}

// One page as a binary PPM (what numpy reads without an image library).
inline QString rasterizePpm(const QString& pdf, int page, int dpi, const QString& base)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                                     QStringLiteral("-singlefile"), pdf, base});
    return base + QStringLiteral(".ppm");
}

// Runs a numpy script with arguments; its standard output is one JSON object.
inline QJsonObject python(const char* script, const QStringList& arguments, QString* error)
{
    // Debian's interpreter, which has python3-numpy, even where another one comes first in PATH.
    const QString python = debianPython();
    const QByteArray out =
        run(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + arguments, error);
    return QJsonDocument::fromJson(out).object();
}

// Runs numpy on a page that rasterizePpm wrote: the script finds json, sys
// and np imported, `mode` and `path` from its first two arguments and the
// page as `img` (rows x columns x RGB, int), and prints one JSON object.
inline QJsonObject measurePage(const char* script, const QStringList& arguments, QString* error)
{
    static const QByteArray prelude = R"PY(import json, sys
import numpy as np

def load(path):
    with open(path, 'rb') as f:
        data = f.read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos+1].isspace():
            pos += 1
        end = pos
        while not data[end:end+1].isspace():
            end += 1
        parts.append(data[pos:end]); pos = end
    w, h = int(parts[1]), int(parts[2])
    return np.frombuffer(data[pos+1:pos+1+w*h*3], dtype=np.uint8).reshape(h, w, 3).astype(int)

mode, path = sys.argv[1], sys.argv[2]
img = load(path)
)PY";
    return python((prelude + script).constData(), arguments, error);
}

// build/artefacts/reports (or another kind's folder): pictures of the
// fixture reports to look at.
inline QString artefacts(const QString& kind = QStringLiteral("reports"))
{
    QString folder = qEnvironmentVariable("ORVANE_REPORT_ARTEFACTS");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/") + kind;
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

}
