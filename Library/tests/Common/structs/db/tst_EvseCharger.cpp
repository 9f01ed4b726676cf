/*
 * Exercises the EvseCharger and EvseChargerLibrary records with their ports and, for the charger,
 * its site: JSON and flat forms, validation, port lookup, equality and major changes. Fixtures
 * with two ports are patched with small JSON objects, and the result is compared with an expected
 * message or flag. Table slots ending in _data feed the slot of the same name. Charger and library
 * entry look alike but differ in the order of their checks, in how strict they are about port
 * order and in when a port key of 0 is refused, so each has its own rule table.
 */
#include "Common/structs/db/ChildRows.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvseChargerLibrary.h"

#include "DbRecordChecks.h"
#include "PatchChecks.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using PatchChecks::object;
using PatchChecks::patched;

namespace {
// Keys common to both record types, kept without braces so that the specific keys can be joined
// on. Lists and the site are not text fragments and are inserted afterwards.
const char* chargerBaseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";

EvseCharger twoPortCharger()
{
    // Neither the charger nor its ports have a key here, so the fixture is valid only while keys
    // are not checked. Tests that check keys patch in a record key together with matching port
    // keys.
    return EvseCharger(object(R"({"chargerSerial":"E1","ports":[
        {"portIndex":0,"portName":"Left","portType":"CCS1_AC"},
        {"portIndex":1,"portName":"Right","portType":"CHAdeMO"}]})"));
}

EvseChargerLibrary twoPortEntry()
{
    // The ports carry key 8 although the entry itself has none, because a library port refuses key
    // 0 even when keys are not checked. Without the 8 the fixture could not serve as a valid
    // start.
    return EvseChargerLibrary(object(R"({"chargerModel":"Model","ports":[
        {"evseChargerLibraryKey":"8","portIndex":0,"portName":"Left","portType":"CCS1_AC"},
        {"evseChargerLibraryKey":"8","portIndex":1,"portName":"Right","portType":"Tesla_DC"}]})"));
}
}

class tst_EvseCharger : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void portTypes_data();
    void portTypes();
    void chargerForms();
    void receivedPortsBounded();
    void portRules_data();
    void portRules();
    void chargerRules_data();
    void chargerRules();
    void libraryRules_data();
    void libraryRules();
    void getPort();
    void equality();
    void majorChange_data();
    void majorChange();
};

// Covers both port kinds and the library entry. EvseCharger is left to chargerForms, since its
// flat form has site columns that come and go with the key of the site.
void tst_EvseCharger::everyKey()
{
    // The port type needs a real name as its changed value, because a text that is not a known
    // type reads back as Unknown and would look like a lost value.
    const QJsonObject named = object(R"({"portType":"Tesla_AC"})");
    DbRecordChecks::everyKeyRoundTripsAndCompares<EvsePort>(
        object(R"({"evseChargerKey":"0","portIndex":0,"portName":"","portType":"Unknown"})"), named);
    DbRecordChecks::everyKeyRoundTripsAndCompares<EvseChargerLibraryPort>(
        object(R"({"evseChargerLibraryKey":"0","portIndex":0,"portName":"","portType":"Unknown"})"), named);

    QJsonObject libraryDefaults = RecordChecks::joined(chargerBaseKeys, R"("chargerModel":"","chargerManufacturer":"",
        "chargerGfciRating":0.02,"chargerDescription":"","defaultSequence":"")");
    // A new library entry has no ports, so the default list is empty and the row with a port is
    // passed separately below.
    libraryDefaults.insert("ports", QJsonArray());
    DbRecordChecks::everyKeyRoundTripsAndCompares<EvseChargerLibrary>(
        libraryDefaults,
        object(R"({"ports":[{"evseChargerLibraryKey":"3","portIndex":0,"portName":"P","portType":"CHAdeMO"}]})"),
        {"ports"},
        DbRecordChecks::RowColumnsOnly);
}

