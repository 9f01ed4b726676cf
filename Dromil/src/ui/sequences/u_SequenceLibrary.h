/*
 * Declares the library page, which supplies the shared list page with its query, its sequence type
 * and the hand-over to the editor.
 */
#pragma once

#include "Linux/ui/sequences/SequenceLibraryPage.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/u_Page.h"

#include <QStringList>

// The stored charger sequences: the way into the sequence editor.
class u_SequenceLibrary : public SequenceLibraryPage<u_Page, Ui_u_SequenceLibrary>
{
    Q_OBJECT

public:
    explicit u_SequenceLibrary(u_MainWindow* window);

    void showSequences(const QString& searchStr, int offset) override;

protected:
    void processShowEvent() override;
    Sequence::SEQUENCE_DEVICE_TYPE sequenceType() const override { return Sequence::FEXO1; }
    bool giveEditor(const Sequence& sequence) override;

private:
    void setColumnWidths();

    const QStringList headerList;
    // Pixels per width unit, set once in the constructor before setColumnWidths first uses it.
    int columnUnit = 0;
};
