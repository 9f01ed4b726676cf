#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

// A page of the documentation as a test reads it: the tables under its
// headings, so that what the page lists can be held against the code.
class DocPage
{
public:
    // A relative path is from the top of the source tree ("docs/dromil.md").
    explicit DocPage(const QString& path) : name(path)
    {
        QFile file(QDir::isAbsolutePath(path) ? path
                                              : qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + QLatin1Char('/') + path);
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    bool isRead() const { return !lines.isEmpty(); }

    // The cells of the first table after the heading whose text is `heading`,
    // its header row and rule left out; empty when the page has none there.
    QVector<QStringList> table(const QString& heading) const
    {
        int at = 0;
        while (at < lines.size() && !isHeading(lines.at(at), heading))
            ++at;
        while (++at < lines.size() && !lines.at(at).startsWith(QLatin1Char('|'))) {
            if (lines.at(at).startsWith(QLatin1Char('#')))
                return {};
        }
        QVector<QStringList> rows;
        for (at += 2; at < lines.size() && lines.at(at).startsWith(QLatin1Char('|')); ++at)
            rows.append(cells(lines.at(at)));
        return rows;
    }

    // The text of each fenced block of that language (```json) in the
    // section under the heading, up to the next heading.
    QStringList codeBlocks(const QString& heading, const QString& language) const
    {
        QStringList blocks;
        int at = 0;
        while (at < lines.size() && !isHeading(lines.at(at), heading))
            ++at;
        QString block;
        bool fenced = false; // a "#" in any block is no heading
        bool wanted = false;
        for (++at; at < lines.size(); ++at) {
            const QString& line = lines.at(at);
            if (!fenced && line.startsWith(QLatin1Char('#')))
                break;
            if (line.startsWith(QStringLiteral("```"))) {
                if (fenced && wanted)
                    blocks << block;
                fenced = !fenced;
                wanted = fenced && line.mid(3).trimmed() == language;
                block.clear();
            } else if (wanted) {
                block += line + QLatin1Char('\n');
            }
        }
        return blocks;
    }

    // The names a cell gives: each `code` or "quoted" text in it, else the
    // whole cell.
    static QStringList names(const QString& cell)
    {
        static const QRegularExpression quoted(QStringLiteral("`([^`]+)`|\"([^\"]+)\""));
        QStringList found;
        for (auto it = quoted.globalMatch(cell); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            found << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        }
        if (found.isEmpty() && !cell.trimmed().isEmpty())
            found << cell.trimmed();
        return found;
    }

    const QString name;

private:
    static bool isHeading(const QString& line, const QString& heading)
    {
        if (!line.startsWith(QLatin1Char('#')))
            return false;
        QString text = line;
        while (text.startsWith(QLatin1Char('#')))
            text.remove(0, 1);
        return text.trimmed() == heading;
    }

    // A row's cells; "\|" is a bar inside a cell.
    static QStringList cells(const QString& row)
    {
        QString text = row.trimmed();
        text.replace(QStringLiteral("\\|"), QStringLiteral("\x01"));
        QStringList parts = text.split(QLatin1Char('|'));
        parts.removeFirst();
        if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
            parts.removeLast();
        for (QString& part : parts)
            part = part.replace(QLatin1Char('\x01'), QLatin1Char('|')).trimmed();
        return parts;
    }

    QStringList lines;
};
