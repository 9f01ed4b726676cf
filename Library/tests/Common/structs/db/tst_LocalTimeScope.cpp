/*
 * Checks that LocalTimeScope turns UTC instants into local times that look exactly like those of
 * QDateTime::toLocalTime(), also when it reuses earlier conversions. A Kept object outlives the
 * single scopes and hands their results on to the next one. Zone switches the process to another
 * time zone and has to outlive the scopes made under it, and seen() turns a date-time into text so
 * that more than the instant is compared.
 */
#include "Common/structs/db/LocalTimeScope.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/RowConvert.h"

#include <QTest>

#include <ctime>
#include <memory>

namespace {
// TZ for one test; the zone before it is put back.
class Zone
{
public:
    // Both members are filled before the body overwrites TZ. wasSet is needed because qgetenv()
    // gives an empty array for an unset variable and for an empty one alike.
    explicit Zone(const QByteArray& name) : old(qgetenv("TZ")), wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", name);
        // The C library keeps the zone it read earlier. tzset() makes it look at TZ again, here
        // and after the old value is put back.
        tzset();
    }
    ~Zone()
    {
        if (wasSet)
            qputenv("TZ", old);
        else
            qunsetenv("TZ");
        tzset();
    }
    // A copy would put the old zone back a second time, possibly while another Zone is in force.
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

private:
    QByteArray old;
    bool wasSet;
};

// All that a caller can see of a date-time.
QString seen(const QDateTime& time)
{
    // == on QDateTime would call 14:00 in Paris and 12:00 UTC equal. Date, wall time, spec,
    // daylight flag and offset are spelled out so that a wrong zone shows.
    return QStringLiteral("%1 %2 timeSpec %3 dst %4 offset %5 instant %6")
        .arg(time.date().toString(Qt::ISODate), time.time().toString(QStringLiteral("HH:mm:ss.zzz")))
        .arg(int(time.timeSpec()))
        .arg(time.isDaylightTime())
        .arg(time.offsetFromUtc())
        .arg(time.toMSecsSinceEpoch());
}

QDateTime utc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}
}

class tst_LocalTimeScope : public QObject
{
    Q_OBJECT

private slots:
    void sameAsToLocalTime_data();
    void sameAsToLocalTime();
    void zoneChangeAppliesToTheNextRead_data();
    void zoneChangeAppliesToTheNextRead();
    void moreInstantsThanKept();
};

// Instants around a change of the clocks, read from their stored text inside
// a scope, against toLocalTime() outside any.
void tst_LocalTimeScope::sameAsToLocalTime_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("change");
    QTest::newRow("Chicago, clocks forward") << QByteArray("America/Chicago") << utc(2024, 3, 10, 8);
    // 07:00 UTC is 2:00 daylight time, when clocks go back to 1:00. The wall times from 1:00 to
    // 2:00 occur twice, and only offset and daylight flag tell them apart.
    QTest::newRow("Chicago, clocks back") << QByteArray("America/Chicago") << utc(2024, 11, 3, 7);
    QTest::newRow("Paris, clocks forward") << QByteArray("Europe/Paris") << utc(2024, 3, 31, 1);
    QTest::newRow("Paris, clocks back") << QByteArray("Europe/Paris") << utc(2024, 10, 27, 1);
    // The offset goes from +11:00 to +10:30, so a conversion that reckons in whole hours fails
    // here.
    QTest::newRow("Lord Howe, half an hour back") << QByteArray("Australia/Lord_Howe") << utc(2024, 4, 6, 15);
    QTest::newRow("Moscow, an hour back, no daylight saving") << QByteArray("Europe/Moscow") << utc(2014, 10, 25, 22);
    // The offset jumps from -10 to +14 hours: the wall time stays and the date moves on by a day.
    QTest::newRow("Kiritimati, a day forward") << QByteArray("Pacific/Kiritimati") << utc(1994, 12, 31, 10);
    QTest::newRow("UTC") << QByteArray("UTC") << utc(2024, 6, 1, 0);
    QTest::newRow("Paris, 1970") << QByteArray("Europe/Paris") << utc(1970, 6, 1, 0);
    // Lies beyond January 2038, where a signed 32-bit count of seconds ends.
    QTest::newRow("Chicago, 2040") << QByteArray("America/Chicago") << utc(2040, 3, 11, 8);
}