void tst_EvseCharger::portTypes_data()
{
    // Types are carried as int so that the table needs no metatype for the enum. The name and the
    // type read back have their own columns because they do not always lead back to the start.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("readBack");
    QTest::newRow("CCS1_AC") << int(PortType::CCS1_AC) << "CCS1_AC" << int(PortType::CCS1_AC);
    // The stored text is "Tesla_DC" and not the spelling of the enumerator, so names cannot be
    // derived from the enum.
    QTest::newRow("TESLA_DC") << int(PortType::TESLA_DC) << "Tesla_DC" << int(PortType::TESLA_DC);
    // CCS2_AC exists in the enum but is written as "Unknown", so the type is lost on the first
    // save and load. Giving it a name would change this row and the validity checks that depend on
    // it.
    QTest::newRow("CCS2_AC has no name") << int(PortType::CCS2_AC) << "Unknown" << int(PortType::UNKNOWN);
    QTest::newRow("UNKNOWN") << int(PortType::UNKNOWN) << "Unknown" << int(PortType::UNKNOWN);
}

void tst_EvseCharger::portTypes()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, readBack);
    const EvsePort port(0, QStringLiteral("P"), PortType::PORT_TYPE(type));
    QCOMPARE(port.toJsonObj().value("portType").toString(), name);
    QCOMPARE(port.toKeyValues().value("portType"), name);
    QCOMPARE(int(EvsePort(port.toJsonObj()).portType), readBack);
    QCOMPARE(int(EvsePort(port.toKeyValues()).portType), readBack);
    // A type counts as supported when it survives the trip to text and back. For CCS2_AC the port
    // still holds that type in memory, yet isValid must refuse it because it could not be stored.
    const bool supported = readBack != PortType::UNKNOWN;
    QCOMPARE(port.isValid(false).errorCode == ERR_NONE, supported);
    // The JSON of a charger port is read as a library port. The key names of the two differ, so
    // only the type is compared, which shows that both kinds use the same names.
    QCOMPARE(EvseChargerLibraryPort(port.toJsonObj()).portType, PortType::PORT_TYPE(readBack));
}

