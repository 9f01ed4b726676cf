#include "Common/structs/staticStructs/LocationArea.h"
#include "helpers/TestRegistry.h"

#include <QSet>
#include <QTest>

using Country = LocationArea::OrvaneSupportedCountry;
Q_DECLARE_METATYPE(LocationArea::OrvaneSupportedCountry)

class tst_LocationArea : public QObject
{
    Q_OBJECT

private slots:
    void countries();
    void codeLists_data();
    void codeLists();
    void outOfRangeCountry();
    void isValid_data();
    void isValid();
};

void tst_LocationArea::countries()
{
    QCOMPARE(LocationArea::getAllCountries(),
             QStringList({"United States", "Canada", "Mexico", "Philippines", "Trinidad And Tobago",
                          "Saint Vincent And The Grenadines", "Cuba", "Dominican Republic", "Puerto Rico",
                          "Saint Lucia", "Bahamas", "Barbados"}));
}

// Each row: country, its number of codes, its first and last code.
void tst_LocationArea::codeLists_data()
{
    QTest::addColumn<Country>("country");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("US")        << LocationArea::UNITED_STATES << "United States" << 50 << "AL" << "WY";
    QTest::newRow("Canada")    << LocationArea::CANADA << "Canada" << 13 << "AB" << "YT";
    QTest::newRow("Mexico")    << LocationArea::MEXICO << "Mexico" << 32 << "AGU" << "ZAC";
    QTest::newRow("Philippines") << LocationArea::PHILIPPINES << "Philippines" << 82 << "ABR" << "00";
    QTest::newRow("Trinidad")  << LocationArea::TRINIDAD_AND_TOBAGO << "Trinidad And Tobago" << 15 << "AR" << "TP";
    QTest::newRow("St Vincent") << LocationArea::SAINT_VINCENT_AND_THE_GRENADINES
                                << "Saint Vincent And The Grenadines" << 6 << "CH" << "PA";
    QTest::newRow("Cuba")      << LocationArea::CUBA << "Cuba" << 16 << "AR" << "VC";
    QTest::newRow("Dominican") << LocationArea::DOMINICAN_REPUBLIC << "Dominican Republic" << 32 << "AZ" << "VA";
    QTest::newRow("Puerto Rico") << LocationArea::PUERTO_RICO << "Puerto Rico" << 78 << "AJ" << "YU";
    QTest::newRow("St Lucia")  << LocationArea::SAINT_LUCIA << "Saint Lucia" << 10 << "AR" << "VF";
    QTest::newRow("Bahamas")   << LocationArea::BAHAMAS << "Bahamas" << 33 << "AK" << "WB";
    QTest::newRow("Barbados")  << LocationArea::BARBADOS << "Barbados" << 11 << "AN" << "TH";
}

void tst_LocationArea::codeLists()
{
    QFETCH(Country, country);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QStringList codes = LocationArea::getStates(country);
    QCOMPARE(codes.size(), count);
    QCOMPARE(codes.first(), first);
    QCOMPARE(codes.last(), last);
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), count);
    QCOMPARE(LocationArea::getStates(name), codes);
}

void tst_LocationArea::outOfRangeCountry()
{
    QVERIFY(LocationArea::getStates(Country(12)).isEmpty());
}

void tst_LocationArea::isValid_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("valid");

    QTest::newRow("Canada ON")            << "Canada"        << "ON" << true;
    QTest::newRow("Canada TX")            << "Canada"        << "TX" << false;
    QTest::newRow("US tx lower case")     << "United States" << "tx" << false;
    QTest::newRow("US TX")                << "United States" << "TX" << true;
    QTest::newRow("unknown country TX")   << "Atlantis"      << "TX" << true;
    QTest::newRow("unknown country ON")   << "Atlantis"      << "ON" << false;
    QTest::newRow("canada lower case TX") << "canada"        << "TX" << true;
    QTest::newRow("canada lower case ON") << "canada"        << "ON" << false;
    QTest::newRow("Philippines 00")       << "Philippines"   << "00" << true;
    QTest::newRow("CH in Cuba")           << "Cuba"          << "CH" << true;
    QTest::newRow("empty state")          << "Canada"        << ""   << false;
    QTest::newRow("empty country")        << ""              << "WY" << true;
    QTest::newRow("both empty")           << ""              << ""   << false;
}

void tst_LocationArea::isValid()
{
    QFETCH(QString, country);
    QFETCH(QString, state);
    QFETCH(bool, valid);
    QCOMPARE(LocationArea::isValid(country, state), valid);
}

ORVANE_TEST_GUILESS_MAIN(tst_LocationArea)
#include "tst_LocationArea.moc"
