#include "helpers/TestRegistry.h"

#include "drivers/deviceDrivers/SlacMessages.h"

#include <QTest>

#include <functional>

// What the SLAC readers refuse: frames of another type or version, bodies
// shorter than their layout, and attenuation reports whose group count
// runs past the standard's 58 groups or past the frame. Their layouts are
// checked against Debian's evse in SlacAgainstEvse.
class tst_SlacMessages : public QObject
{
    Q_OBJECT

private slots:
    void readersRefuseBrokenInput_data();
    void readersRefuseBrokenInput();
};

namespace {
using Reader = std::function<bool(const QByteArray&)>;

QByteArray report(int groups)
{
    SlacMessages::AttenChar indication;
    indication.groups = QByteArray(groups, char(20));
    return SlacMessages::attenCharIndication(indication);
}

QByteArray withGroupCount(QByteArray body, quint8 count)
{
    body[51] = char(count);
    return body;
}

QByteArray frameBytes()
{
    return SlacMessages::frame(SlacMessages::broadcastAddress(), QByteArray::fromHex("0a1b2c3d4e5f"),
                               SlacMessages::CM_SLAC_PARAM_REQ, SlacMessages::slacParamRequest(QByteArray(8, '\1')));
}

const Reader frameReader = [](const QByteArray& bytes) {
    SlacMessages::Frame frame;
    return SlacMessages::readFrame(bytes, frame);
};
const Reader reportReader = [](const QByteArray& body) {
    SlacMessages::AttenChar indication;
    return SlacMessages::readAttenCharIndication(body, indication);
};
const Reader matchReader = [](const QByteArray& body) {
    SlacMessages::SlacMatch confirm;
    return SlacMessages::readSlacMatchConfirm(body, confirm);
};
const Reader paramReader = [](const QByteArray& body) {
    SlacMessages::SlacParam confirm;
    return SlacMessages::readSlacParamConfirm(body, confirm);
};
const Reader keyReader = [](const QByteArray& body) {
    SlacMessages::SetKey confirm;
    return SlacMessages::readSetKeyConfirm(body, confirm);
};
}

Q_DECLARE_METATYPE(Reader)

void tst_SlacMessages::readersRefuseBrokenInput_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    QByteArray otherType = frameBytes();
    otherType[13] = char(0xDD); // 0x88DD
    QByteArray otherVersion = frameBytes();
    otherVersion[14] = char(0x00);
    SlacMessages::SlacMatch match;
    const QByteArray matchConfirm = SlacMessages::slacMatchConfirm(match);
    QByteArray otherLength = matchConfirm;
    otherLength[2] = char(0x3E);
    SlacMessages::SlacParam param;
    SlacMessages::SetKey key;

    QTest::newRow("frame") << frameReader << frameBytes() << true;
    QTest::newRow("frame without its whole header") << frameReader << frameBytes().left(18) << false;
    QTest::newRow("frame of another EtherType") << frameReader << otherType << false;
    QTest::newRow("frame of another version") << frameReader << otherVersion << false;
    QTest::newRow("report of 58 groups") << reportReader << report(58) << true;
    QTest::newRow("report of no group") << reportReader << report(0) << true;
    QTest::newRow("report counting 59 groups") << reportReader << withGroupCount(report(58) + char(20), 59) << false;
    QTest::newRow("report counting past its frame") << reportReader << withGroupCount(report(10), 11) << false;
    QTest::newRow("report cut before its count") << reportReader << report(0).left(51) << false;
    QTest::newRow("match confirmation") << matchReader << matchConfirm << true;
    QTest::newRow("match confirmation cut in its key") << matchReader << matchConfirm.left(89) << false;
    QTest::newRow("match confirmation of another length") << matchReader << otherLength << false;
    QTest::newRow("parameter confirmation cut") << paramReader << SlacMessages::slacParamConfirm(param).left(24) << false;
    QTest::newRow("key confirmation cut") << keyReader << SlacMessages::setKeyConfirm(key).left(13) << false;
}

void tst_SlacMessages::readersRefuseBrokenInput()
{
    QFETCH(Reader, reader);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    QCOMPARE(reader(bytes), accepted);
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacMessages)
#include "tst_SlacMessages.moc"