void tst_EvseCharger::chargerForms()
{
    QJsonObject defaults = RecordChecks::joined(chargerBaseKeys, R"("chargerSerial":"","chargerModel":"",
        "chargerManufacturer":"","chargerGfciRating":0.02,"chargerDescription":"","customerName":"",
        "defaultSequence":"","modificationNum":0,"revReason":"","previousKey":"0")");
    defaults.insert("ports", QJsonArray());
    // JSON contains the site object even when the site has no key, in contrast to the flat form,
    // which leaves the site columns out.
    defaults.insert("site", Site().toJsonObj());
    QCOMPARE(EvseCharger().toJsonObj(), defaults);

    // Gives the charger values that differ from the defaults, so that lost members show. The site
    // gets a city as well, a value which the flat form does not carry.
    EvseCharger charger = patched(twoPortCharger(), R"({"recordKey":"4","chargerModel":"M","chargerManufacturer":"F",
        "chargerGfciRating":0.03,"chargerDescription":"'D'","customerName":"C","defaultSequence":"S",
        "modificationNum":2,"revReason":"R","previousKey":"3","site":{"recordKey":"9","siteName":"Yard",
        "modificationNum":1,"siteCity":"Springfield"}})");
    QVERIFY(EvseCharger(charger.toJsonObj()) == charger);
    // Every member takes part in ==.
    const QByteArray changes[] = {R"({"chargerSerial":"x"})", R"({"chargerModel":"x"})",
                                  R"({"chargerManufacturer":"x"})", R"({"chargerGfciRating":0.01})",
                                  R"({"chargerDescription":"x"})", R"({"ports":[]})", R"({"site":{}})",
                                  R"({"customerName":"x"})", R"({"defaultSequence":"x"})", R"({"modificationNum":1})",
                                  R"({"revReason":"x"})", R"({"previousKey":"1"})", R"({"dirty":true})"};
    // Each patch alters one member to something the charger does not hold, for example
    // modification number 1 against 2. The patch text is the failure message, so the member
    // missing from the comparison can be read off directly.
    for (const QByteArray& change : changes)
        QVERIFY2(patched(charger, change) != charger, change.constData());

    // Columns that are present with or without a site. A new column in toKeyValues has to be added
    // here, because the key lists below are compared as a whole.
    const QStringList always = {"recordKey", "insertedBy", "insertedDateTime", "dirty", "chargerSerial",
                                "chargerModel", "chargerManufacturer", "chargerGfciRating", "chargerDescription",
                                "customerName", "defaultSequence", "modificationNum", "revReason", "previousKey"};
    const KeyValues row = charger.toKeyValues();
    QStringList withSite = always + QStringList{"siteKey", "siteName", "siteModificationNum"};
    // The keys of the row come back in sorted order, so the expected list has to be sorted before
    // the two can be compared.
    withSite.sort();
    QCOMPARE(row.keys(), withSite);
    QCOMPARE(row.value("siteKey"), QStringLiteral("9"));
    // The rating must be written as the short text 0.03, without extra digits from its binary
    // form.
    QCOMPARE(row.value("chargerGfciRating"), QStringLiteral("0.03"));
    const EvseCharger fromRow(row);
    QCOMPARE(fromRow.site.siteName, QStringLiteral("Yard"));
    QCOMPARE(fromRow.site.modificationNum, 1);
    // Only the key, name and modification number of the site travel in the charger's row. The city
    // is lost, so a charger read this way holds an incomplete site.
    QVERIFY(fromRow.site.siteCity.isEmpty());
    QVERIFY(fromRow.ports.isEmpty());
    EvseCharger expected = charger;
    expected.ports.clear();
    // The expected site is rebuilt from a default one instead of copied, so that it contains just
    // the three values that the row carries.
    expected.site = Site();
    expected.site.recordKey = 9;
    expected.site.siteName = QStringLiteral("Yard");
    expected.site.modificationNum = 1;
    QVERIFY(fromRow == expected);

    // A site without a key is no site: no columns, and none read.
    charger.site.recordKey = 0;
    // With the site key at 0 the three site columns must vanish from the row, although the name
    // and modification number are still set in memory.
    QStringList withoutSite = always;
    withoutSite.sort();
    QCOMPARE(charger.toKeyValues().keys(), withoutSite);
    // Reading follows the same rule: a siteName column without a siteKey is ignored.
    QVERIFY(EvseCharger(KeyValues{{"siteName", "Yard"}}).site.siteName.isEmpty());
    // A missing column reads as 0 and not as the default rating of 0.02 that a new charger has.
    // That 0 then fails the lower GFCI limit, as libraryRules shows for the library entry.
    QCOMPARE(EvseCharger(KeyValues{}).chargerGfciRating, 0.0);

    // Wrong JSON types fall back to defaults: a number in place of the list gives no ports, and a
    // number in place of the site gives an empty site. Inside a list, however, an element that is
    // not an object still becomes a default port, so the count is kept.
    QVERIFY(EvseCharger(object(R"({"ports":3})")).ports.isEmpty());
    QVERIFY(patched(charger, R"({"site":3})").site == Site());
    QCOMPARE(EvseCharger(object(R"({"ports":[1]})")).ports, QVector<EvsePort>{EvsePort()});

    const EvseChargerLibrary entry = twoPortEntry();
    QVERIFY(EvseChargerLibrary(entry.toJsonObj()) == entry);
    // Ports are child rows and are not part of the flat form, so they have to be loaded separately
    // and attached.
    QVERIFY(EvseChargerLibrary(entry.toKeyValues()).ports.isEmpty());
}

