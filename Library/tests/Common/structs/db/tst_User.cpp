/*
 * Checks the User record: its validity rules, its row and JSON forms, how the admin flag is read,
 * and the password hashing behind it. The two _data methods fill tables, and Qt Test runs the
 * method of the matching name once per table row. The other record tests start from validUser,
 * while the last one leaves User aside and pins PasswordHasher to a fixed result. Records are
 * built inside each test, so the order of the slots does not matter.
 */
#include "Common/drivers/PasswordHasher.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/User.h"

#include "DbRecordChecks.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// The record key is left unset, so the result passes isValid(false) only; forms() assigns a key
// before it asks for the full check. Each call draws a new salt, so two users from here never
// compare equal.
User validUser()
{
    User user;
    user.userName = QStringLiteral("abc");
    user.firstName = QStringLiteral("Ada");
    user.lastName = QStringLiteral("Lovelace");
    user.setPassword(QStringLiteral("secret"));
    return user;
}
}

class tst_User : public QObject
{
    Q_OBJECT

private slots:
    void isValid_data();
    void isValid();
    void forms();
    void adminFlag_data();
    void adminFlag();
    void passwords();
    void knownDerivation();
};

void tst_User::isValid_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<bool>("withSalt");
    QTest::addColumn<int>("hashLength");
    QTest::addColumn<QString>("reason");
    QTest::newRow("default") << "" << "" << "" << false << 0 << "Username should be at least 3 characters";
    QTest::newRow("two characters") << "ab" << "A" << "B" << true << 64 << "Username should be at least 3 characters";
    // Last name, salt and hash are wrong here too, yet only the first name is reported: checking
    // stops at the first broken rule.
    QTest::newRow("first rule wins") << "abc" << "" << "" << false << 0 << "firstName should not be empty!";
    QTest::newRow("no last name") << "abc" << "A" << "" << true << 64 << "lastName should not be empty!";
    QTest::newRow("no salt") << "abc" << "A" << "B" << false << 64 << "salt value should not be empty!";
    QTest::newRow("short hash") << "abc" << "A" << "B" << true << 63
                                << "hashedPassword should be at least 64 characters long!";
    QTest::newRow("valid") << "abc" << "A" << "B" << true << 64 << "";
}

void tst_User::isValid()
{
    QFETCH(QString, userName);
    QFETCH(QString, firstName);
    QFETCH(QString, lastName);
    QFETCH(bool, withSalt);
    QFETCH(int, hashLength);
    QFETCH(QString, reason);
    User user;
    user.userName = userName;
    user.firstName = firstName;
    user.lastName = lastName;
    user.salt = withSalt ? PasswordHasher::newSalt() : QString();
    // The content of the hash is not examined, only its length: 63 letters fail and 64 pass.
    user.hashedPassword = QString(hashLength, QLatin1Char('a'));
    const ErrorCodeString result = user.isValid(false);
    DbRecordChecks::compareReason(result, QStringLiteral("User"), reason);
    // No record key was set, so every table row ends here with the same reason, even those with
    // other faults: the key is checked first.
    QCOMPARE(user.isValid(true).errorString, QStringLiteral("Invalid User entry - RecordKey should not be empty!"));
}

