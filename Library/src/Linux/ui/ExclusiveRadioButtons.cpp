#include "ExclusiveRadioButtons.h"

#include <QPointer>
#include <QRadioButton>

void ExclusiveRadioButtons::bind(const QList<QRadioButton*>& rdoList)
{
    // Guarded copies: a button of the group may be deleted before the others.
    QList<QPointer<QRadioButton>> group;
    for (QRadioButton* button : rdoList)
        group << button;
    for (QRadioButton* button : rdoList) {
        QObject::connect(button, &QRadioButton::toggled, button, [button, group](bool checked) {
            QList<QRadioButton*> live;
            for (const QPointer<QRadioButton>& member : group) {
                if (member)
                    live << member.data();
            }
            toggle(button, live, checked);
        });
    }
}

void ExclusiveRadioButtons::toggle(QRadioButton* selectedRdoBtn, QList<QRadioButton*> otherRdoBtns, bool checked)
{
    otherRdoBtns.removeOne(selectedRdoBtn);
    if (checked) {
        for (QRadioButton* other : otherRdoBtns)
            other->setChecked(false);
        return;
    }
    for (QRadioButton* other : otherRdoBtns) {
        if (other->isChecked())
            return;
    }
    selectedRdoBtn->setChecked(true);
}