void tst_EvseCharger::receivedPortsBounded()
{
    QJsonArray ports;
    // The loop runs up to and including maxRows and so builds one port too many, 65 with a limit
    // of 64. Index and name are unique per port, which leaves the count as the reason for the
    // refusal.
    for (int i = 0; i <= ChildRows::maxRows; ++i)
        ports.append(EvsePort(i, QString::number(i), PortType::CCS1_DC).toJsonObj());
    QJsonObject json;
    json.insert("ports", ports);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused 65 rows"));
    const EvseCharger charger(json);
    // The whole list is dropped, not shortened, so the charger ends up without ports and
    // validation reports that.
    DbRecordChecks::compareResult(charger.isValid(false),
                                  "Invalid EvseCharger entry - There should be at least 1 port!");
    // The earlier expectation was used up by the first charger; the library entry raises a warning
    // of its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused 65 rows"));
    QVERIFY(EvseChargerLibrary(json).ports.isEmpty());
    // Taking one port away brings the list to exactly maxRows, which is accepted in full.
    ports.removeLast();
    json.insert("ports", ports);
    QCOMPARE(EvseCharger(json).ports.size(), ChildRows::maxRows);
}

void tst_EvseCharger::portRules_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // These rows apply to both port kinds with identical messages. Key rules differ and follow
    // after the loop.
    for (bool library : {false, true}) {
        auto row = [library](const char* name) -> QTestData& { return PatchChecks::kindRow(library, name); };
        row("valid") << QByteArray(R"({"portName":"P","portType":"CCS1_DC"})") << true << "";
        // The name is missing too, so this row also fixes the order: the index is checked before
        // the name.
        row("index -1") << QByteArray(R"({"portIndex":-1,"portType":"CCS1_DC"})") << true
                        << "Invalid EvsePort - portIndex cannot be negative";
        row("blank name") << QByteArray(R"({"portType":"CCS1_DC"})") << true
                          << "Invalid EvsePort - Port name cannot be blank";
        // "GBT_AC" is not among the names that can be read, so the type becomes Unknown and the
        // port is refused; the reading itself raises no error.
        row("unknown type") << QByteArray(R"({"portName":"P","portType":"GBT_AC"})") << true
                            << "Invalid EvsePort - Port type is invalid";
    }
    QTest::newRow("key 0") << false << QByteArray(R"({"evseChargerKey":"0","portName":"P","portType":"CCS1_DC"})")
                           << true << "Invalid EvsePort - evseChargerKey cannot be 0";
    QTest::newRow("key 0 unchecked") << false
                                     << QByteArray(R"({"evseChargerKey":"0","portName":"P","portType":"CCS1_DC"})")
                                     << false << "";
    // This is where the kinds part: a charger port with key 0 passes when keys are not checked,
    // while a library port is refused regardless of the flag. The message names evseChargerKey in
    // both cases.
    QTest::newRow("library key 0 unchecked")
        << true << QByteArray(R"({"evseChargerLibraryKey":"0","portName":"P","portType":"CCS1_DC"})") << false
        << "Invalid EvsePort - evseChargerKey cannot be 0";
}

