/*
 * Runs the firmware update of the socket modules and the transformer board over a simulated bus
 * and checks both ends: the requests a board received, and the image, version and identity it then
 * holds. The flash tests write hex files under the scratch root of a PazzikBusRig, point a
 * controller at one address and call a flash or update method. Requests are compared as text such
 * as 9/0:1024, with the command first and the body length in bytes last. Version, CRC and layout
 * bytes are compared with values from Python, independent of the C++ code on either end.
 */
#include "PazzikBusRig.h"

#include "drivers/deviceDrivers/OldPzCommands.h"
#include "drivers/deviceDrivers/VrmControllerNew.h"
#include "drivers/deviceDrivers/XfrmController.h"
#include "sim/SimOldPzProgramCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/WireBody.h"
#include "Sim/SimMcBus.h"
#include "helpers/IntelHexText.h"
#include "helpers/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(OLD_PZ_Version)

// The older boards' firmware update against simulated socket modules and the
// transformer board, with images that srec_cat writes.
class tst_OldPzMcController : public QObject
{
    Q_OBJECT

private slots:
    void flashSizes_data();
    void flashSizes();
    void imagesRefusedUnsent_data();
    void imagesRefusedUnsent();
    void recordsPlacedByAddress();
    void startPacketTriedTwice();
    void updateDevice_data();
    void updateDevice();
    void transformerUpdate();
    void deviceDataLayout();
};

namespace {
// Used both by writeImages, under the scratch root, and by setImageFolder. File names are appended
// directly, so the closing slash must stay.
const QString kImages = QStringLiteral("/MC_Devices/Objects/");

using Program = SimOldPzProgramCommands::Program;

// Builds the expected request list from the image size alone, without asking the driver. For 6000
// bytes it gives 8/0:12, five times 9/0:1024, then 9/0:880 and 10/0:2.
QString flashRequests(int imageSize)
{
    // The version's 12 bytes count toward the limit and the comparison is strict: 4083 + 12 = 4095
    // still goes in one command 11, while 4084 + 12 = 4096 goes in pages.
    if (imageSize + 12 < 4096)
        return QStringLiteral("11/0:%1").arg(imageSize + 12);
    QStringList list{QStringLiteral("8/0:12")};
    for (int at = 0; at < imageSize; at += 1024)
        list << QStringLiteral("9/0:%1").arg(qMin(1024, imageSize - at));
    list << QStringLiteral("10/0:2");
    return list.join(QLatin1Char(' '));
}

// The shipped images of both boards, larger than one packet.
void writeImages(const ScratchRoot& root)
{
    // All four images exceed 4083 bytes, so they go in pages. Each has its own length and pattern,
    // so a mixed-up file shows in the request list or the stored image.
    root.writeFile(kImages + "VRM-BootLoader.hex", srecHexOf(countingBytes(5000, 1)));
    root.writeFile(kImages + "VRM-MainApp.hex", srecHexOf(countingBytes(6000, 2)));
    root.writeFile(kImages + "XFRM-BootLoader.hex", srecHexOf(countingBytes(4500, 3)));
    root.writeFile(kImages + "XFRM-MainApp.hex", srecHexOf(countingBytes(4600, 4)));
}
}

// Below 4096 bytes with the version an image goes in one packet; above, in
// pages between a start and an end with the image's CRC (Python binascii).
void tst_OldPzMcController::flashSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("4083 bytes: one packet") << 4083;
    QTest::newRow("4084 bytes: 1024 x 3 and 1012") << 4084;
    QTest::newRow("2049 bytes: one packet") << 2049;
}

