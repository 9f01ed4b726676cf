#include "u_ResetCalibrationDate.h"

#include "Linux/ui/theme/ThemeRole.h"

#include "Ui_u_ResetCalibrationDate.h"

#include <QDateEdit>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
const QString resetDateFormat = QStringLiteral("MM/dd/yyyy");

QDate& fixedToday()
{
    static QDate date;
    return date;
}
}

u_ResetCalibrationDate::u_ResetCalibrationDate(const KevaruPreferences1_0_1& prefs, QWidget* parent)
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
    ui->dateMetCalibrated->setDate(today());
    on_dateMetCalibrated_dateChanged(ui->dateMetCalibrated->date());
    ui->txtMetCalUser->setText(prefs.userName);
    ui->txtMetCalUser->setPlaceholderText(prefs.userName);
    qInfo() << Q_FUNC_INFO << "opened";
}

u_ResetCalibrationDate::~u_ResetCalibrationDate()
{
    delete ui;
}

void u_ResetCalibrationDate::setToday(const QDate& date)
{
    fixedToday() = date;
}

QDate u_ResetCalibrationDate::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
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
    ThemeRole::setRole(ui->dateMetCalibrated, date > today() ? QStringLiteral("futureDate") : QStringLiteral("pastDate"));
    ui->txtMetDueDate->setText(date.addYears(1).toString(resetDateFormat));
}

void u_ResetCalibrationDate::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp)
        reject();
}
