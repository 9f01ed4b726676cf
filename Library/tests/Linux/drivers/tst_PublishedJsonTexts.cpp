#include "Linux/drivers/PublishedJsonTexts.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The texts that many polling connections share: made once per
// publication, never kept past the next one.
class tst_PublishedJsonTexts : public QObject
{
    Q_OBJECT

private slots:
    void compactIsWhatTheDocumentWrites_data();
    void compactIsWhatTheDocumentWrites();
    void oneTextPerPublication();
    void publicationDuringTheMakingIsNotKept();
};

void tst_PublishedJsonTexts::compactIsWhatTheDocumentWrites_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("object") << QJsonValue(QJsonObject{{"b", 1}, {"a", 0.1}}) << QByteArray(R"({"a":0.1,"b":1})");
    QTest::newRow("array") << QJsonValue(QJsonArray{1, "x"}) << QByteArray(R"([1,"x"])");
    QTest::newRow("full precision") << QJsonValue(169.70562748477141) << QByteArray("169.7056274847714");
    QTest::newRow("string") << QJsonValue("a\"b") << QByteArray(R"("a\"b")");
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QByteArray("null");
}

void tst_PublishedJsonTexts::compactIsWhatTheDocumentWrites()
{
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, text);
    QCOMPARE(PublishedJsonTexts::compact(value), text);
}

void tst_PublishedJsonTexts::oneTextPerPublication()
{
    PublishedJsonTexts texts;
    int value = 1;
    int made = 0;
    const auto make = [&] {
        ++made;
        return QJsonValue(QJsonObject{{"v", value}});
    };
    for (int reader = 0; reader < 20; ++reader)
        QCOMPARE(texts.text("status", make), QByteArray(R"({"v":1})"));
    QCOMPARE(made, 1);
    // Each name has its own text.
    QCOMPARE(texts.text("other", [] { return QJsonValue(2); }), QByteArray("2"));
    value = 2;
    texts.invalidate();
    for (int reader = 0; reader < 20; ++reader)
        QCOMPARE(texts.text("status", make), QByteArray(R"({"v":2})"));
    QCOMPARE(made, 2);
}

void tst_PublishedJsonTexts::publicationDuringTheMakingIsNotKept()
{
    PublishedJsonTexts texts;
    int value = 1;
    // The record changes and is published while its text is made: the text
    // made is served, but the next read makes it again.
    QCOMPARE(texts.text("status",
                        [&] {
                            value = 2;
                            texts.invalidate();
                            return QJsonValue(value);
                        }),
             QByteArray("2"));
    value = 3;
    QCOMPARE(texts.text("status", [&] { return QJsonValue(value); }), QByteArray("3"));
}

ORVANE_TEST_GUILESS_MAIN(tst_PublishedJsonTexts)
#include "tst_PublishedJsonTexts.moc"