void tst_OldPzMcController::flashSizes()
{
    QFETCH(int, size);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    const QByteArray image = countingBytes(size);
    rig.root.writeFile("/images/app.hex", srecHexOf(image));
    VrmControllerNew vrm(VRM_ADDRESS_2);
    vrm.setTimeoutScale(kLoadedHostScale);

    // The version comes from this argument and not from the hex file, which holds only a byte
    // pattern; the board must still record 1.0.40.
    QCOMPARE(vrm.MC_FlashAppSafe(OLD_PZ_Version(1, 0, 40), "/images/app.hex").errorCode, 0);
    QCOMPARE(requestList(rig.boards.socketBoard(2)), flashRequests(size));
    // The module is running its main application, so the flashed image lands in the boot loader's
    // place.
    QCOMPARE(rig.boards.socketPrograms(2)->image(SimOldPzProgramCommands::BootLoader), image);
    QCOMPARE(rig.boards.socketPrograms(2)->deviceData().bootLoaderInfo.appRev.toString(), QStringLiteral("1.0.40"));
    // Spelled out by hand, so that a mistake in flashRequests itself shows: 3 x 1024 + 1012 =
    // 4084.
    if (size == 4084)
        QCOMPARE(requestList(rig.boards.socketBoard(2)), QStringLiteral("8/0:12 9/0:1024 9/0:1024 9/0:1024 9/0:1012 10/0:2"));

    QString error;
    // Python packs the version as three little-endian 32-bit integers and the CRC as a
    // little-endian 16-bit number. crc_hqx is the CRC with polynomial 0x1021, started here from
    // 0xFFFF.
    const QByteArray script = QStringLiteral(R"PY(
data = pattern(%1)
print(struct.pack('<3i', 1, 0, 40).hex())
print(struct.pack('<H', binascii.crc_hqx(data, 0xFFFF)).hex())
)PY").arg(size).toLatin1();
    const QList<QByteArray> expected = pythonImages(script.constData(), &error);
    QVERIFY2(expected.size() == 2, qPrintable(error));
    QCOMPARE(requestBody(rig.boards.socketBoard(2), 0).left(12).toHex(), expected[0].toHex());
    // Same limit as in flashRequests: a one-packet image has no closing CRC request to compare.
    if (size + 12 >= 4096) {
        const int last = rig.boards.socketBoard(2)->requests().size() - 1;
        QCOMPARE(requestBody(rig.boards.socketBoard(2), last).toHex(), expected[1].toHex());
    }
}

// Whatever is wrong with the file, the board hears nothing: a half-read or
// empty image would leave it without a program.
void tst_OldPzMcController::imagesRefusedUnsent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const QByteArray good = IntelHexText::record(0, 0, countingBytes(16));
    // Only the data digits, sixteen times AB, turn to lower case. The checksum 30 stays right, so
    // the letter case alone makes the record bad.
    QByteArray lower = IntelHexText::record(0, 16, QByteArray(16, '\xAB'));
    lower.replace("AB", "ab");
    QTest::newRow("lower-case digits") << "/images/a.hex" << good + lower << "Format error at line 2";
    QTest::newRow("blank CRLF lines not counted")
        << "/images/a.hex" << good.trimmed() + "\r\n\r\n\r\n" + lower << "Format error at line 2";
    QTest::newRow("odd digits") << "/images/a.hex" << good + ":10001000ABABABABABABABABABABABABABABABABB\n"
                                << "Must be even number of chars on line 2";
    QTest::newRow("checksum") << "/images/a.hex" << IntelHexText::record(0, 0, countingBytes(16), 1)
                              << "Checksum error at line 1";
    // The length byte says 3 but two data bytes follow. The checksum is right (0x03 + 0x10 + 0xAA
    // + 0xBB = 0x178, and 0x78 + 0x88 = 0x100), so only the length can be refused.
    QTest::newRow("length") << "/images/a.hex" << good + ":03001000AABB88\n" << "Length error at line 2";
    QTest::newRow("not a hex file") << "/images/a.bin" << good << "File must be a hex file";
    QTest::newRow("unreadable") << "/images/missing.hex" << QByteArray() << "Failed to open the hex file";
    QTest::newRow("no data records") << "/images/a.hex" << IntelHexText().extendedLinear(0).end().text
                                     << "Hex file holds no data";
    QTest::newRow("empty file") << "/images/a.hex" << QByteArray() << "Hex file holds no data";
}

