/*
 * Runs McController against a simulated board and checks the error it returns, the commands the
 * board received and the state the board ends in. board() builds the starting state,
 * SimBoardFixture puts it behind the serial port, and controllerFor makes the controller and
 * writes the two hex files that the update tests name. Expected command lists hold cmd0 bytes in
 * order of arrival: 2 asks what is running, 3 reads the device data, 7 jumps, 8, 9 and 10 begin,
 * fill and finish a paged flash, and 11 flashes in one step.
 */
#include "Linux/drivers/serial/McController.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "helpers/IntelHexText.h"
#include "helpers/SimBoardFixture.h"

#include <QTest>

#include <memory>

// addColumn and QFETCH pass values through Qt's meta-type system, so a whole board state can be a
// table column only because its type is declared here, at file scope and ahead of its first use.
Q_DECLARE_METATYPE(SimMcBoardState)

namespace {
const QString bootName = "SimBootLoader";
const Version bootRev(1, 0, 0, 'r');
const QString appName = "SimApp";
const Version appRev(1, 0, 0, 'r');
const QString bootHex = "/home/root/fw/boot.hex";
const QString appHex = "/home/root/fw/app.hex";

// A board model's own command set, here misbehaving on purpose: echo comes
// back reversed, readback is longer than any page, a jump is acknowledged
// but goes nowhere.
class OddCommands : public I_SimMcCommandSet
{
public:
    // Only these three commands are taken over. The others stay with the board, which
    // jumpThatGoesNowhere relies on: the identity query after each jump still gets a truthful
    // answer.
    bool handles(quint8 cmd0) const override
    {
        return cmd0 == MC_CMN_ECHO || cmd0 == MC_CMN_READ_FLASH_DATA || cmd0 == MC_CMN_JUMP_TO_APP;
    }
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState&) override
    {
        // "ping" comes back as "gnip". The size is passed along with the pointer so that a zero
        // byte in the body does not cut the copy short, and the temporary string lives until
        // QByteArray has copied it.
        if (request.cmd0 == MC_CMN_ECHO)
            return SimMcAnswer::withReply(QByteArray(std::string(request.body.crbegin(), request.body.crend()).c_str(),
                                                     request.body.size()));
        if (request.cmd0 == MC_CMN_READ_FLASH_DATA)
            return SimMcAnswer::withReply(QByteArray(3000, 'r'));
        // The jump lands here: it is acknowledged, but the state parameter is left alone, so the
        // board goes on running what it ran before.
        return SimMcAnswer::ok();
    }
};

// Gives the image as it should stand in flash, filled with zeros to a whole number of pages. With
// 1024-byte pages 5000 bytes leave a remainder of 904, so 120 zeros bring them to 5120; an image
// of 3072 bytes or an empty one is returned unchanged. The page size must not be zero.
QByteArray padded(QByteArray image, int page)
{
    if (image.size() % page != 0)
        image.append(page - image.size() % page, '\0');
    return image;
}

// An empty mainName leaves the main application slot uninstalled. Each installed program is
// exactly one page of a filler letter, and the page length follows from the address, so a test can
// tell a slot that was never flashed ('B' or 'M') from one that was.
SimMcBoardState board(quint8 address, SimMcBoardState::Program running, const QString& mainName = QString(),
                      Version mainRev = appRev, Version loaderRev = bootRev)
{
    SimMcBoardState state(address);
    state.install(SimMcBoardState::Bootloader, McSwRevName(bootName.toUtf8().constData(), loaderRev),
                  QByteArray(int(state.pageSize()), 'B'));
    if (!mainName.isEmpty())
        state.install(SimMcBoardState::MainApp, McSwRevName(mainName.toUtf8().constData(), mainRev),
                      QByteArray(int(state.pageSize()), 'M'));
    state.setRunning(running);
    return state;
}

QList<int> commandsOf(const SimMcBoard* board)
{
    QList<int> commands;
    for (const BppFrame& request : board->requests())
        commands.append(request.cmd0);
    return commands;
}
}

class tst_McController : public QObject
{
    Q_OBJECT

private slots:
    void echo_data();
    void echo();
    void identityAndNumbers();
    void readFlashData();
    void coreError();
    void flashAppSafe_data();
    void flashAppSafe();
    void badImageSendsNothing();
    void jumpFlashesAMissingApp();
    void jumpThatGoesNowhere();
    void updateDevice_data();
    void updateDevice();
    void interruptedUpdateIsResumed();
    void timeoutScale_data();
    void timeoutScale();

private:
    std::unique_ptr<McController> controllerFor(SimBoardFixture& sim, quint8 address) const;
};

