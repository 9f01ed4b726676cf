#include "u_ManualModePage.h"

#include "FormServiceLists.h"

#include <QComboBox>
#include <QDoubleSpinBox>

u_ManualModePage::u_ManualModePage(u_MainWindow* mWindow) : u_Page(mWindow) {}

void u_ManualModePage::fillForms(QComboBox* forms, const QVector<quint8>& applicable)
{
    FormServiceLists::fillForms(forms, applicable);
}

quint8 u_ManualModePage::selectForm(QComboBox* forms, quint8 form)
{
    int index = forms->findData(int(form));
    if (index < 0)
        index = forms->findData(2);
    if (index < 0)
        index = forms->count() - 1;
    forms->setCurrentIndex(index);
    return selectedForm(forms);
}

quint8 u_ManualModePage::selectedForm(const QComboBox* forms)
{
    return quint8(forms->currentData().toInt());
}

void u_ManualModePage::setCurrentLimit(QDoubleSpinBox* current, double maxAmps)
{
    current->setMaximum(maxAmps);
}

QString u_ManualModePage::stateText(bool enabled) const
{
    return enabled ? tr("ENABLED") : tr("DISABLED");
}

bool u_ManualModePage::processSharedKey(qint32 key, QComboBox* forms, QDoubleSpinBox* amps)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoIdleMode(showErrLambda);
        gotoPage(QStringLiteral("u_ManualMenu"), false);
        return true;
    case Qt::Key_F6:
        focusIfEnabled(forms);
        return true;
    case Qt::Key_F8:
        amps->setFocus(Qt::OtherFocusReason);
        amps->selectAll();
        return true;
    default:
        return false;
    }
}

void u_ManualModePage::focusIfEnabled(QWidget* widget)
{
    if (widget->isEnabled())
        widget->setFocus(Qt::OtherFocusReason);
}
