#pragma once

#include "helpers/DocPage.h"

#include "Sim/SimFaultCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QStringList>

// What a program's documentation page says against what its code has: the
// scenario keys, the named faults and the JSON commands. Each check gives
// one line for every difference, naming it; none when the page is right.
class DocDrift
{
public:

// The keys of a written scenario by path ("unit.batteryPercent", "cts[].primary"),
// each with the kind of value it holds: number, boolean, text or list.
static void scenarioKeys(const QJsonObject& object, const QString& prefix, QMap<QString, QString>& keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString path = prefix + it.key();
        const QJsonValue value = it.value();
        if (value.isObject()) {
            scenarioKeys(value.toObject(), path + QLatin1Char('.'), keys);
        } else if (value.isArray() && !value.toArray().isEmpty() && value.toArray().first().isObject()) {
            for (const QJsonValue element : value.toArray())
                scenarioKeys(element.toObject(), path + QStringLiteral("[]."), keys);
        } else {
            // A number with no value (NaN) is written as null or as text: any kind then.
            static const QStringList notANumber{QStringLiteral("nan"), QStringLiteral("NaN")};
            const bool noValue = value.isNull() || notANumber.contains(value.toString());
            keys.insert(path, noValue ? QString()
                              : value.isBool() ? QStringLiteral("boolean")
                              : value.isDouble() ? QStringLiteral("number")
                              : value.isString() ? QStringLiteral("text")
                                                 : QStringLiteral("list"));
        }
    }
}

// The cell's kind as the page writes it: an integer is a number.
static QString kindOnPage(const QString& cell)
{
    const QString first = cell.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
    return first == QLatin1String("integer") ? QStringLiteral("number") : first;
}

static QStringList missing(const QString& what, const QStringList& inCode, const QStringList& onPage,
                           const QString& page)
{
    QStringList lines;
    const QSet<QString> documented(onPage.begin(), onPage.end());
    const QSet<QString> coded(inCode.begin(), inCode.end());
    for (const QString& name : inCode) {
        if (!documented.contains(name))
            lines << QStringLiteral("%1 \"%2\" has no row in %3").arg(what, name, page);
    }
    for (const QString& name : onPage) {
        if (!coded.contains(name))
            lines << QStringLiteral("%1 lists %2 \"%3\", which the program does not have").arg(page, what, name);
    }
    return lines;
}

// The table "Scenario keys": key (several in one cell allowed), type, default, range, what it does.
static QStringList scenarioDifferences(const DocPage& page, const QJsonObject& written)
{
    QMap<QString, QString> keys;
    scenarioKeys(written, QString(), keys);
    // Every scenario takes "faults"; one without any writes none.
    keys.insert(QStringLiteral("faults"), QStringLiteral("list"));
    QStringList onPage;
    QStringList lines;
    for (const QStringList& row : page.table(QStringLiteral("Scenario keys"))) {
        for (const QString& key : DocPage::names(row.value(0))) {
            onPage << key;
            const QString kind = kindOnPage(row.value(1));
            if (keys.contains(key) && !keys.value(key).isEmpty() && keys.value(key) != kind)
                lines << QStringLiteral("%1 gives scenario key \"%2\" as %3, the program holds a %4")
                             .arg(page.name, key, row.value(1), keys.value(key));
        }
    }
    return missing(QStringLiteral("scenario key"), keys.keys(), onPage, page.name) + lines;
}

// The table "Named faults": name, device, kind, what it does.
static QStringList faultDifferences(const DocPage& page, const SimFaultCatalogue& catalogue)
{
    QStringList onPage;
    QStringList lines;
    for (const QStringList& row : page.table(QStringLiteral("Named faults"))) {
        const QString name = DocPage::names(row.value(0)).value(0);
        onPage << name;
        if (!catalogue.hasNamed(name))
            continue;
        const SimFaultSetting setting = catalogue.named(name).setting;
        const QString device = DocPage::names(row.value(1)).value(0);
        const QString kind = DocPage::names(row.value(2)).value(0);
        if (device != setting.device || kind != setting.kind)
            lines << QStringLiteral("%1 gives fault \"%2\" as %3 %4, the program as %5 %6")
                         .arg(page.name, name, device, kind, setting.device, setting.kind);
    }
    return missing(QStringLiteral("named fault"), catalogue.names(), onPage, page.name) + lines;
}

};
