#pragma once

#include "Linux/ui/FormOwner.h"
#include "MeterFieldMapping.h"
#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_MeterInfoEditor;

// Creates a meter record or changes a stored one: saving writes a new
// revision row (asking first, and for a reason, when a stored meter's serial
// or form changes) and returns to the meter database with the meter
// highlighted.
class u_MeterInfoEditor : public FormOwner<u_Page, Ui_u_MeterInfoEditor>
{
    Q_OBJECT

public:
    explicit u_MeterInfoEditor(u_MainWindow* mWindow);

    void loadMeterInfo(const Meter& meter);
    Meter getMeterInfoFromUI() const;

public slots:
    void retranslateUI() override;
    void on_cmbForm_activated(int index);
    void on_cmbClass_activated(const QString& className);

protected:
    void processShowEvent() override;

private:
    void updateUI(const Meter& meter);
    // Stores a new or changed meter; true when the page may go back, with the
    // serial to highlight.
    bool saveMeter(QString* serial);
    // Asks about a stored meter's new serial or form; false when declined.
    bool confirmMajorChange(Meter& revision);
    void returnToMeterDb(const QString& serial);

    MeterFieldMapping mapping;
    Meter origMeter;
    QStringList availableMfg;
};
