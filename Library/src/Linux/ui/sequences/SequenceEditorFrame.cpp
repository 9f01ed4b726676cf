#include "SequenceEditorFrame.h"

#include "Common/structs/db/Sequence.h"
#include "Linux/ui/Iu_Page.h"
#include "Linux/ui/kit/TabChain.h"

#include <QLineEdit>

void SequenceEditorFrame::showSaveKey(Iu_Page* page, bool stored, qint32 key)
{
    page->setButton(key, stored ? QStringLiteral("UPDATE") : QStringLiteral("SAVE"), true);
}

void SequenceEditorFrame::showTitle(Iu_Page* page, bool stored)
{
    page->setPageTitle(stored ? QStringLiteral("EDIT SEQUENCE LIBRARY") : QStringLiteral("NEW SEQUENCE LIBRARY"));
}

void SequenceEditorFrame::openOn(QLineEdit* name)
{
    name->setFocus();
    // Selected from its end back to its start, so that the cursor, which the
    // field keeps in view, stands at the start of a name longer than the field.
    const int length = name->text().length();
    name->setSelection(length, -length);
}

void SequenceEditorFrame::openSequence(Iu_Page* page, Sequence& sequence, const std::function<Sequence()>& makeDefault,
                                       const std::function<void(const Sequence&)>& load, QLineEdit* name)
{
    const bool stored = sequence.recordKey != 0;
    showTitle(page, stored);
    if (!stored)
        sequence = makeDefault();
    load(sequence);
    openOn(name);
}

void SequenceEditorFrame::chainTabs(Iu_Page* page, const QVector<QWidget*>& fields,
                                    const QVector<QWidget*>& rowButtons, QWidget* addButton)
{
    QVector<QWidget*> chain = fields + rowButtons;
    if (addButton)
        chain << addButton;
    TabChain::link(chain);
    QVector<QWidget*> groups{fields.first()};
    if (!rowButtons.isEmpty())
        groups << rowButtons.first();
    page->initTabGrpOrder(groups);
}

void SequenceEditorFrame::setWindowKeys(Iu_Page* page, bool enabled)
{
    page->setWindowButtons(enabled);
}