void tst_OldPzMcController::imagesRefusedUnsent()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    // The unreadable case is recognised by the word missing in its path; a renamed row would get
    // its file written.
    if (!path.contains("missing"))
        rig.root.writeFile(path, text);
    VrmControllerNew vrm(VRM_ADDRESS_0);
    vrm.setTimeoutScale(kLoadedHostScale);

    const ErrorCodeString result = vrm.MC_FlashAppSafe(OLD_PZ_Version(1, 0, 32), path);
    QCOMPARE(result.errorCode, int(ERR_BAD_DATA));
    QCOMPARE(result.errorString, message);
    // The count is for the whole bus, so not even a query or a start request may go out before the
    // file has been accepted.
    QCOMPARE(rig.boards.bus().bytesCarried(), 0);
}

// Records with a gap between them: each lands at its own address, the gap is
// zero, as it lies in the board's flash; strung together the second record
// would land 32 bytes early.
void tst_OldPzMcController::recordsPlacedByAddress()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    // The records cover 0x00 to 0x0F and 0x30 to 0x3F. The 32 bytes from 0x10 to 0x2F belong to
    // neither, and the image is 64 bytes long.
    const QByteArray text = IntelHexText().data(0x0000, countingBytes(16)).data(0x0030, countingBytes(16, 100)).end().text;
    rig.root.writeFile("/images/gap.hex", text);
    VrmControllerNew vrm(VRM_ADDRESS_1);
    vrm.setTimeoutScale(kLoadedHostScale);

    QCOMPARE(vrm.MC_FlashAppSafe(OLD_PZ_Version(1, 0, 32), "/images/gap.hex").errorCode, 0);
    QCOMPARE(rig.boards.socketPrograms(1)->image(SimOldPzProgramCommands::BootLoader),
             countingBytes(16) + QByteArray(32, '\0') + countingBytes(16, 100));
}

// A start packet refused once with ERR_BUSY is repeated and the flash still succeeds. Command 8
// therefore shows twice before the first page, and 5000 bytes follow as 4 x 1024 + 904.
void tst_OldPzMcController::startPacketTriedTwice()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    rig.root.writeFile("/images/app.hex", srecHexOf(countingBytes(5000)));
    rig.boards.socketBoard(3)->setFault(
        SimMcFault::nak(SimMcFault::Nak, ERR_BUSY, QStringLiteral("busy")).onCommand(OLD_PZ_MC_CMN_FLASH_APP_START).times(1));
    VrmControllerNew vrm(VRM_ADDRESS_3);
    vrm.setTimeoutScale(kLoadedHostScale);
    vrm.setPauses(1, 1);

    QCOMPARE(vrm.MC_FlashAppSafe(OLD_PZ_Version(1, 0, 33), "/images/app.hex").errorCode, 0);
    QCOMPARE(requestList(rig.boards.socketBoard(3)),
             QStringLiteral("8/0:12 8/0:12 9/0:1024 9/0:1024 9/0:1024 9/0:1024 9/0:904 10/0:2"));
    QCOMPARE(rig.boards.socketPrograms(3)->image(SimOldPzProgramCommands::BootLoader), countingBytes(5000));
}

