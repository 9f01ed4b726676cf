#pragma once

#include "ui/u_Page.h"

#include <QPair>
#include <QVector>

class Ui_u_CalibrationOptions;

// How many days before the metrology calibration falls due the unit warns at
// start-up, and the standard pulse output: what it pulses for, on which
// phase, how much energy a pulse stands for. The pulse part shows what the
// instrument runs; it reaches the preferences only when asked to.
class u_CalibrationOptions : public u_Page
{
    Q_OBJECT

public:
    // The representations offered and the metric each one selects, in list
    // order. VAh has no positive or negative part of its own, so it is
    // offered as its absolute value only.
    static const QVector<QPair<QString, StdPulseParams::StdPulseMetric>> representations;
    // Sent while the list shows no representation: a metric with no name,
    // which the core refuses.
    static constexpr quint32 noMetric = 0xFFFFFFFFu;

    explicit u_CalibrationOptions(u_MainWindow* window);
    ~u_CalibrationOptions() override;

    StdPulseParams getPulseParamsFromUI() const;
    KevaruPreferences1_0_1 getPreferencesFromUI() const;
    const Ui_u_CalibrationOptions* form() const { return ui; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_chkCalDueNotifyEna_clicked(bool checked);

protected:
    void processShowEvent() override;

private:
    void settingsChanged();
    void updateUI(const KevaruPreferences1_0_1& prefs, const KevaruStatus& status);
    void save();
    eLambda saveReply(const QString& success);

    Ui_u_CalibrationOptions* ui;
};