void tst_EvseCharger::portRules()
{
    QFETCH(bool, library);
    QFETCH(QByteArray, json);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    // Both key names start at 5 so that either kind finds a valid key. The loop then lays the
    // table's own values on top, and since insert replaces an existing value, a row with key 0
    // overrides the 5.
    QJsonObject keyed = object(R"({"evseChargerKey":"5","evseChargerLibraryKey":"5"})");
    const QJsonObject own = object(json);
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        keyed.insert(it.key(), it.value());
    const ErrorCodeString result = library ? EvseChargerLibraryPort(keyed).isValid(checkRecordKey)
                                           : EvsePort(keyed).isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

void tst_EvseCharger::chargerRules_data()
{
    // The lead of messages raised by the charger itself. Faults found in a port or in the site are
    // passed on unchanged with their own lead, so those rows spell out the full text.
    const QString own = QStringLiteral("Invalid EvseCharger entry - ");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // Charger and ports all carry key 5, which is what makes the record valid when keys are
    // checked. Rows below break one part of it at a time.
    const QByteArray keyed = R"({"recordKey":"5","ports":[
        {"evseChargerKey":"5","portIndex":0,"portName":"Left","portType":"CCS1_AC"},
        {"evseChargerKey":"5","portIndex":1,"portName":"Right","portType":"CHAdeMO"}]})";
    QTest::newRow("valid") << QByteArray("{}") << false << "";
    QTest::newRow("default") << QByteArray(R"({"chargerSerial":"","ports":[]})") << false
                             << own + "There should be at least 1 port!";
    // Both the key and the ports are missing, and the key has to be reported first.
    QTest::newRow("default checked") << QByteArray(R"({"ports":[]})") << true
                                     << own + "RecordKey should not be empty!";
    QTest::newRow("keyed") << keyed << true << "";
    // The opening brace is part of the search text so that the serial is inserted at the start of
    // the object; the ports begin with evseChargerKey and do not match.
    QTest::newRow("empty serial") << QByteArray(keyed).replace(R"({"recordKey")", R"({"chargerSerial":"","recordKey")")
                                  << true << own + "evseID should not be empty!";
    QTest::newRow("empty serial unchecked") << QByteArray(R"({"chargerSerial":""})") << false << "";
    // The rating is in amperes, so 0.001 is 1 mA. The lower limit is exclusive and refuses 1 mA
    // itself, while the upper one is inclusive: 0.03 passes and 0.0301 fails.
    QTest::newRow("GFCI 1 mA") << QByteArray(R"({"chargerGfciRating":0.001})") << false
                               << own + "GFCI rated limit must be greater 1mA!";
    QTest::newRow("GFCI 30 mA") << QByteArray(R"({"chargerGfciRating":0.03})") << false << "";
    QTest::newRow("GFCI 30.1 mA") << QByteArray(R"({"chargerGfciRating":0.0301})") << false
                                  << own + "GFCI rated limit must not be greater than 30mA!";
    // A rating that is too high is reported before the missing ports. The library entry checks in
    // the opposite order.
    QTest::newRow("GFCI before ports") << QByteArray(R"({"chargerGfciRating":0.05,"ports":[]})") << false
                                       << own + "GFCI rated limit must not be greater than 30mA!";
    // The ports of a charger must be listed by ascending index. The indices 1 and 0 are complete
    // and unique but still refused; a library entry accepts them.
    QTest::newRow("ports 1, 0") << QByteArray(R"({"ports":[{"portIndex":1,"portName":"A","portType":"CCS1_AC"},
        {"portIndex":0,"portName":"B","portType":"CCS1_AC"}]})")
                                << false << own + "portIndices are not in proper order!";
    // Names are compared with case, so "A" and "a" count as two different ports. getPort uses the
    // same strict match, so both stay reachable.
    QTest::newRow("names differ in case") << QByteArray(R"({"ports":[
        {"portIndex":0,"portName":"A","portType":"CCS1_AC"},
        {"portIndex":1,"portName":"a","portType":"CCS1_AC"}]})") << false << "";
    QTest::newRow("same names") << QByteArray(R"({"ports":[{"portIndex":0,"portName":"A","portType":"CCS1_AC"},
        {"portIndex":1,"portName":"A","portType":"CCS1_AC"}]})") << false << own + "portNames should be unique!";
    QTest::newRow("unnamed port type") << QByteArray(R"({"ports":[{"portName":"A","portType":"CCS2_AC"}]})") << false
                                       << "Invalid EvsePort - Port type is invalid";
    // replace changes every occurrence, so both ports lose their key while the charger keeps 5.
    QTest::newRow("ports not keyed") << QByteArray(keyed).replace(R"("evseChargerKey":"5")", R"("evseChargerKey":"0")")
                                     << true << "Invalid EvsePort - evseChargerKey cannot be 0";
    // Key 6 is not zero and so passes the port's own check. The charger then compares it with its
    // record key 5 and refuses it.
    QTest::newRow("ports of another charger")
        << QByteArray(keyed).replace(R"("evseChargerKey":"5")", R"("evseChargerKey":"6")") << true
        << own + "port.evseChargerKey and recordKey do not match";
    // A site without a key is treated as absent and is not validated, even though a country
    // without a state would fail. The next row adds just the key, and the same site is refused.
    QTest::newRow("site without key not checked") << QByteArray(R"({"site":{"siteCountry":"Canada"}})") << false << "";
    QTest::newRow("site") << QByteArray(R"({"site":{"recordKey":"3","siteCountry":"Canada"}})") << false
                          << "Invalid Site entry - Country and/or state is not valid! Make sure 'state' belongs to "
                             "correct 'country' and vice versa.";
}