// A module brought to boot loader 1.0.16 and application 1.0.32 from where it
// stands; only the low byte of each version part counts.
void tst_OldPzMcController::updateDevice_data()
{
    QTest::addColumn<int>("running");
    QTest::addColumn<OLD_PZ_Version>("bootLoader");
    QTest::addColumn<OLD_PZ_Version>("mainApp");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QString>("identity");
    // These sizes repeat the lengths in writeImages; change them together.
    const QString app = flashRequests(6000);
    const QString bootLoader = flashRequests(5000);
    QTest::newRow("up to date") << int(Program::MainApp) << OLD_PZ_Version(1, 0, 16) << OLD_PZ_Version(1, 0, 32)
                                << false << 0 << "116/0:0 3/0:0" << "VRM-MA, 1.0.32";
    // 288 is 0x120 and its low byte 0x20 is 32, so the version counts as current and nothing is
    // flashed. The module goes on reporting 1.0.288.
    QTest::newRow("1.0.288 is 1.0.32") << int(Program::MainApp) << OLD_PZ_Version(1, 0, 16)
                                       << OLD_PZ_Version(1, 0, 288) << false << 0 << "116/0:0 3/0:0"
                                       << "VRM-MA, 1.0.288";
    // The application is not replaced while it runs: command 7 moves the module to its boot
    // loader, the image follows, and a second 7 starts the new application.
    QTest::newRow("old application") << int(Program::MainApp) << OLD_PZ_Version(1, 0, 16) << OLD_PZ_Version(1, 0, 30)
                                     << false << 0 << "116/0:0 3/0:0 7/0:0 " + app + " 7/0:0" << "VRM-MA, 1.0.32";
    // The boot loader is flashed from the running application, so no command 7 is needed.
    QTest::newRow("old boot loader") << int(Program::MainApp) << OLD_PZ_Version(1, 0, 15) << OLD_PZ_Version(1, 0, 32)
                                     << false << 0 << "116/0:0 3/0:0 " + bootLoader << "VRM-MA, 1.0.32";
    // After command 7 another program answers, so the module is asked 116 and 3 again before
    // anything is decided.
    QTest::newRow("in boot loader, application current")
        << int(Program::BootLoader) << OLD_PZ_Version(1, 0, 16) << OLD_PZ_Version(1, 0, 32) << false << 0
        << "116/0:0 3/0:0 7/0:0 116/0:0 3/0:0" << "VRM-MA, 1.0.32";
    // The application goes first because the module already stands in the boot loader. After the
    // switch and new queries, the boot loader is flashed from the new application.
    QTest::newRow("in boot loader, both old")
        << int(Program::BootLoader) << OLD_PZ_Version(1, 0, 1) << OLD_PZ_Version(1, 0, 2) << false << 0
        << "116/0:0 3/0:0 " + app + " 7/0:0 116/0:0 3/0:0 " + bootLoader << "VRM-MA, 1.0.32";
    // Command 7 is sent once and has no effect. The second round of queries still finds VRM-BL,
    // and the update ends with an error instead of trying 7 again.
    QTest::newRow("left in its boot loader")
        << int(Program::BootLoader) << OLD_PZ_Version(1, 0, 16) << OLD_PZ_Version(1, 0, 32) << true
        << int(ERR_MC_UNKNOWN_BOARD) << "116/0:0 3/0:0 7/0:0 116/0:0 3/0:0" << "VRM-BL, 1.0.16";
}

void tst_OldPzMcController::updateDevice()
{
    QFETCH(int, running);
    QFETCH(OLD_PZ_Version, bootLoader);
    QFETCH(OLD_PZ_Version, mainApp);
    QFETCH(bool, stuck);
    QFETCH(int, code);
    QFETCH(QString, requests);
    QFETCH(QString, identity);
    SimPazzikBoards::Layout layout;
    layout.vrmBootLoader = bootLoader;
    layout.vrmMainApp = mainApp;
    PazzikBusRig rig(layout);
    QVERIFY(rig.started);
    writeImages(rig.root);
    SimOldPzProgramCommands* programs = rig.boards.socketPrograms(0);
    if (running == Program::BootLoader)
        programs->setRunning(SimOldPzProgramCommands::BootLoader);
    programs->setStuckInBootLoader(stuck);
    VrmControllerNew vrm(VRM_ADDRESS_0);
    vrm.setTimeoutScale(kLoadedHostScale);
    vrm.setImageFolder(kImages);
    vrm.setPauses(1, 1);

    const ErrorCodeString result = vrm.MC_UpdateDevice(QStringLiteral("VRM"), OLD_PZ_Version(1, 0, 16),
                                                       OLD_PZ_Version(1, 0, 32));
    QCOMPARE(result.errorCode, code);
    if (code == ERR_MC_UNKNOWN_BOARD)
        QCOMPARE(result.errorString, "Error unknown device " + identity);
    QCOMPARE(requestList(rig.boards.socketBoard(0)), requests);
    QCOMPARE(programs->identity().toString(), identity);
}