// The row keeps salt and hash; the JSON form never carries them.
void tst_User::forms()
{
    User user = validUser();
    user.recordKey = 42;
    user.isAdmin = true;
    QCOMPARE(user.isValid(true).errorCode, qint32(ERR_NONE));

    const KeyValues row = user.toKeyValues();
    QCOMPARE(row.value("salt"), user.salt);
    QCOMPARE(row.value("hashedPassword"), user.hashedPassword);
    QCOMPARE(row.value("isAdmin"), QStringLiteral("1"));
    QCOMPARE(row.value("recordKey"), QStringLiteral("42"));
    QVERIFY(User(row) == user);

    const QJsonObject json = user.toJsonObj();
    QVERIFY(!json.contains("salt"));
    QVERIFY(!json.contains("hashedPassword"));
    const QByteArray text = QJsonDocument(json).toJson();
    // Searching the whole text also catches a secret that was written under some other key name.
    QVERIFY(!text.contains(user.salt.toLatin1()));
    QVERIFY(!text.contains(user.hashedPassword.toLatin1()));
    QCOMPARE(json.value("userName").toString(), user.userName);
    QCOMPARE(json.value("isAdmin").toBool(), true);

    User back(json);
    // The salt and hash are lost on the way through JSON. Putting just these two back restores
    // equality, which proves that nothing else was lost.
    QVERIFY(back != user);
    back.salt = user.salt;
    back.hashedPassword = user.hashedPassword;
    QVERIFY(back == user);

    // A peer may still hand over a salt and hash of its own making.
    QJsonObject withSecrets = json;
    withSecrets.insert("salt", user.salt);
    withSecrets.insert("hashedPassword", user.hashedPassword);
    QVERIFY(User(withSecrets) == user);
}

void tst_User::adminFlag_data()
{
    QTest::addColumn<bool>("fromRow");
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<QJsonValue>("jsonValue");
    QTest::addColumn<bool>("isAdmin");
    QTest::newRow("row 1") << true << "1" << QJsonValue() << true;
    // A row counts as admin for "1" but not for "true"; JSON is the reverse, taking the boolean
    // true and refusing the number 1.
    QTest::newRow("row true") << true << "true" << QJsonValue() << false;
    QTest::newRow("row empty") << true << "" << QJsonValue() << false;
    QTest::newRow("json number") << false << "" << QJsonValue(1) << false;
    QTest::newRow("json boolean") << false << "" << QJsonValue(true) << true;
}

void tst_User::adminFlag()
{
    QFETCH(bool, fromRow);
    QFETCH(QString, rowText);
    QFETCH(QJsonValue, jsonValue);
    QFETCH(bool, isAdmin);
    const User user = fromRow ? User(KeyValues{{"isAdmin", rowText}}) : User(QJsonObject{{"isAdmin", jsonValue}});
    QCOMPARE(user.isAdmin, isAdmin);
}

void tst_User::passwords()
{
    const User user = validUser();
    // Salt and hash are kept as hex text, two characters per byte.
    QCOMPARE(user.salt.size(), 2 * PasswordHasher::saltBytes);
    QCOMPARE(user.hashedPassword.size(), 2 * PasswordHasher::keyBytes);
    QVERIFY(user.passwordMatches(QStringLiteral("secret")));
    QVERIFY(!user.passwordMatches(QStringLiteral("Secret")));
    QVERIFY(!user.passwordMatches(QString()));

    // Each password gets its own salt, so equal passwords hash differently.
    const User twin = validUser();
    QVERIFY(twin.salt != user.salt);
    QVERIFY(twin.hashedPassword != user.hashedPassword);

    // A user without salt and hash must refuse even the empty password, or a blank record could be
    // logged into.
    QVERIFY(!User().passwordMatches(QString()));
}

// PBKDF2-HMAC-SHA256 of the UTF-8 password over the salt's bytes, as an
// independent implementation computes it (Python's hashlib).
void tst_User::knownDerivation()
{
    // The salt is handed over as hex, "salt" becoming "73616c74". The password has a letter that
    // takes two bytes in UTF-8 and one in Latin-1, so a wrong encoding changes the result.
    const QString salt = QString::fromLatin1(QByteArray("salt").toHex());
    const QString expected = QStringLiteral("94f2cb29c7b84763edc80096b1380a1073e3f42dbef6b139525290d66feec47a");
    // The hash depends on this count, and matches() is not told which count was used, so changing
    // it would make existing hashes fail.
    QCOMPARE(PasswordHasher::iterations, 10000);
    QCOMPARE(PasswordHasher::hash(QStringLiteral("p\u00e4ss"), salt), expected);
    // Hex digits match in either case.
    QVERIFY(PasswordHasher::matches(QStringLiteral("p\u00e4ss"), salt, expected.toUpper()));
}

ORVANE_TEST_GUILESS_MAIN(tst_User)
#include "tst_User.moc"
