#include "u_ResetCalibrationDate.h"

#include "ui/PazzikTheme.h"
#include "Ui_u_ResetCalibrationDate.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
QDate& resetPopupToday()
{
    static QDate date;
    return date;
}
}

u_ResetCalibrationDate::u_ResetCalibrationDate(const PazzikPreferences& prefs, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_ResetCalibrationDate)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->dateMetCalibrated);
    connect(ui->btnSave, &QPushButton::clicked, this, &u_ResetCalibrationDate::on_btnSave_clicked);
    connect(ui->btnYes, &QPushButton::clicked, this, &u_ResetCalibrationDate::on_btnYes_clicked);
    connect(ui->btnNo, &QPushButton::clicked, this, &u_ResetCalibrationDate::on_btnNo_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &u_ResetCalibrationDate::on_btnCancel_clicked);
    connect(ui->dateMetCalibrated, &QDateEdit::dateChanged, this,
            &u_ResetCalibrationDate::on_dateMetCalibrated_dateChanged);
    ui->lblMetCalibRibbon->setText(tr("METROLOGY CALIBRATION"));
    ui->lblDateCalibrated->setText(tr("Date Calibrated") + QStringLiteral(":"));
    ui->lblMetDueDate->setText(tr("Calibration Due Date") + QStringLiteral(":"));
    ui->lblMetCalUser->setText(tr("Calibrated By") + QStringLiteral(":"));
    ui->btnCancel->setText(tr("CANCEL"));
    ui->btnSave->setText(tr("SAVE"));
    ui->lblRibbonYesNo->setText(tr("WARNING") + QStringLiteral("!"));
    ui->btnYes->setText(tr("YES"));
    ui->btnNo->setText(tr("NO"));
    const bool spanish = prefs.language == QLatin1String("Spanish");
    const QStringList lines = spanish ? QStringList{QStringLiteral("ESTAS SEGURO QUE QUIERES "),
                                                    QStringLiteral("CAMBIAR"), QStringLiteral("FECHA DE CALIBRACIÓN!")}
                                      : QStringList{QStringLiteral("ARE YOU SURE YOU WANT "), QStringLiteral("TO CHANGE"),
                                                    QStringLiteral("CALIBRATION DATE!")};
    QString warning;
    for (const QString& line : lines)
        warning += QStringLiteral("<p align=\"center\">")
                   + PazzikTheme::styledText(line.toHtmlEscaped(), QStringLiteral("calibrationWarning"))
                   + QStringLiteral("</p>");
    ui->lblWarningText->setText(warning);
    ui->dateMetCalibrated->setDate(today());
    on_dateMetCalibrated_dateChanged(ui->dateMetCalibrated->date());
    ui->txtMetCalUser->setText(prefs.userName);
    ui->txtMetCalUser->setPlaceholderText(prefs.userName);
}

u_ResetCalibrationDate::~u_ResetCalibrationDate()
{
    delete ui;
}

void u_ResetCalibrationDate::setToday(const QDate& date)
{
    resetPopupToday() = date;
}

QDate u_ResetCalibrationDate::today()
{
    return resetPopupToday().isValid() ? resetPopupToday() : QDate::currentDate();
}

QDate u_ResetCalibrationDate::getCalDate() const
{
    return ui->dateMetCalibrated->date();
}

QString u_ResetCalibrationDate::getCertUser() const
{
    return ui->txtMetCalUser->text();
}

void u_ResetCalibrationDate::on_btnSave_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
    setFirstFocus(ui->btnNo);
    ui->btnNo->setFocus(Qt::OtherFocusReason);
}

void u_ResetCalibrationDate::on_btnYes_clicked()
{
    accept();
}

void u_ResetCalibrationDate::on_btnNo_clicked()
{
    reject();
}

void u_ResetCalibrationDate::on_btnCancel_clicked()
{
    reject();
}

// The due date follows the date chosen: it is what the calibration will carry.
void u_ResetCalibrationDate::on_dateMetCalibrated_dateChanged(const QDate& date)
{
    PazzikTheme::applyWidgetLook(ui->dateMetCalibrated, date > today() ? QStringLiteral("futureDate")
                                                                        : QStringLiteral("pastDate"));
    ui->txtMetDueDate->setText(date.addYears(1).toString(QStringLiteral("MM/dd/yyyy")));
}

void u_ResetCalibrationDate::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp)
        reject();
}
