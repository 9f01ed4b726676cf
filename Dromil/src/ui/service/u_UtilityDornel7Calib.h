#pragma once

#include "ui/u_Page.h"

#include <QVector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class u_CustomTableWidget;

// Starts and stops the core's Dornel7 calibration mode, shows the load box's
// live readings while it runs and lists the calibration block: the one being
// made during a calibration, the stored one while idle.
class u_UtilityDornel7Calib : public u_Page
{
    Q_OBJECT

public:
    static const QString exitQuestion;

    explicit u_UtilityDornel7Calib(u_MainWindow* window);

    const u_CustomTableWidget* table() const { return tblCal; }
    QString stateLine() const;
    QString tableHeading() const;

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void buildForm();
    void listBlock(const Dornel7CalibrationData& block);
    void clearLive();

    QLabel* lblTestStatus;
    QLabel* lblCalValStatus;
    QVector<QDoubleSpinBox*> liveValues;
    QCheckBox* chkAcDcEnable;
    QCheckBox* chkAcDcStatus;
    u_CustomTableWidget* tblCal;
};
