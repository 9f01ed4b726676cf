#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QMutex>
#include <QString>

#include <functional>

// The JSON texts of a record that one thread publishes and every JSON
// connection reads: each text is made on the first read after a
// publication and shared by all the replies until the next one, so that
// many clients polling one record cost one serialisation per publication.
class PublishedJsonTexts
{
public:
    using Make = std::function<QJsonValue()>;

    // Called after the record changed: every text is made anew. Only a
    // count moves here; the old texts are freed by the readers' thread, not
    // the publisher's.
    void invalidate();

    // The compact JSON text of `make`'s value for `name`; `make` reads the
    // published record itself and is called only when no text of the
    // current publication is kept.
    QByteArray text(const QString& name, const Make& make);

    // Compact JSON text of any value, as QJsonDocument writes it.
    static QByteArray compact(const QJsonValue& value);

private:
    struct Kept
    {
        quint64 revision;
        QByteArray text;
    };
    QMutex mutex;
    quint64 revision = 0;
    QHash<QString, Kept> texts;
};
