#include "SequenceEditorFrame.h"

#include "Linux/ui/Iu_Page.h"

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
    name->selectAll();
}

void SequenceEditorFrame::chainTabs(Iu_Page* page, const QVector<QWidget*>& fields,
                                    const QVector<QWidget*>& rowButtons, QWidget* addButton)
{
    QWidget* previous = nullptr;
    QVector<QWidget*> chain = fields + rowButtons;
    if (addButton)
        chain << addButton;
    for (QWidget* next : chain) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QVector<QWidget*> groups{fields.first()};
    if (!rowButtons.isEmpty())
        groups << rowButtons.first();
    page->initTabGrpOrder(groups);
}

void SequenceEditorFrame::setWindowKeys(Iu_Page* page, bool enabled)
{
    page->setWindowButtons(enabled);
}