// Call it after the fixture exists, since the hex files go into that fixture's root. It sets the
// same 2000 time-out for every command, so a test that wants a shorter one, such as
// interruptedUpdateIsResumed, has to set it afterwards.
std::unique_ptr<McController> tst_McController::controllerFor(SimBoardFixture& sim, quint8 address) const
{
    sim.root.writeFile(appHex, IntelHexText().data(0, countingBytes(5000)).end().text);
    sim.root.writeFile(bootHex, IntelHexText().data(0, countingBytes(700, 50)).end().text);
    auto controller = std::make_unique<McController>("/dev/ttymxc1", 115200, 0, address);
    controller->setJumpSettleTime(0);
    // Answers are awaited generously: only a fault makes a wait expire.
    for (int command = 0; command < MC_CMN_COMMAND_COUNT; ++command)
        controller->setCommandTimeout(MC_COMMANDS(command), 2000);
    return controller;
}

void tst_McController::echo_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("odd");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::newRow("empty") << QByteArray() << false << ErrorCodeString();
    QTest::newRow("bytes") << QByteArray("ping") << false << ErrorCodeString();
    QTest::newRow("largest") << countingBytes(4096) << false << ErrorCodeString();
    QTest::newRow("mismatch") << QByteArray("ping") << true
                              << ErrorCodeString(ERR_INTERNAL, "Echo command failed. Data does not match");
}

void tst_McController::echo()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, odd);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    if (odd)
        sim.board->addCommandSet(std::make_unique<OddCommands>());
    auto mc = controllerFor(sim, PZ_ADDRESS);
    QCOMPARE(mc->MC_Echo(data), result);
    // The request must carry the data unchanged in the mismatch case too, which shows that the
    // reported difference came from the reply and not from what was sent.
    QCOMPARE(sim.board->requests().at(0).body, data);
}

void tst_McController::identityAndNumbers()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::MainApp, appName)};
    auto mc = controllerFor(sim, PZ_ADDRESS);
    QCOMPARE(mc->MC_ComCheck(), ErrorCodeString());
    McSwRevName running;
    QCOMPARE(mc->MC_GetSwRevInfo(running), ErrorCodeString());
    QCOMPARE(running.toString(), QString("SimApp, 1.0.0r"));

    QCOMPARE(mc->MC_SetPartNum(PartNumber("123-4567-8901-ABCD")), ErrorCodeString());
    QCOMPARE(mc->MC_SetSerialNum(SerialNumber("12345-67-8901")), ErrorCodeString());
    McDeviceData data;
    QCOMPARE(mc->MC_ReadDeviceData(data), ErrorCodeString());
    // Both numbers have been written by now, one after the other, so the checksum must have been
    // kept valid across two separate changes of the device data.
    QVERIFY(data.isChecksumValid());
    QCOMPARE(data.partNumber.toString(), QString("123-4567-8901-ABCD"));
    QCOMPARE(data.serialNumber.toString(), QString("12345-67-8901"));
    QCOMPARE(data.bootLoaderInfo.appRevName.toString(), QString("SimBootLoader, 1.0.0r"));
    QCOMPARE(data.mainAppInfo.appRevName.toString(), QString("SimApp, 1.0.0r"));

    QCOMPARE(mc->MC_SystemReset(), ErrorCodeString());
    QCOMPARE(sim.board->state().running(), SimMcBoardState::Bootloader);
}

void tst_McController::readFlashData()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::Bootloader, appName)};
    auto mc = controllerFor(sim, PZ_ADDRESS);
    QByteArray data("head");
    QCOMPARE(mc->MC_ReadFlashData(0, data), ErrorCodeString());
    // The page is appended to what the caller's array already holds, hence the four bytes of
    // "head" in front. Both failing reads below must leave the array at 4 + 1024 bytes.
    QCOMPARE(data, "head" + QByteArray(1024, 'M'));
    QCOMPARE(mc->MC_ReadFlashData(1, data),
             ErrorCodeString(ERR_BAD_DATA, "From 170: Page 1 is not programmed"));
    QCOMPARE(data.size(), 4 + 1024);

    // Pages are at most 2048 bytes: a longer reply does not fit the buffer.
    sim.board->addCommandSet(std::make_unique<OddCommands>());
    QCOMPARE(mc->MC_ReadFlashData(0, data),
             ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, "Packet is too large for its buffer. Expected at most 2048 got 3000"));
    QCOMPARE(data.size(), 4 + 1024);
}

