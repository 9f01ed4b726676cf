/*
 * Fills in the texts of a calibration-date popup whose behaviour lives in its base class. The
 * constructor hands the base a new form, the user's name and a function for styling widgets, then
 * writes the labels once in the language of the preferences. Most texts go through tr(); the
 * warning's wording is picked by a flag instead.
 */
#include "u_ResetCalibrationDate.h"

#include "ui/PazzikTheme.h"
#include "Ui_u_ResetCalibrationDate.h"

#include <QLabel>
#include <QPushButton>

namespace {
void applyLook(QWidget* widget, const QString& look)
{
    PazzikTheme::applyWidgetLook(widget, look);
}
}

u_ResetCalibrationDate::u_ResetCalibrationDate(const PazzikPreferences& prefs, QWidget* parent)
    : ResetCalibrationDatePopup(new Ui_u_ResetCalibrationDate, prefs.userName, &applyLook, parent)
{
    // The match is exact: a language other than "Spanish" gets the English warning.
    showTexts(fields(), prefs.language == QLatin1String("Spanish"));
}

const Ui_u_ResetCalibrationDate* u_ResetCalibrationDate::form() const
{
    // The cast is unchecked and relies on the constructor having given the base a
    // Ui_u_ResetCalibrationDate.
    return static_cast<const Ui_u_ResetCalibrationDate*>(fields());
}

void u_ResetCalibrationDate::showTexts(ResetCalibrationDateFields* ui, bool spanish)
{
    ui->lblMetCalibRibbon->setText(tr("METROLOGY CALIBRATION"));
    ui->lblDateCalibrated->setText(tr("Date Calibrated") + QStringLiteral(":"));
    ui->lblMetDueDate->setText(tr("Calibration Due Date") + QStringLiteral(":"));
    ui->lblMetCalUser->setText(tr("Calibrated By") + QStringLiteral(":"));
    ui->btnCancel->setText(tr("CANCEL"));
    ui->btnSave->setText(tr("SAVE"));
    ui->lblRibbonYesNo->setText(tr("WARNING") + QStringLiteral("!"));
    ui->btnYes->setText(tr("YES"));
    ui->btnNo->setText(tr("NO"));
    const QStringList lines = spanish ? QStringList{QStringLiteral("ESTAS SEGURO QUE QUIERES "),
                                                    QStringLiteral("CAMBIAR"), QStringLiteral("FECHA DE CALIBRACIÓN!")}
                                      : QStringList{QStringLiteral("ARE YOU SURE YOU WANT "), QStringLiteral("TO CHANGE"),
                                                    QStringLiteral("CALIBRATION DATE!")};
    QString warning;
    // Each line is escaped before it goes into the markup and becomes a centred paragraph of its
    // own.
    for (const QString& line : lines)
        warning += QStringLiteral("<p align=\"center\">")
                   + PazzikTheme::styledText(line.toHtmlEscaped(), QStringLiteral("calibrationWarning"))
                   + QStringLiteral("</p>");
    ui->lblWarningText->setText(warning);
}
