#include "ResetCalibrationDatePopup.h"

#include "Linux/ui/popups/ResetCalibrationDateFields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
QDate& fixedToday()
{
    static QDate date;
    return date;
}
}

ResetCalibrationDatePopup::ResetCalibrationDatePopup(ResetCalibrationDateFields* fields, const QString& userName,
                                                     LookSetter setLook, QWidget* parent)
    : Iu_Popup(parent), form(fields), setLook(setLook)
{
    form->setupUi(this);
    installKeypadFilter();
    setFirstFocus(form->dateMetCalibrated);
    connect(form->btnSave, &QPushButton::clicked, this, &ResetCalibrationDatePopup::on_btnSave_clicked);
    connect(form->btnYes, &QPushButton::clicked, this, &ResetCalibrationDatePopup::on_btnYes_clicked);
    connect(form->btnNo, &QPushButton::clicked, this, &ResetCalibrationDatePopup::on_btnNo_clicked);
    connect(form->btnCancel, &QPushButton::clicked, this, &ResetCalibrationDatePopup::on_btnCancel_clicked);
    connect(form->dateMetCalibrated, &QDateEdit::dateChanged, this,
            &ResetCalibrationDatePopup::on_dateMetCalibrated_dateChanged);
    form->dateMetCalibrated->setDate(today());
    on_dateMetCalibrated_dateChanged(form->dateMetCalibrated->date());
    form->txtMetCalUser->setText(userName);
    form->txtMetCalUser->setPlaceholderText(userName);
}

ResetCalibrationDatePopup::~ResetCalibrationDatePopup() = default;

void ResetCalibrationDatePopup::setToday(const QDate& date)
{
    fixedToday() = date;
}

QDate ResetCalibrationDatePopup::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

QDate ResetCalibrationDatePopup::getCalDate() const
{
    return form->dateMetCalibrated->date();
}

QString ResetCalibrationDatePopup::getCertUser() const
{
    return form->txtMetCalUser->text();
}

void ResetCalibrationDatePopup::on_btnSave_clicked()
{
    form->stackedWidget->setCurrentIndex(1);
    setFirstFocus(form->btnNo);
    form->btnNo->setFocus(Qt::OtherFocusReason);
}

void ResetCalibrationDatePopup::on_btnYes_clicked()
{
    accept();
}

void ResetCalibrationDatePopup::on_btnNo_clicked()
{
    reject();
}

void ResetCalibrationDatePopup::on_btnCancel_clicked()
{
    reject();
}

void ResetCalibrationDatePopup::on_dateMetCalibrated_dateChanged(const QDate& date)
{
    setLook(form->dateMetCalibrated, date > today() ? QStringLiteral("futureDate") : QStringLiteral("pastDate"));
    form->txtMetDueDate->setText(date.addYears(1).toString(QStringLiteral("MM/dd/yyyy")));
}

void ResetCalibrationDatePopup::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp)
        reject();
}