void tst_McController::coreError()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::Bootloader)};
    auto mc = controllerFor(sim, PZ_ADDRESS);
    ErrorCodeString coreErr;
    QCOMPARE(mc->MC_GetCoreError(coreErr), ErrorCodeString());
    QCOMPARE(coreErr, ErrorCodeString());
    // A refused jump is what leaves a core error on the board. MC_GetCoreError itself then still
    // succeeds, and the stored error comes back through its parameter.
    QCOMPARE(mc->MC_JumpToApp().errorCode, qint32(ERR_MC_INVALID_APP));
    QCOMPARE(mc->MC_GetCoreError(coreErr), ErrorCodeString());
    QCOMPARE(coreErr, ErrorCodeString(ERR_MC_INVALID_APP, "From 170: No valid main application"));
}

void tst_McController::flashAppSafe_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<int>>("bodySizes");
    // Body sizes count 76 bytes that go with the image. 3000 bytes are padded to 3072 and travel
    // in one body of 3148, whereas 4096 would need 4172 and is split: 76 bytes to begin, one body
    // per page, and 76 again to finish.
    QTest::newRow("3000 bytes in one step") << int(PZ_ADDRESS) << 3000 << QList<int>{11} << QList<int>{76 + 3072};
    QTest::newRow("whole pages in one step") << int(PZ_ADDRESS) << 3072 << QList<int>{11} << QList<int>{76 + 3072};
    QTest::newRow("4096 bytes in 1024-byte pages")
        << int(PZ_ADDRESS) << 4096 << QList<int>{8, 9, 9, 9, 9, 10} << QList<int>{76, 1024, 1024, 1024, 1024, 76};
    QTest::newRow("4096 bytes in 2048-byte pages")
        << int(GFCI_ADDRESS) << 4096 << QList<int>{8, 9, 9, 10} << QList<int>{76, 2048, 2048, 76};
    QTest::newRow("4000 bytes padded to 2048-byte pages")
        << int(ACTIVE_COMP_ADDRESS) << 4000 << QList<int>{8, 9, 9, 10} << QList<int>{76, 2048, 2048, 76};
    QTest::newRow("empty image") << int(PZ_ADDRESS) << 0 << QList<int>{11} << QList<int>{76};
}

void tst_McController::flashAppSafe()
{
    QFETCH(int, address);
    QFETCH(int, size);
    QFETCH(QList<int>, commands);
    QFETCH(QList<int>, bodySizes);
    SimBoardFixture sim{board(quint8(address), SimMcBoardState::Bootloader)};
    auto mc = controllerFor(sim, quint8(address));
    const QByteArray image = countingBytes(size, 1);
    sim.root.writeFile("/home/root/fw/sized.hex", IntelHexText().data(0, image).end().text);

    QCOMPARE(mc->MC_FlashAppSafe(Version(2, 3, 4, 'r'), "Sized", "/home/root/fw/sized.hex"), ErrorCodeString());

    QCOMPARE(commandsOf(sim.board), commands);
    QList<int> sizes;
    for (const BppFrame& request : sim.board->requests())
        sizes.append(request.body.size());
    QCOMPARE(sizes, bodySizes);

    const SimMcBoardState state = sim.board->state();
    const QByteArray flashed = padded(image, int(mc->flashPageSize()));
    QCOMPARE(state.image(SimMcBoardState::MainApp), flashed);
    const McApplicationInfo entry = state.deviceData().mainAppInfo;
    QCOMPARE(entry.appRevName.toString(), QString("Sized, 2.3.4r"));
    // The recorded size is the padded one: 3072 for the image of 3000 bytes, and 0 for the empty
    // image, which has nothing to pad.
    QCOMPARE(entry.appSize, quint32(flashed.size()));
    // The CRC covers the zero padding.
    QCOMPARE(entry.appCrc16, CRC16(flashed.constData(), quint32(flashed.size())));
}

void tst_McController::badImageSendsNothing()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::Bootloader)};
    auto mc = controllerFor(sim, PZ_ADDRESS);
    // The second record is an end-of-file record whose checksum should be FF: its bytes add up to
    // 01, and a record with its checksum must sum to zero modulo 256. The first record is good, so
    // the whole file has to be parsed before anything is sent.
    sim.root.writeFile("/home/root/fw/bad.hex", IntelHexText().data(0, "abc").raw(":0000000100\n").text);
    QCOMPARE(mc->MC_FlashAppSafe(appRev, appName, "/home/root/fw/bad.hex"),
             ErrorCodeString(ERR_BAD_DATA, "Checksum error at line 2"));
    // No app.HEX was written, yet the expected error is about the kind of file: the name is judged
    // first, and with regard to case.
    QCOMPARE(mc->MC_FlashAppSafe(appRev, appName, "/home/root/fw/app.HEX"),
             ErrorCodeString(ERR_BAD_DATA, "File must be a hex file"));
    QVERIFY(sim.board->received().isEmpty());
}