void tst_LocalTimeScope::sameAsToLocalTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, change);
    const Zone in(zone);
    QVector<QDateTime> instants;
    // Covers three hours on either side in steps of 420123 ms, which gives 52 instants. The odd
    // 123 ms keep them off whole minutes.
    for (qint64 ms = -3 * 3600 * 1000; ms <= 3 * 3600 * 1000; ms += 7 * 60 * 1000 + 123)
        instants << change.addMSecs(ms);
    // The last millisecond before the change and the first after it must fall on different sides.
    // The change itself comes twice, so one pass meets a repeated instant.
    instants << change.addMSecs(-1) << change << change.addMSecs(1) << change;

    // Converted by one scope, then reused by the next.
    LocalTimeScope::Kept kept;
    for (int pass = 0; pass < 2; ++pass) {
        QVector<QDateTime> read;
        {
            // The scope is not passed to fromQString(), it works by being alive. The inner block
            // ends it before the comparisons, so toLocalTime() is called outside it.
            const LocalTimeScope scope(kept);
            for (const QDateTime& instant : instants) {
                QDateTime value;
                fromQString(toQString(instant), value);
                read << value;
            }
        }
        for (int i = 0; i < instants.size(); ++i)
            QCOMPARE(seen(read.at(i)), seen(instants.at(i).toLocalTime()));
    }
}

// The instant read again after the zone changed is in the new zone, whether
// the scopes keep their values or not; one in the same offset is reused.
void tst_LocalTimeScope::zoneChangeAppliesToTheNextRead_data()
{
    QTest::addColumn<bool>("keeping");
    QTest::newRow("kept") << true;
    QTest::newRow("not kept") << false;
}

void tst_LocalTimeScope::zoneChangeAppliesToTheNextRead()
{
    QFETCH(bool, keeping);
    const QDateTime noon = utc(2024, 7, 1, 12);
    LocalTimeScope::Kept kept;
    // QCOMPARE returns from the lambda alone, so after a failure the remaining zones are still
    // read.
    const auto read = [&](const QByteArray& zone, const QTime& wall) {
        const Zone in(zone);
        // Declared after the zone and so destroyed before it. With keeping on, all four reads
        // share one Kept, where a value from an earlier zone could wrongly be found again.
        const std::unique_ptr<LocalTimeScope> scope(keeping ? new LocalTimeScope(kept) : new LocalTimeScope);
        const QDateTime local = LocalTimeScope::toLocal(noon);
        QCOMPARE(seen(LocalTimeScope::toLocal(noon)), seen(local));
        QCOMPARE(seen(local), seen(noon.toLocalTime()));
        QCOMPARE(local.time(), wall);
    };
    read("Europe/Paris", QTime(14, 0));
    read("America/Chicago", QTime(7, 0));
    // Berlin has the same +2 hours as Paris in July, so noon UTC is 14:00 in both.
    read("Europe/Berlin", QTime(14, 0));
    read("Asia/Kolkata", QTime(17, 30));
}

// More instants than a connection keeps: each still reads right, in the
// scope that dropped the others and in the next.
void tst_LocalTimeScope::moreInstantsThanKept()
{
    const Zone in("Europe/Paris");
    LocalTimeScope::Kept kept;
    const QDateTime start = utc(2024, 1, 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        const LocalTimeScope scope(kept);
        // The first pass takes every hour and goes ten past the capacity. The second takes every
        // 997th, a mix of instants that may or may not still be kept.
        for (int i = 0; i < LocalTimeScope::Kept::capacity + 10; i += pass == 0 ? 1 : 997) {
            const QDateTime instant = start.addSecs(i * 3600);
            if (seen(LocalTimeScope::toLocal(instant)) != seen(instant.toLocalTime()))
                QFAIL(qPrintable(instant.toString(Qt::ISODate)));
        }
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_LocalTimeScope)
#include "tst_LocalTimeScope.moc"
