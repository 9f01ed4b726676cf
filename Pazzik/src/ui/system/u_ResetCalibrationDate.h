#pragma once

#include "Linux/ui/Iu_Popup.h"
#include "Projects/Pazzik/PazzikPreferences.h"

#include <QDate>

class Ui_u_ResetCalibrationDate;

// Collects a new metrology calibration date and who certifies it, then asks
// once more before it is accepted. It checks nothing: the core refuses a
// future date, a year before 2000 or an empty name.
class u_ResetCalibrationDate : public Iu_Popup
{
    Q_OBJECT

public:
    u_ResetCalibrationDate(const PazzikPreferences& prefs, QWidget* parent);
    ~u_ResetCalibrationDate() override;

    // The day the popup takes for today; an invalid date restores the clock's.
    static void setToday(const QDate& date);

    QDate getCalDate() const;
    QString getCertUser() const;
    const Ui_u_ResetCalibrationDate* form() const { return ui; }

public slots:
    void on_btnSave_clicked();
    void on_btnYes_clicked();
    void on_btnNo_clicked();
    void on_btnCancel_clicked();
    void on_dateMetCalibrated_dateChanged(const QDate& date);

protected:
    void processKeyEvent(qint32 key) override;

private:
    static QDate today();

    Ui_u_ResetCalibrationDate* ui;
};