void tst_McController::jumpFlashesAMissingApp()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::Bootloader)};
    auto mc = controllerFor(sim, PZ_ADDRESS);
    QCOMPARE(mc->jumpToApp(appRev, appName, appHex), ErrorCodeString());
    // The first 7 is refused because no application is stored. The 5000 bytes then go out as five
    // 1024-byte pages between 8 and 10, and the second 7 is confirmed by asking for the identity.
    QCOMPARE(commandsOf(sim.board), (QList<int>{7, 8, 9, 9, 9, 9, 9, 10, 7, 2}));
    QCOMPARE(sim.board->state().running(), SimMcBoardState::MainApp);
}

void tst_McController::jumpThatGoesNowhere()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::Bootloader, appName)};
    sim.board->addCommandSet(std::make_unique<OddCommands>());
    auto mc = controllerFor(sim, PZ_ADDRESS);
    QCOMPARE(mc->jumpToApp(appRev, appName, appHex),
             ErrorCodeString(ERR_CUSTOM_MSG, "Failed to jump to the target app"));
    // An acknowledgement alone does not count as a jump. Each 7 is followed by a 2 that still
    // finds the boot loader, and after the second try the call gives up without flashing, as the
    // application is already stored.
    QCOMPARE(commandsOf(sim.board), (QList<int>{7, 2, 7, 2}));
}

void tst_McController::updateDevice_data()
{
    QTest::addColumn<SimMcBoardState>("start");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<QList<int>>("commands");
    // After the flash and the confirmed jump the update looks at the board once more, which is the
    // closing 2, 3. The next row needs only three pages for the same file, because 5000 bytes fill
    // three pages of 2048.
    QTest::newRow("boot loader only, 1024-byte pages")
        << board(PZ_ADDRESS, SimMcBoardState::Bootloader) << ErrorCodeString()
        << QList<int>{2, 3, 8, 9, 9, 9, 9, 9, 10, 7, 2, 2, 3};
    QTest::newRow("boot loader only, 2048-byte pages, own numbering")
        << board(GFCI_ADDRESS, SimMcBoardState::Bootloader) << ErrorCodeString()
        << QList<int>{2, 3, 8, 9, 9, 9, 10, 7, 2, 2, 3};
    QTest::newRow("up to date") << board(PZ_ADDRESS, SimMcBoardState::MainApp, appName) << ErrorCodeString()
                                << QList<int>{2, 3};
    QTest::newRow("wanted app stored, boot loader running")
        << board(PZ_ADDRESS, SimMcBoardState::Bootloader, appName) << ErrorCodeString()
        << QList<int>{2, 3, 7, 2, 2, 3};
    // The old application has to be left before it can be replaced, so a 7 and its identity check
    // come ahead of the 8.
    QTest::newRow("old app running")
        << board(PZ_ADDRESS, SimMcBoardState::MainApp, appName, Version(0, 9, 0, 'r')) << ErrorCodeString()
        << QList<int>{2, 3, 7, 2, 8, 9, 9, 9, 9, 9, 10, 7, 2};
    // The boot loader's 700 bytes fit one padded page and go out in one step while the main
    // application keeps running, so no jump is expected.
    QTest::newRow("old boot loader")
        << board(PZ_ADDRESS, SimMcBoardState::MainApp, appName, appRev, Version(0, 9, 0, 'r')) << ErrorCodeString()
        << QList<int>{2, 3, 11};
    QTest::newRow("unknown program")
        << board(PZ_ADDRESS, SimMcBoardState::MainApp, "Other", Version(2, 0, 1, 'r'))
        << ErrorCodeString(ERR_MC_FLASH_FAILED, "Error unknown device Other, 2.0.1r") << QList<int>{2};
}

