/*
 * Answers a GET in stages, each returning once it has written: index, record page, live fragment,
 * burden result fragment, utility screen. A record page is an empty shell whose script then
 * fetches its live path, so one view takes two kinds of request, and each path in recordPages()
 * needs a match on the live side. The utility screen also carries commands: every query item goes
 * through processCommand(), which checks it against parameters() and emits a signal, and the
 * refused ones are shown on the page.
 */
#include "HttpClient.h"

#include "drivers/HttpPages.h"

#include <QHash>
#include <QTextStream>
#include <QUrlQuery>

namespace {
struct RecordPage
{
    const char* title;
    const char* livePath;
};

// Built on first use and kept, so iterators and references taken from it stay valid between calls.
// /liveActiveBurden2 has no entry in liveRecords(): processGetMethod() answers it with tables of
// its own.
const QHash<QString, RecordPage>& recordPages()
{
    static const QHash<QString, RecordPage> pages{
        {QStringLiteral("/status"), {"Yarlo Live Status", "/liveStatus"}},
        {QStringLiteral("/prefs"), {"Yarlo Live Preferences", "/livePrefs"}},
        {QStringLiteral("/config"), {"Yarlo Live Configurations", "/liveConfig"}},
        {QStringLiteral("/fixedConfig"), {"Yarlo Live Fixed Configurations", "/liveFixedConfig"}},
        {QStringLiteral("/activeComp"), {"Yarlo Live Active Comp", "/liveActiveComp"}},
        {QStringLiteral("/activeBurden"), {"Yarlo Live Active Burden", "/liveActiveBurden"}},
        {QStringLiteral("/activeBurden2"), {"Active Burden Result Page", "/liveActiveBurden2"}},
    };
    return pages;
}

using Records = SharedConsoleRecords::Snapshot;
using RecordObject = QJsonObject (*)(const Records&);

// The live fragments that show one record as a Parameter/Value table.
const QHash<QString, RecordObject>& liveRecords()
{
    static const QHash<QString, RecordObject> records{
        {QStringLiteral("/liveStatus"), [](const Records& r) { return r.status->toJsonObj(); }},
        {QStringLiteral("/livePrefs"), [](const Records& r) { return r.prefs->toJsonObj(); }},
        {QStringLiteral("/liveConfig"), [](const Records& r) { return r.config->toJsonObj(); }},
        {QStringLiteral("/liveFixedConfig"), [](const Records& r) { return r.fixedConfig->toJsonObj(); }},
        {QStringLiteral("/liveActiveComp"), [](const Records& r) { return r.status->activeCompStatus.toJsonObj(); }},
        {QStringLiteral("/liveActiveBurden"),
         [](const Records& r) { return r.status->activeBurdenStatus.toJsonObj(); }},
    };
    return records;
}

// The utility screen's parameters: a numeric one must be a whole number in
// its range; the others ignore their value.
struct Parameter
{
    bool numeric;
    qint64 minimum;
    qint64 maximum;
    void (*apply)(HttpClient* client, qint64 value);
};

// The ranges also keep the casts exact: setInductorIndex=65536 would turn into 0 as a quint16, and
// is refused before apply runs. A bound and its cast have to change together.
const QHash<QString, Parameter>& parameters()
{
    static const QHash<QString, Parameter> table{
        {QStringLiteral("disableAL6Relay"),
         {true, 0, 1, [](HttpClient* c, qint64 v) { emit c->activeBurdenDisableAL6RlyReq(v != 0); }}},
        {QStringLiteral("setTargetBurdenIndex"),
         {true, 0, 12, [](HttpClient* c, qint64 v) { emit c->activeBurdenSetTargetBurdenIndexReq(quint8(v)); }}},
        {QStringLiteral("setInductorIndex"),
         {true, 0, 65535, [](HttpClient* c, qint64 v) { emit c->activeBurdenSetInductorIndexReq(quint16(v)); }}},
        {QStringLiteral("setResistorIndex"),
         {true, 0, 262143, [](HttpClient* c, qint64 v) { emit c->activeBurdenSetResistorIndexReq(quint32(v)); }}},
        {QStringLiteral("startInductorCalTest"),
         {false, 0, 0, [](HttpClient* c, qint64) { emit c->activeBurdenStartInductorCalTestReq(); }}},
        {QStringLiteral("startResistorCalTest"),
         {false, 0, 0, [](HttpClient* c, qint64) { emit c->activeBurdenStartResistorCalTestReq(); }}},
        {QStringLiteral("getResults"),
         {false, 0, 0, [](HttpClient* c, qint64) { emit c->activeBurdenGetResultsReq(); }}},
    };
    return table;
}
}

HttpClient::HttpClient(QTcpSocket* tcpSocket, std::shared_ptr<SharedConsoleRecords> records, int deleteDelayMs)
    : I_HttpClient(tcpSocket, deleteDelayMs), records(std::move(records))
{
}

bool HttpClient::isMethodSupported(const QString& method) const
{
    return method == QLatin1String("GET");
}

void HttpClient::processGetMethod(const QString& path, const QUrlQuery& query, QTextStream& response)
{
    if (path == QLatin1String("/")) {
        response << HttpPages::index();
        return;
    }
    const auto page = recordPages().constFind(path);
    if (page != recordPages().cend()) {
        response << HttpPages::recordPage(QLatin1String(page->title), QLatin1String(page->livePath));
        return;
    }
    // Taken once per request, so everything in one answer comes from the same snapshot; the static
    // pages above need none.
    const auto snapshot = records->get();
    const auto record = liveRecords().constFind(path);
    if (record != liveRecords().cend()) {
        response << jsonToHtmlTable(record.value()(snapshot));
        return;
    }
    if (path == QLatin1String("/liveActiveBurden2")) {
        response << HttpPages::burdenTables(snapshot.status->activeBurdenStatus);
        return;
    }
    if (path != QLatin1String("/utilityScreen"))
        return; // any other path: the header alone

    // The page shows the board as it was; the next load shows the commands' effect.
    const QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    QStringList refusals;
    // Items are judged one by one, so a refusal does not stop the rest:
    // setInductorIndex=70000&getResults=1 shows one refusal and still asks for the results.
    for (const auto& item : items) {
        const ErrorCodeString check = processCommand(item.first, item.second);
        if (check.errorCode != 0)
            refusals << check.errorString;
    }
    response << HttpPages::utilityScreen(snapshot.status->activeBurdenStatus, refusals);
}

ErrorCodeString HttpClient::processCommand(const QString& name, const QString& value)
{
    const auto parameter = parameters().constFind(name);
    if (parameter == parameters().cend())
        return ErrorCodeString(); // other names are ignored
    qint64 number = 0;
    // A parameter without a number keeps 0 and its text is not looked at, so getResults=1 and
    // getResults=abc do the same.
    if (parameter->numeric) {
        bool ok = false;
        number = value.toLongLong(&ok, 10);
        // ok is false for empty text, for 12.5 and for a number too large for qint64, so only a
        // parsed number reaches the range test. Both limits are included: setTargetBurdenIndex
        // takes 12 and refuses 13.
        if (!ok || number < parameter->minimum || number > parameter->maximum)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("%1=%2 refused: the value must be a whole number "
                                                                "from %3 to %4. Nothing was sent.")
                                                     .arg(name, value)
                                                     .arg(parameter->minimum)
                                                     .arg(parameter->maximum));
    }
    // Emitting is all that is known here: an empty result means the request went out, not that the
    // board has carried it out.
    parameter->apply(this, number);
    return ErrorCodeString();
}
