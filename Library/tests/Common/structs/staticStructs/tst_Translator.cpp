#include "Common/structs/staticStructs/Translator.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_Translator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setLanguage_data();
    void setLanguage();
    void trReturnsText_data();
    void trReturnsText();
    void dictionary();
    void selectedRows_data();
    void selectedRows();
};

void tst_Translator::init()
{
    Translator::setLanguage("English");
}

void tst_Translator::setLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("Spanish")     << "Spanish" << true;
    QTest::newRow("English")     << "English" << true;
    QTest::newRow("lower case")  << "spanish" << false;
    QTest::newRow("unsupported") << "French"  << false;
    QTest::newRow("empty")       << ""        << false;
}

void tst_Translator::setLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, accepted);

    QCOMPARE(Translator::setLanguage(language), accepted);
    QCOMPARE(Translator::getLanguage(), accepted ? language : QString("English"));
}

void tst_Translator::trReturnsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("key") << "MAIN MENU";
    QTest::newRow("not a key") << "Not in the table";
    QTest::newRow("empty") << "";
}

void tst_Translator::trReturnsText()
{
    QFETCH(QString, text);
    QVERIFY(Translator::setLanguage("Spanish"));
    QCOMPARE(Translator::tr(text), text);
}

void tst_Translator::dictionary()
{
    const QMap<QString, QStringList>& dict = Translator::dictionary();
    QCOMPARE(dict.size(), 221);
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        QCOMPARE(it.value().size(), 1);
        QVERIFY2(!it.value().first().isEmpty(), qPrintable(it.key()));
        // The table runs English to Spanish: no translated text is itself a key.
        if (it.value().first() != it.key())
            QVERIFY2(!dict.contains(it.value().first()), qPrintable(it.key()));
    }
    for (const char* key : {"PULSES", "Pulses", "pulses", "pulse"})
        QVERIFY(dict.contains(key));
}

void tst_Translator::selectedRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("spanish");

    QTest::newRow("main menu")     << "MAIN MENU"     << "MENÚ PRINCIPAL";
    QTest::newRow("current")       << "CURRENT"       << "ACTUAL";
    QTest::newRow("set current")   << "SET CURRENT"   << "CORRIENTE";
    QTest::newRow("settings menu") << "SETTINGS MENU" << "MENU DE AJUSTES";
    QTest::newRow("line break")    << "DAYS BEFORE CAL DUE\nTO SHOW NOTIFICATIONS"
                                   << "DÍAS ANTES DE CAL DEBIDO\nPARA MOSTRAR NOTIFICACIONES";
    QTest::newRow("test duration") << "TEST DURATION" << "DURACIÓN DEL\nEXÁMEN";
    QTest::newRow("yes")           << "YES"           << "SÍ";
    QTest::newRow("question")      << "Would you like to cancel the current test or whole sequence?"
                                   << "¿Le gustaría cancelar la prueba actual o la secuencia completa?";
    QTest::newRow("same text")     << "Slewing"       << "Slewing";
}

void tst_Translator::selectedRows()
{
    QFETCH(QString, key);
    QFETCH(QString, spanish);
    QCOMPARE(Translator::dictionary().value(key), QStringList{spanish});
}

ORVANE_TEST_GUILESS_MAIN(tst_Translator)
#include "tst_Translator.moc"