void tst_McController::updateDevice()
{
    QFETCH(SimMcBoardState, start);
    QFETCH(ErrorCodeString, result);
    QFETCH(QList<int>, commands);
    SimBoardFixture sim{start};
    auto mc = controllerFor(sim, start.address());

    QCOMPARE(mc->MC_UpdateDevice(bootRev, bootName, bootHex, appRev, appName, appHex), result);
    QCOMPARE(commandsOf(sim.board), commands);
    // A refused update must leave the device data exactly as it was before the call.
    if (result.errorCode != 0) {
        QCOMPARE(sim.board->state().deviceData(), start.deviceData());
        return;
    }
    const SimMcBoardState state = sim.board->state();
    QCOMPARE(state.running(), SimMcBoardState::MainApp);
    QCOMPARE(state.deviceData().mainAppInfo.appRevName.toString(), QString("SimApp, 1.0.0r"));
    QCOMPARE(state.deviceData().bootLoaderInfo.appRevName.toString(), QString("SimBootLoader, 1.0.0r"));
    QVERIFY(state.isValid(SimMcBoardState::MainApp));
    QVERIFY(state.isValid(SimMcBoardState::Bootloader));
    // Images are compared only where the row flashed them. A paged flash here is the main
    // application and a closing one-step flash is the boot loader; other rows keep their filler
    // pages.
    if (commands.contains(MC_CMN_FLASH_APP_END))
        QCOMPARE(state.image(SimMcBoardState::MainApp), padded(countingBytes(5000), int(mc->flashPageSize())));
    if (commands.endsWith(MC_CMN_FLASH_APP_ONE_STEP))
        QCOMPARE(state.image(SimMcBoardState::Bootloader), padded(countingBytes(700, 50), int(mc->flashPageSize())));
}

void tst_McController::interruptedUpdateIsResumed()
{
    SimBoardFixture sim{board(PZ_ADDRESS, SimMcBoardState::MainApp, appName, Version(0, 9, 0, 'r'))};
    // The board is pulled out after the second page.
    sim.board->setFault(SimMcFault::of(SimMcFault::Vanished).onCommand(MC_CMN_FLASH_APP_PAGE).after(2));
    auto mc = controllerFor(sim, PZ_ADDRESS);
    // The wait on the vanished board has to expire, so it is cut to 50 for this command alone,
    // after controllerFor has set the long ones.
    mc->setCommandTimeout(MC_CMN_FLASH_APP_PAGE, 50);

    QCOMPARE(mc->MC_UpdateDevice(bootRev, bootName, bootHex, appRev, appName, appHex),
             ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "Wait for STX timeout"));
    sim.board->clearFaults();
    // Back to a generous wait: only the vanished board may make one expire.
    mc->setCommandTimeout(MC_CMN_FLASH_APP_PAGE, 2000);
    SimMcBoardState state = sim.board->state();
    QCOMPARE(state.running(), SimMcBoardState::Bootloader);
    QVERIFY(!state.isValid(SimMcBoardState::MainApp));

    // Without this the list below would also contain the commands of the interrupted run. The
    // second run sends all five pages again and does not continue at the third.
    sim.board->clearTraffic();
    QCOMPARE(mc->MC_UpdateDevice(bootRev, bootName, bootHex, appRev, appName, appHex), ErrorCodeString());
    QCOMPARE(commandsOf(sim.board), (QList<int>{2, 3, 8, 9, 9, 9, 9, 9, 10, 7, 2, 2, 3}));
    state = sim.board->state();
    QCOMPARE(state.running(), SimMcBoardState::MainApp);
    QCOMPARE(state.image(SimMcBoardState::MainApp), padded(countingBytes(5000), 1024));
}

// Each scale stretches the boards' documented time-outs, never the last
// scaled ones: a worker that sets it again does not compound it.
void tst_McController::timeoutScale_data()
{
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<int>("factor");
    QTest::newRow("instrument") << QList<int>{} << 1;
    QTest::newRow("loaded host") << QList<int>{4} << 4;
    QTest::newRow("set again") << QList<int>{4, 4} << 4;
    QTest::newRow("changed") << QList<int>{3, 10} << 10;
    QTest::newRow("back to the boards' own") << QList<int>{5, 1} << 1;
    QTest::newRow("below one counts as one") << QList<int>{0} << 1;
    QTest::newRow("negative counts as one") << QList<int>{6, -2} << 1;
}

void tst_McController::timeoutScale()
{
    QFETCH(QList<int>, scales);
    QFETCH(int, factor);
    // Both are made directly, as controllerFor would overwrite the documented time-outs with 2000.
    // The first is never scaled and serves as the yardstick: for the scales 3 and then 10 the
    // factor must be 10, not 30.
    McController documented("/dev/ttymxc1", 115200, 0, PZ_ADDRESS);
    McController scaled("/dev/ttymxc1", 115200, 0, PZ_ADDRESS);
    for (int scale : scales)
        scaled.setTimeoutScale(scale);
    QCOMPARE(scaled.timeoutScale(), factor);
    for (int command = 0; command < MC_CMN_COMMAND_COUNT; ++command) {
        const auto cmd = MC_COMMANDS(command);
        QCOMPARE(scaled.commandTimeout(cmd), documented.commandTimeout(cmd) * factor);
    }
}

// The class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included at the end, after the class definition.
ORVANE_TEST_GUILESS_MAIN(tst_McController)
#include "tst_McController.moc"
