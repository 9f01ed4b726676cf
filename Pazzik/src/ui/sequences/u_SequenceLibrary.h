#pragma once

#include "Linux/ui/sequences/SequenceLibraryPage.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/u_Page.h"

#include <QStringList>

// "SEQUENCE LIBRARY": the stored sequences of the unit's sequence device
// type; opens the editor on the selected or a new sequence.
class u_SequenceLibrary : public SequenceLibraryPage<u_Page, Ui_u_SequenceLibrary>
{
    Q_OBJECT

public:
    explicit u_SequenceLibrary(u_MainWindow* window);

    void showSequences(const QString& searchText, int offset) override;

protected:
    void processShowEvent() override;
    void retranslateUI() override {}
    Sequence::SEQUENCE_DEVICE_TYPE sequenceType() const override;
    bool giveEditor(const Sequence& sequence) override;

private:
    void updateKeys(int total);
    void updateEntries(int total);

    const QStringList headerList;
};