void tst_EvseCharger::chargerRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(patched(twoPortCharger(), patch).isValid(checkRecordKey), message);
}

void tst_EvseCharger::libraryRules_data()
{
    const QString own = QStringLiteral("Invalid EvseChargerLibrary entry - ");
    const QString indices = own + "portIndices are in proper order and/or has duplicate values!";
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // Builds a patch with two valid ports named A and B, so that the two indices are the only
    // thing that varies between the rows that use it.
    auto ports = [](int first, int second) {
        return QStringLiteral(R"({"ports":[
            {"evseChargerLibraryKey":"8","portIndex":%1,"portName":"A","portType":"CCS1_AC"},
            {"evseChargerLibraryKey":"8","portIndex":%2,"portName":"B","portType":"CCS1_AC"}]})")
            .arg(first)
            .arg(second)
            .toUtf8();
    };
    QTest::newRow("valid") << QByteArray("{}") << false << "";
    QTest::newRow("checked") << QByteArray("{}") << true << own + "RecordKey should not be empty!";
    // An empty model is accepted even with keys checked, whereas a charger in the same situation
    // is refused for its empty serial.
    QTest::newRow("empty model") << QByteArray(R"({"recordKey":"8","chargerModel":""})") << true << "";
    QTest::newRow("no ports") << QByteArray(R"({"ports":[]})") << false << own + "There should be at least 1 port!";
    // Order does not matter for a library entry as long as the indices run from 0 without gaps or
    // repeats. With two ports, 1 and 0 pass, 0 and 0 repeat, and 0 and 2 leave a gap.
    QTest::newRow("indices 1, 0") << ports(1, 0) << false << "";
    QTest::newRow("indices 0, 0") << ports(0, 0) << false << indices;
    QTest::newRow("indices 0, 2") << ports(0, 2) << false << indices;
    // The indices -1 and 0 are wrong as a set too, but the port's own check comes first and gives
    // the message.
    QTest::newRow("index -1 first") << ports(-1, 0) << false << "Invalid EvsePort - portIndex cannot be negative";
    // Faulty port indices are reported before a rating that is too high, the reverse of the
    // charger's order. The replacement adds the rating to the same object.
    QTest::newRow("ports before GFCI") << ports(0, 0).replace("{\"ports\"", "{\"chargerGfciRating\":0.05,\"ports\"")
                                       << false << indices;
    QTest::newRow("GFCI") << QByteArray(R"({"chargerGfciRating":0.05})") << false
                          << own + "GFCI rated limit must not be greater than 30mA!";
    QTest::newRow("GFCI 1 mA") << QByteArray(R"({"chargerGfciRating":0.001})") << false
                               << own + "GFCI rated limit must be greater 1mA!";
    QTest::newRow("same names") << QByteArray(ports(0, 1)).replace("\"B\"", "\"A\"") << false
                                << own + "portNames should be unique!";
    // Keys are not checked in this row, and still a port key of 0 is refused; this is why
    // twoPortEntry sets the key to 8.
    QTest::newRow("library port key 0") << QByteArray(ports(0, 1)).replace("\"8\"", "\"0\"") << false
                                        << "Invalid EvsePort - evseChargerKey cannot be 0";
}

void tst_EvseCharger::libraryRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(patched(twoPortEntry(), patch).isValid(checkRecordKey), message);

    // A row without the rating reads 0.
    EvseChargerLibrary fromRow{KeyValues{}};
    // The flat form has no ports, so valid ones are attached. Without them the missing ports would
    // be a second fault, and the test could not show that the rating of 0 is refused.
    fromRow.ports = twoPortEntry().ports;
    DbRecordChecks::compareResult(fromRow.isValid(false),
                                  "Invalid EvseChargerLibrary entry - GFCI rated limit must be greater 1mA!");
}

