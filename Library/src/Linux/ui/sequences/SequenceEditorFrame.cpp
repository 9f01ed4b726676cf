#include "SequenceEditorFrame.h"

#include "Linux/ui/Iu_Page.h"

#include <QLineEdit>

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
    for (QWidget* next : fields + rowButtons + QVector<QWidget*>{addButton}) {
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
