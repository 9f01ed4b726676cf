#pragma once

#include "Linux/ui/Iu_Popup.h"

#include <QDate>

#include <memory>

class ResetCalibrationDateFields;

// Collects a new metrology calibration date and who certifies it, then asks
// once more before it is accepted. It checks nothing: the core refuses a
// future date, a year before 2000 or an empty name. The form is the
// program's; the popup owns it.
class ResetCalibrationDatePopup : public Iu_Popup
{
    Q_OBJECT

public:
    ~ResetCalibrationDatePopup() override;

    // The day the popup takes for today; an invalid date restores the clock's.
    static void setToday(const QDate& date);

    QDate getCalDate() const;
    QString getCertUser() const;

public slots:
    void on_btnSave_clicked();
    void on_btnYes_clicked();
    void on_btnNo_clicked();
    void on_btnCancel_clicked();
    // The due date follows the date chosen: it is what the calibration will carry.
    void on_dateMetCalibrated_dateChanged(const QDate& date);

protected:
    // Gives a widget a look of the program's theme by its name.
    using LookSetter = void (*)(QWidget* widget, const QString& look);

    // userName: the stored user, offered as the certifier; setLook: how the
    // date takes "futureDate" or "pastDate".
    ResetCalibrationDatePopup(ResetCalibrationDateFields* form, const QString& userName, LookSetter setLook,
                              QWidget* parent);

    void processKeyEvent(qint32 key) override;

    const ResetCalibrationDateFields* fields() const { return form.get(); }
    ResetCalibrationDateFields* fields() { return form.get(); }

    static QDate today();

private:
    std::unique_ptr<ResetCalibrationDateFields> form;
    const LookSetter setLook;
};
