/*
 * Checks signatures over byte arrays against a public key read from a file, for Ed25519 and EC
 * keys. Each row gives key, data, signature and whether they belong together; the test writes the
 * key to a temporary file and expects code 0 or 4. A missing or unusable key must give the same 4
 * as a wrong signature.
 */
#include "Linux/drivers/softwareUpdate/UpdateSignature.h"
#include "helpers/TestRegistry.h"

#include "helpers/UpdateSigningKeys.h"

#include <QTemporaryDir>
#include <QTest>

class tst_UpdateSignature : public QObject
{
    Q_OBJECT

private slots:
    void verify_data();
    void verify();
};

void tst_UpdateSignature::verify_data()
{
    using namespace UpdateSigningKeys;
    QTest::addColumn<QByteArray>("publicKey");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("valid");

    const QByteArray package(100000, 'p');
    QByteArray tampered = package;
    // One byte in the middle, with the length unchanged, so only a check over all the data notices
    // it.
    tampered[50000] = 'q';
    QTest::newRow("Ed25519, signed here") << ed25519Public << package << sign(package) << true;
    QTest::newRow("Ed25519, signed by the tool") << ed25519Public << toolMessage << toolEd25519Signature() << true;
    QTest::newRow("EC with SHA-256, signed by the tool") << ecPublic << toolMessage << toolEcSignature() << true;
    QTest::newRow("one byte changed") << ed25519Public << tampered << sign(package) << false;
    QTest::newRow("bytes added") << ed25519Public << package + '\n' << sign(package) << false;
    QTest::newRow("signed with another key") << ed25519Public << package << sign(package, otherPrivate) << false;
    QTest::newRow("signature of another kind of key") << ecPublic << toolMessage << toolEd25519Signature() << false;
    // An Ed25519 signature has 64 bytes, so this one lacks just the last.
    QTest::newRow("signature cut short") << ed25519Public << package << sign(package).left(63) << false;
    QTest::newRow("no signature") << ed25519Public << package << QByteArray() << false;
    QTest::newRow("key file is no key") << QByteArray("not a key\n") << package << sign(package) << false;
    // A private key would be enough to derive the public one, but the file must hold a public key
    // and is refused.
    QTest::newRow("private key in place of the public one") << ed25519Private << package << sign(package) << false;
    QTest::newRow("no key file") << QByteArray() << package << sign(package) << false;
}

void tst_UpdateSignature::verify()
{
    QFETCH(QByteArray, publicKey);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, signature);
    QFETCH(bool, valid);
    QTemporaryDir dir;
    const QString keyPath = dir.filePath("update-signing.pem");
    // A null array stands for no key file: nothing is written and keyPath names a file that does
    // not exist. The row with "not a key" does write its file.
    if (!publicKey.isNull())
        QVERIFY(UpdateSigningKeys::writeKey(keyPath, publicKey));
    const ErrorCodeString err = UpdateSignature::verify(data, signature, keyPath);
    QCOMPARE(err.errorCode, valid ? 0 : 4);
}

ORVANE_TEST_GUILESS_MAIN(tst_UpdateSignature)
#include "tst_UpdateSignature.moc"
