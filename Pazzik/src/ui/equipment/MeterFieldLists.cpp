/*
 * Fills the meter fields' suggestions from the station database: a completer for the functionality
 * codes, whose list can be read again later, and a sorted box of manufacturers.
 */
#include "MeterFieldLists.h"

#include "Common/database/stations/StationStore.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QLineEdit>
#include <QStringListModel>

void MeterFieldLists::attachCodeCompleter(QLineEdit* field, QObject* keypad, StationStore& db)
{
    // The field is parent of both the model and the completer, so they are deleted with it.
    auto* completer = new QCompleter(new QStringListModel(db.getAllUniqueMeterFunctionalityCodes(), field), field);
    field->setCompleter(completer);
    completer->popup()->installEventFilter(keypad);
}

void MeterFieldLists::refreshCodes(QLineEdit* field, StationStore& db)
{
    QCompleter* completer = field->completer();
    // The cast yields null for a model of another type, and a missing completer ends in the same
    // warning.
    auto* model = completer ? qobject_cast<QStringListModel*>(completer->model()) : nullptr;
    if (!model) {
        qWarning() << Q_FUNC_INFO << "Failed to update Meter Functionality Code completer model";
        return;
    }
    model->setStringList(db.getAllUniqueMeterFunctionalityCodes());
}

QStringList MeterFieldLists::fillManufacturers(QComboBox* box, StationStore& db)
{
    const QStringList makers = db.searchMeterManufacturers(QString());
    box->clear();
    box->addItems(makers);
    box->model()->sort(0);
    QStringList sorted;
    // Read back from the box after sorting, so the returned list has the same order as its items.
    for (int i = 0; i < box->count(); ++i)
        sorted << box->itemText(i);
    return sorted;
}
