#include "ListPageForm.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {
void place(QWidget* widget, const QRect& where)
{
    if (!where.isNull())
        widget->setGeometry(where);
}
}

ListPageForm::Places ListPageForm::widePage(const QRect& table)
{
    return {table, QRect(12, 403, 600, 18), QRect(10, 424, 980, 72), QRect(0, 4, 80, 64), QRect(90, 0, 890, 72)};
}

void ListPageForm::setupList(QWidget* page, const char* tableName, const Places& places, const QString& instructions)
{
    tableWidget = new QWidget(page);
    tableWidget->setObjectName(QLatin1String(tableName));
    place(tableWidget, places.table);
    lblEntries = new QLabel(QStringLiteral("Showing 1 to 10 of 12 entries"), page);
    lblEntries->setObjectName(QStringLiteral("lblEntries"));
    place(lblEntries, places.entries);

    grpBottom = new QGroupBox(page);
    grpBottom->setObjectName(QStringLiteral("grpBottom"));
    place(grpBottom, places.bottom);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpBottom);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblNote, places.note);
    lblInstruction = new QLabel(grpBottom);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    lblInstruction->setTextFormat(Qt::RichText);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(lblInstruction, places.instruction);
    lblInstruction->setText(instructions);
}

QString ListPageForm::keySteps(const QStringList& steps, const std::function<QString(const QString&)>& keyLook,
                               const QString& lineBreak)
{
    static const QRegularExpression key(QStringLiteral("\\[[^\\]]*\\]"));
    QStringList lines;
    for (const QString& step : steps) {
        QString line = QString::number(lines.size() + 1) + QStringLiteral(". ");
        int from = 0;
        for (auto match = key.globalMatch(step); match.hasNext();) {
            const auto found = match.next();
            line += step.mid(from, found.capturedStart() - from) + keyLook(found.captured());
            from = found.capturedEnd();
        }
        lines << line + step.mid(from);
    }
    return lines.join(lineBreak);
}
