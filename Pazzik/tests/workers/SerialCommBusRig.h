/*
 * Runs a SerialComm worker against simulated boards, lets a test question it and reads back what
 * those boards received. Construction writes the images, applies the caller's board changes, then
 * configures and starts the worker, so a test should check ready before relying on anything else.
 * Questions go through ask() or askError(), which keep the event loop turning until the callback
 * has fired. Calling clearTraffic() before a question and traffic() after it isolates the requests
 * that question caused.
 */
#pragma once

#include "../drivers/PazzikBusRig.h"

#include "sim/SimLudran3Commands.h"
#include "sim/SimVrmCommands.h"
#include "workers/SerialComm.h"

#include "helpers/IntelHexText.h"
#include "helpers/WorkerRequester.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>

// The bus worker started on the simulated bus of a scratch root, with the
// modules' HEX images in the root and a requester that asks it as the core
// does. The first discovery has ended when the rig is ready.
class SerialCommBusRig
{
public:
    // Used both for writing the images and for the folder told to the worker, so the two stay in
    // step. The trailing slash matters because file names are appended directly.
    static constexpr const char* imageFolder = "/MC_Devices/Objects/";

    explicit SerialCommBusRig(const SimPazzikBoards::Layout& layout = SimPazzikBoards::Layout(),
                              const PazzikFixedConfig& fixed = benchConfig(),
                              const std::function<void(SimPazzikBoards&)>& beforeStart = {},
                              qint32 timeoutScale = kLoadedHostScale)
        : bus(layout)
    {
        // Images and board changes have to be in place before startWorker(), because the first
        // discovery is over by the time it returns.
        writeImages();
        if (beforeStart)
            beforeStart(bus.boards);
        SerialComm::Timings timings;
        timings.timeoutScale = timeoutScale;
        timings.jumpSettleMs = 1;
        timings.startRetryMs = 1;
        timings.imageFolder = QString::fromLatin1(imageFolder);
        worker = std::make_unique<SerialComm>(timings);
        // The spy is attached before the start; attached later, it would miss the first discovery
        // and ready would stay false.
        discoveries = std::make_unique<QSignalSpy>(worker.get(), &SerialComm::newBusDiscovery);
        PazzikConfig config;
        worker->configUpdated(config, fixed);
        requester.connectTo(worker.get());
        // Evaluated left to right: if the bus did not start, the worker is not started either. No
        // discovery, or a second one, also leaves the rig not ready.
        ready = bus.started && worker->startWorker(true).errorCode == 0 && discoveries->count() == 1;
    }
    // release() gives up ownership, so the unique_ptr does not delete the worker a second time.
    // This body runs before any member is destroyed, so bus, spy and requester still exist while
    // the worker goes down.
    ~SerialCommBusRig() { ThreadedWorker::destroyAndWait(worker.release()); }

    // A bench of three sockets with a transformer board and no generator unit.
    static PazzikFixedConfig benchConfig()
    {
        // Returned by value, so a test can change a field and pass the result to the constructor
        // with a matching layout.
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
        fixed.numExpectedSockets = 3;
        fixed.hasXfrmBoard = true;
        fixed.auxSource = auxXformSourceAuto;
        fixed.applicableMeterForms = {1, 2, 9, 12};
        fixed.applicableDisconnectForms = {1, 2, 12};
        fixed.applicablePlcForms = {2, 12};
        return fixed;
    }

    // Asks the worker and waits for its one answer.
    template <typename... Values, typename Call>
    std::tuple<Values...> ask(Call call, int timeoutMs = 60000)
    {
        // Shared ownership, not locals captured by reference: an answer arriving after the timeout
        // still writes into live memory although ask() has returned.
        auto answer = std::make_shared<std::tuple<Values...>>();
        auto answered = std::make_shared<int>(0);
        std::function<void(Values...)> callback = [answer, answered](Values... values) {
            *answer = std::make_tuple(values...);
            ++*answered;
        };
        requester.request([this, call, callback] { call(worker.get(), callback); });
        // Waiting this way processes events. A timeout gives default-constructed values, the same
        // result as a double answer below, where the second call has already overwritten the
        // first.
        if (!QTest::qWaitFor([answered] { return *answered > 0; }, timeoutMs))
            return std::tuple<Values...>();
        QTest::qWait(5); // a second answer would arrive meanwhile
        if (*answered != 1)
            return std::tuple<Values...>();
        return *answer;
    }

    ErrorCodeString askError(const std::function<void(SerialComm*, const eLambda&)>& call)
    {
        return std::get<0>(ask<ErrorCodeString>(call));
    }

    // Nothing the boards received so far counts for what follows.
    void clearTraffic()
    {
        // Covers socket indices 0 to 3 whatever the layout; an index without a board gives null
        // and is passed over.
        for (int socket = 0; socket < 4; ++socket)
            if (bus.boards.socketBoard(socket))
                bus.boards.socketBoard(socket)->clearTraffic();
        if (bus.boards.xfrmBoard())
            bus.boards.xfrmBoard()->clearTraffic();
        if (bus.boards.unitBoard())
            bus.boards.unitBoard()->clearTraffic();
    }
    // Requests every board received since the last clear, "address: list".
    QString traffic() const
    {
        // Grouped by board, sockets first, then 175, then 170, so the text does not show the order
        // in time between boards. A board without requests adds nothing, and a quiet bus gives an
        // empty string.
        QStringList all;
        for (int socket = 0; socket < 4; ++socket)
            if (bus.boards.socketBoard(socket) && !bus.boards.socketBoard(socket)->requests().isEmpty())
                all << QStringLiteral("%1: %2").arg(socket).arg(requestList(bus.boards.socketBoard(socket)));
        if (bus.boards.xfrmBoard() && !bus.boards.xfrmBoard()->requests().isEmpty())
            all << QStringLiteral("175: ") + requestList(bus.boards.xfrmBoard());
        if (bus.boards.unitBoard() && !bus.boards.unitBoard()->requests().isEmpty())
            all << QStringLiteral("170: ") + requestList(bus.boards.unitBoard());
        return all.join(QStringLiteral("; "));
    }

    // Declared first, so it is built before the worker that runs on it and destroyed after the spy
    // and the requester.
    PazzikBusRig bus;
    std::unique_ptr<SerialComm> worker;
    std::unique_ptr<QSignalSpy> discoveries;
    WorkerRequester requester;
    bool ready = false;

private:
    void writeImages()
    {
        const QString folder = QString::fromLatin1(imageFolder);
        bus.root.writeFile(folder + "VRM-BootLoader.hex", srecHexOf(countingBytes(2000, 1)));
        bus.root.writeFile(folder + "VRM-MainApp.hex", srecHexOf(countingBytes(3000, 2)));
        bus.root.writeFile(folder + "XFRM-BootLoader.hex", srecHexOf(countingBytes(2000, 3)));
        bus.root.writeFile(folder + "XFRM-MainApp.hex", srecHexOf(countingBytes(2500, 4)));
    }
};
