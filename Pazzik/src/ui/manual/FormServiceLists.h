#pragma once

#include <QVector>

class QComboBox;

// The meter form and service lists of the pages that pick both: forms by
// number, the last applicable form first; services by full name, shown
// without "SP " where the generator offers only the form's series-parallel
// service.
class FormServiceLists
{
public:
    FormServiceLists() = delete;

    static void fillForms(QComboBox* forms, const QVector<quint8>& applicable);
    static void fillServices(QComboBox* services, quint8 form, bool spOrSinglePhaseSynth);
    // The form a page shows for the status's form: a form the table lacks
    // stands as 16 on a socketless unit and as 2 on the others.
    static quint8 shownForm(quint8 form, int numExpectedSockets);
};
