#pragma once

#include "ui/u_Page.h"

class QComboBox;
class u_CustomTableWidget;

// Any table of the unit's database twelve rows at a time, and a consistent
// copy of the database to a USB flash drive.
class u_ViewDbDiag : public u_Page
{
    Q_OBJECT

public:
    static constexpr qint32 pageRows = 12;

    explicit u_ViewDbDiag(u_MainWindow* window);

    void showDbContent(const QString& table, qint32 offset);
    // True when the copy was made.
    bool saveDbToUsb(const QString& usbFolderPath);

    QComboBox* tables() const { return cmbDbTables; }
    const u_CustomTableWidget* table() const { return tblViewDb; }

public slots:
    void on_cmbDbTables_currentIndexChanged(const QString& table);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    QComboBox* cmbDbTables;
    u_CustomTableWidget* tblViewDb;
    qint32 currentOffset = 0;
};
