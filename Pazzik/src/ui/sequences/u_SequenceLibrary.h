#pragma once

#include "ui/u_Page.h"

#include <QStringList>

class Ui_u_SequenceLibrary;
class u_CustomTableWidget;

// "SEQUENCE LIBRARY": the current stored sequences of the unit's sequence
// device type, ten a page, filtered by a search text that reaches the
// database only as a bound value. Opens the editor on the selected or a new
// sequence and deletes a sequence by storing a dirty copy of it.
class u_SequenceLibrary : public u_Page
{
    Q_OBJECT

public:
    static constexpr int rowsPerPage = 10;

    explicit u_SequenceLibrary(u_MainWindow* window);
    ~u_SequenceLibrary() override;

    void showSequences(const QString& searchText, int offset);
    // Selects the row of the page shown whose cell holds exactly that name.
    void highlightSequence(const QString& name);
    Sequence::SEQUENCE_DEVICE_TYPE getUnitSeqDevType() const;

    const Ui_u_SequenceLibrary* form() const { return ui; }
    u_CustomTableWidget* table() const { return tblSeqList; }
    int offset() const { return currentOffset; }

public slots:
    void on_txtSearch_textChanged(const QString& searchText);

protected:
    void refreshUI() override;
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void retranslateUI() override {}

private:
    QString selectedName() const;
    void openSelected();
    void deleteSelected();
    void turnPage(int step);
    void updateKeys(int total);
    void updateEntries(int total);

    Ui_u_SequenceLibrary* ui;
    u_CustomTableWidget* tblSeqList;
    const QStringList headerList;
    int currentOffset = 0;
};
