#pragma once

#include <QMap>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QWidget;

// Form of the live metrology page, 1000 x 500: three sub-pages (voltages,
// currents and probes; power and frequency; distortion and stability), each
// with row captions, a group per phase and a summary group. Widgets are
// reached by their object names ("txtVrmsA", "grpCurSumm", "lblPFSummary").
class Ui_u_Metrology
{
public:
    QStackedWidget* stackedWidget;
    QWidget* page_1;
    QWidget* page_2;
    QWidget* page_3;
    QLabel* lblViewType;

    void setupUi(QWidget* page);

    QGroupBox* group(const QString& name) const { return groups.value(name); }
    QLineEdit* field(const QString& name) const { return fields.value(name); }
    QLabel* label(const QString& name) const { return labels.value(name); }

private:
    QMap<QString, QGroupBox*> groups;
    QMap<QString, QLineEdit*> fields;
    QMap<QString, QLabel*> labels;
};
