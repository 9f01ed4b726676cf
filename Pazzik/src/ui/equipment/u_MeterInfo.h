#pragma once

#include "Linux/ui/FormOwner.h"
#include "MeterFieldMapping.h"
#include "ui/u_Page.h"

#include <QStringList>
#include <QVector>

class Ui_u_MeterInfo;

// The meters of the sockets, one socket at a time, before a sequence or a
// unit test: NEXT on the last socket checks the list, stores new and changed
// meters as new revisions (asking first when a stored meter's serial or form
// changed) and hands the list to the core, then goes on to the sequence
// selector, or back to the unit test when it came from the manual pages.
class u_MeterInfo : public FormOwner<u_Page, Ui_u_MeterInfo>
{
    Q_OBJECT

public:
    explicit u_MeterInfo(u_MainWindow* mWindow);

    // Invokable: the pages it leads to hand it the core's meters by name.
    Q_INVOKABLE void loadMeterInfos(const QVector<Meter>& meters, quint8 form);

    const QVector<Meter>& meters() const { return nMeterInfos; }
    qint32 socketIndex() const { return meterIndex; }
    bool isWaitingForCore() const { return waitingForCore; }

public slots:
    void retranslateUI() override;
    void on_cmbClass_activated(const QString& className);
    void on_txtSerialNo_textChanged(const QString& text);

protected:
    bool processKeyEvent(qint32 key) override;

private:
    void updateUI();
    void updateMeters();
    void setMeterInfosToCore();
    bool isComingFromUnitTestPages();
    QString titleText() const;
    // Checks every socket; shows the first failure and returns false.
    bool validateSockets();
    // Asks for the confirmation and a reason for each major change; false
    // when the operator declines or gives no reason.
    bool confirmMajorChanges(class MeterRevisionPlan& plan);
    void sendToCore(const QVector<Meter>& meters);

    MeterFieldMapping mapping;
    QVector<Meter> nMeterInfos;
    qint32 targetForm = 0;
    qint32 meterIndex = 0;
    QStringList availableMfg;
    bool waitingForCore = false;
};