void tst_EvseCharger::getPort()
{
    const EvseCharger charger = twoPortCharger();
    // The overloads search by name and by portIndex, and both find the same port here.
    QCOMPARE(charger.getPort(QStringLiteral("Right")).portIndex, 1);
    QCOMPARE(charger.getPort(1).portName, QStringLiteral("Right"));
    // The match is sensitive to case, and a miss gives a default port instead of an error.
    QVERIFY(charger.getPort(QStringLiteral("right")) == EvsePort());
    QCOMPARE(charger.getPort(QStringLiteral("Middle")).portType, PortType::UNKNOWN);
    // The port returned for the missing index 7 has portIndex 0, the same as the real first port.
    // Callers should recognise a miss by the Unknown type or the blank name, not by the index.
    QCOMPARE(charger.getPort(7).portIndex, 0);
    QVERIFY(charger.getPort(7) == EvsePort());
}

void tst_EvseCharger::equality()
{
    const EvseCharger charger = twoPortCharger();
    // The site here has a name but no key, so it counts as no site and the chargers are equal.
    // Once a key is present, both the key and the name take part in the comparison.
    QVERIFY(patched(charger, R"({"site":{"siteName":"elsewhere"}})") == charger);
    QVERIFY(patched(charger, R"({"site":{"recordKey":"2"}})") != charger);
    const EvseCharger sited = patched(charger, R"({"site":{"recordKey":"2"}})");
    QVERIFY(patched(sited, R"({"site":{"recordKey":"2","siteName":"x"}})") != sited);
    QVERIFY(patched(charger, R"({"ports":[]})") != charger);
    QVERIFY(patched(charger, R"({"chargerGfciRating":0.021})") != charger);
}

void tst_EvseCharger::majorChange_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("major");
    // The two revisions have the keys 5 and 2 in the record and in the ports, and that alone is
    // not a major change.
    QTest::newRow("ports re-keyed only") << QByteArray("{}") << false;
    QTest::newRow("GFCI and site") << QByteArray(R"({"chargerGfciRating":0.01,"site":{"recordKey":"3"}})") << false;
    QTest::newRow("model and customer") << QByteArray(R"({"chargerModel":"M","customerName":"C"})") << false;
    QTest::newRow("serial") << QByteArray(R"({"chargerSerial":"E2"})") << true;
    // The port keeps its key 5, so the shorter name is the only real difference. A changed key in
    // the patch would blur what the row proves.
    QTest::newRow("port name") << QByteArray(R"({"ports":[{"evseChargerKey":"5","portIndex":0,"portName":"L",
        "portType":"CCS1_AC"},{"evseChargerKey":"5","portIndex":1,"portName":"Right","portType":"CHAdeMO"}]})") << true;
    QTest::newRow("one port less") << QByteArray(R"({"ports":[{"evseChargerKey":"5","portIndex":0,"portName":"Left",
        "portType":"CCS1_AC"}]})") << true;
}

void tst_EvseCharger::majorChange()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, major);
    // The key is set on the charger and then on each port, as it would be for a stored revision. A
    // patch that brings its own ports replaces these, which is why the table rows repeat key 5.
    EvseCharger current = patched(twoPortCharger(), R"({"recordKey":"5"})");
    for (EvsePort& port : current.ports)
        port.evseChargerKey = 5;
    EvseCharger previous = twoPortCharger();
    previous.recordKey = 2;
    for (EvsePort& port : previous.ports)
        port.evseChargerKey = 2;
    // The patch is applied to the current revision before the comparison, so the previous one
    // stays the same for each row of the table.
    QCOMPARE(patched(current, patch).hasMajorChangeWith(previous), major);
}

ORVANE_TEST_GUILESS_MAIN(tst_EvseCharger)
#include "tst_EvseCharger.moc"
