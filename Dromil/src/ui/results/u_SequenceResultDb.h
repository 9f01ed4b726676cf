#pragma once

#include "Common/structs/db/results/EvseSequenceResult.h"
#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_SequenceResultDb;
class u_CustomTableWidget;

// The stored sequence results of one charger, twelve to a screen: opened in
// the summary page, exported as a PDF report to a USB drive, or deleted.
class u_SequenceResultDb : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 12;

    explicit u_SequenceResultDb(u_MainWindow* window);
    ~u_SequenceResultDb() override;

    Q_INVOKABLE void loadSeqResultsByCharger(const EvseCharger& charger);
    void highlightSequenceResult(qint64 recordKey);
    void showSeqResults(const QString& chargerSerial, qint32 offset);
    void exportToUsb(const EvseSequenceResult& result, const QString& usbFolderName);

    const Ui_u_SequenceResultDb* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblSeqResult; }

public slots:
    void refreshUI() override;
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    EvseSequenceResult selectedResult() const;
    void deleteSelected();
    void turnPage(qint32 step);
    void unmountDrive(const QString& usbFolderName);

    Ui_u_SequenceResultDb* ui;
    u_CustomTableWidget* tblSeqResult;
    const QStringList headerList;
    EvseCharger mCharger;
    qint32 currentOffset = 0;
};
