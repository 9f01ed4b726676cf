#pragma once

#include "ui/u_Page.h"

class QComboBox;
class QDoubleSpinBox;

// Base of the pages that drive a manual mode of the core by hand: the form
// list, the current box, the "ENABLED"/"DISABLED" fields and leaving through
// idle mode.
class u_ManualModePage : public u_Page
{
    Q_OBJECT

public:
    explicit u_ManualModePage(u_MainWindow* mWindow);

protected:
    // The forms of the list, the last of the fixed configuration's first.
    static void fillForms(QComboBox* forms, const QVector<quint8>& applicable);
    // Selects the entry of `form`, else of form 2, else the last; returns
    // the form selected (0 when the list is empty).
    static quint8 selectForm(QComboBox* forms, quint8 form);
    static quint8 selectedForm(const QComboBox* forms);
    static void setCurrentLimit(QDoubleSpinBox* current, double maxAmps);
    QString stateText(bool enabled) const;
    // The keys both pages share: PageUp (idle mode first, then the manual
    // menu), F6 to the form list while it is enabled, F8 to the current.
    bool processSharedKey(qint32 key, QComboBox* forms, QDoubleSpinBox* amps);
    void focusIfEnabled(QWidget* widget);
};
