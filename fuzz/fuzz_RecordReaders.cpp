// The record readers behind the "saveRecords" command: arbitrary text read as
// a JSON connection reads a request (the peer parser, then the records of its
// "records" array under the request's budget), for the table that the first
// byte names. Checks that reading stays within the budget, and runs the
// checks a save would make on what was read.
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/VtLibrary.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/PeerJsonParser.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
// Small, so that refusals are reached too; the connection's is 64 MiB.
constexpr qint64 requestBytes = 1024 * 1024;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template<typename R>
void readRecords(const QJsonValue& json)
{
    const JsonReadBudget budget(requestBytes);
    QVector<R> records;
    fromQJsonVal(json, records);
    require(budget.used() <= requestBytes);
    require(!budget.exceeded() || JsonReadBudget::refusal().errorCode == ERR_BAD_DATA);
    if (budget.exceeded())
        return;
    for (const R& record : records) {
        record.isValid(false);
        record.toJsonObj();
    }
}

using Reader = void (*)(const QJsonValue&);
const Reader readers[] = {
    &readRecords<Sequence>,           &readRecords<MeterStation>,       &readRecords<EvseCharger>,
    &readRecords<MeterStationSequenceResult>, &readRecords<EvseSequenceResult>, &readRecords<MeterLibrary>,
    &readRecords<CtLibrary>,          &readRecords<VtLibrary>,
};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Readers warn about what they refuse; the fuzzer's output is its own.
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Reader read = readers[data[0] % (sizeof(readers) / sizeof(readers[0]))];
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const PeerJsonParser::Result request = PeerJsonParser(requestBytes).parse(text);
    if (request.verdict == PeerJsonParser::Parsed)
        read(request.object.value(QStringLiteral("records")));
    return 0;
}