// The board starts with application 1.0.20. An update meant for a VRM is refused with the board's
// real identity in the message; the same controller then brings it to 1.0.22 under its own name.
void tst_OldPzMcController::transformerUpdate()
{
    SimPazzikBoards::Layout layout;
    layout.xfrmMainApp = OLD_PZ_Version(1, 0, 20);
    PazzikBusRig rig(layout);
    QVERIFY(rig.started);
    writeImages(rig.root);
    XfrmController xfrm;
    xfrm.setTimeoutScale(kLoadedHostScale);
    xfrm.setImageFolder(kImages);
    xfrm.setPauses(1, 1);

    const ErrorCodeString wrongDevice = xfrm.MC_UpdateDevice(QStringLiteral("VRM"), OLD_PZ_Version(1, 0, 16),
                                                             OLD_PZ_Version(1, 0, 32));
    QCOMPARE(wrongDevice.errorCode, int(ERR_MC_UNKNOWN_BOARD));
    QCOMPARE(wrongDevice.errorString, QStringLiteral("Error unknown device XFRM-MA, 1.0.20"));
    QCOMPARE(xfrm.MC_UpdateDevice(QStringLiteral("XFRM"), OLD_PZ_Version(1, 0, 16), OLD_PZ_Version(1, 0, 22)).errorCode,
             0);
    QCOMPARE(rig.boards.xfrmPrograms()->identity().toString(), QStringLiteral("XFRM-MA, 1.0.22"));
    QCOMPARE(rig.boards.xfrmPrograms()->image(SimOldPzProgramCommands::MainApp), countingBytes(4600, 4));
    QCOMPARE(xfrm.MC_ComCheck().errorCode, 0);
}

// The device data a board sends, field by field against Python struct, and
// read back through the board as the same bytes.
void tst_OldPzMcController::deviceDataLayout()
{
    // The values make a wrong width or offset visible: 70000 does not fit in 16 bits, and the -1
    // in padding[210] marks the last 4 bytes of the 1024.
    OLD_PZ_McDeviceData data;
    data.rev = OLD_PZ_Version(1, 2, 3);
    data.bootLoaderInfo.appRev = OLD_PZ_Version(1, 0, 16);
    data.bootLoaderInfo.appSize = 5000;
    data.bootLoaderInfo.appCrc16 = 0xBEEF;
    data.mainAppInfo.appRev = OLD_PZ_Version(1, 0, 32);
    data.mainAppInfo.appSize = 70000;
    data.mainAppInfo.appCrc16 = 0x1234;
    data.partNumber = PartNumber("123-4567-8901-ABCD");
    data.serialNumber = SerialNumber("12345-67-8901");
    data.lastMode = 7;
    data.lastParam = 0xA1B2C3D4;
    data.padding[210] = -1;

    QString error;
    // The parts add up as 12 for the revision, 2 x 40 for the programs, 2 x 40 for part and serial
    // number, 8 for mode and parameter, and 211 x 4 of padding: 12 + 80 + 80 + 8 + 844 = 1024.
    const QList<QByteArray> expected = pythonImages(R"PY(
def app(major, minor, rev, size, crc):
    return struct.pack('<3iIH2x20x', major, minor, rev, size, crc)
image = (struct.pack('<3i', 1, 2, 3) + app(1, 0, 16, 5000, 0xBEEF) + app(1, 0, 32, 70000, 0x1234)
         + b'123\0' + b'4567\0' + b'8901\0' + b'ABCD\0' + bytes(21)
         + b'12345\0' + b'67\0' + b'8901\0' + bytes(26)
         + struct.pack('<B3xI', 7, 0xA1B2C3D4) + bytes(4 * 210) + struct.pack('<i', -1))
assert len(image) == 1024
print(image.hex())
)PY", &error);
    QVERIFY2(expected.size() == 1, qPrintable(error));
    QCOMPARE(WireBody::bytes(data).toHex(), expected.first().toHex());

    OLD_PZ_McDeviceData read;
    {
        // This board has the default layout. Its application version 1.0.22 differs from the
        // 1.0.32 set above, so the data read can't be mistaken for the structure filled by hand.
        PazzikBusRig rig;
        QVERIFY(rig.started);
        XfrmController xfrm;
        xfrm.setTimeoutScale(kLoadedHostScale);
        QCOMPARE(xfrm.MC_ReadDeviceData(read).errorCode, 0);
        QCOMPARE(read.mainAppInfo.appRev.toString(), QStringLiteral("1.0.22"));
    }
    QCOMPARE(WireBody::bytes(read).mid(0, 12), QByteArray::fromHex("010000000000000000000000"));
}

ORVANE_TEST_GUILESS_MAIN(tst_OldPzMcController)
#include "tst_OldPzMcController.moc"
