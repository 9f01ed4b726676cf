#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include "drivers/deviceDrivers/SlacConfig.h"

#include <QFile>
#include <QMap>
#include <QTest>

// The SLAC configuration file: its keys, matched without regard to case
// and blanks, their defaults, and the file the program ships.
class tst_SlacConfig : public QObject
{
    Q_OBJECT

private slots:
    void readsKeysAndDefaults_data();
    void readsKeysAndDefaults();
};

namespace {
using Settings = QMap<QString, QString>;

Settings settingsOf(const SlacConfig& config)
{
    return {{"VehicleIdentifier", config.vehicleIdentifier.toHex().toUpper()},
            {"NetworkMembershipKey", config.networkMembershipKey.toHex().toUpper()},
            {"NetworkIdentifier", config.networkIdentifier.toHex().toUpper()},
            {"AttenuationThreshold", QString::number(config.attenuationThreshold)},
            {"MSoundPause", QString::number(config.mSoundPause)},
            {"SettleTime", QString::number(config.settleTime)},
            {"ChargeTime", QString::number(config.chargeTime)}};
}

// The defaults as the system defines them, written out here once.
Settings defaults(const Settings& changed = Settings())
{
    Settings settings{{"VehicleIdentifier", QString(34, '0')},
                      {"NetworkMembershipKey", "7C1E0A96B4D2F3851E6A0C97D4B2E158"},
                      {"NetworkIdentifier", "3E71C9A05D4F82"},
                      {"AttenuationThreshold", "40"},
                      {"MSoundPause", "20"},
                      {"SettleTime", "10"},
                      {"ChargeTime", "2"}};
    for (auto it = changed.begin(); it != changed.end(); ++it)
        settings[it.key()] = it.value();
    return settings;
}

QByteArray shippedFile()
{
    QFile file(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}
}

Q_DECLARE_METATYPE(Settings)

void tst_SlacConfig::readsKeysAndDefaults_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<Settings>("expected");

    const QByteArray key = "0123456789ABCDEF0123456789ABCDEF";
    QTest::newRow("no file") << QByteArray() << defaults();
    QTest::newRow("empty file") << QByteArray("") << defaults();
    QTest::newRow("words in lower case") << QByteArray("[default]\nattenuation threshold = 50\n")
                                         << defaults({{"AttenuationThreshold", "50"}});
    QTest::newRow("key as one word") << "[default]\nNetworkMembershipKey=" + key + "\n"
                                     << defaults({{"NetworkMembershipKey", key}});
    QTest::newRow("key as separate words") << "[default]\n  network membership key =  " + key.toLower() + "  \n"
                                           << defaults({{"NetworkMembershipKey", key}});
    QTest::newRow("missing keys keep their defaults") << QByteArray("[default]\nsettle time = 2\n")
                                                      << defaults({{"SettleTime", "2"}});
    QTest::newRow("another section is not read") << QByteArray("[default]\nsettle time = 2\n[other]\nsettle time = 7\n")
                                                 << defaults({{"SettleTime", "2"}});
    QTest::newRow("comments and unknown keys") << QByteArray("# settle time = 7\n[Default]\n; charge time = 9\ncolour = blue\nmsound pause = 30\n")
                                               << defaults({{"MSoundPause", "30"}});
    QTest::newRow("unreadable values keep their defaults")
        << QByteArray("[default]\nnetwork identifier = 3E71C9A05D4F\nnetwork membership key = XYZ\n"
                      "attenuation threshold = -3\nsettle time = 4294967296\ncharge time = 12\n")
        << defaults({{"ChargeTime", "12"}});
    QTest::newRow("vehicle identifier") << QByteArray("[default]\nvehicle identifier = 0102030405060708090A0B0C0D0E0F1011\n")
                                        << defaults({{"VehicleIdentifier", "0102030405060708090A0B0C0D0E0F1011"}});
    QTest::newRow("shipped file") << shippedFile()
                                  << defaults({{"NetworkMembershipKey", "A4F60C3E9B17D5820E4CB9F3176A5D0C"},
                                               {"AttenuationThreshold", "50"},
                                               {"ChargeTime", "3600"},
                                               {"SettleTime", "2"}});
}

void tst_SlacConfig::readsKeysAndDefaults()
{
    QFETCH(QByteArray, file);
    QFETCH(Settings, expected);

    ScratchRoot root;
    if (!file.isNull())
        root.writeFile(SlacConfig::filePath(), file);

    QCOMPARE(settingsOf(SlacConfig::fromFile(root.path(SlacConfig::filePath()))), expected);
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacConfig)
#include "tst_SlacConfig.moc"
