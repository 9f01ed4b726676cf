/*
 * Fills the form and service combo boxes from the meter form table and settles which form a page
 * shows. Both fill methods clear the box first, so they can be called again after a change.
 */
#include "FormServiceLists.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QComboBox>

void FormServiceLists::fillForms(QComboBox* forms, const QVector<quint8>& applicable)
{
    forms->clear();
    for (auto form = applicable.crbegin(); form != applicable.crend(); ++form)
        forms->addItem(QString::number(*form), int(*form));
}

void FormServiceLists::fillServices(QComboBox* services, quint8 form, bool spOrSinglePhaseSynth)
{
    const MeterFormInfo row(form);
    services->clear();
    // Here the shown text and the item data differ: code that needs the full service name must
    // read the data, not the text.
    if (spOrSinglePhaseSynth) {
        const QString name = row.spService().serviceName();
        services->addItem(QString(name).remove(QStringLiteral("SP ")), name);
        return;
    }
    for (const Service& service : row.services())
        services->addItem(service.serviceName(), service.serviceName());
}

quint8 FormServiceLists::shownForm(quint8 form, int numExpectedSockets)
{
    // A form counts as known when its table row reports the same number back; 0 is turned away
    // before the lookup.
    if (form != 0 && MeterFormInfo(form).form() == form)
        return form;
    return numExpectedSockets == 0 ? 16 : 2;
}
