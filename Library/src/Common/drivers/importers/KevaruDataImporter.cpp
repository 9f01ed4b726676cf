/*
 * Turns a CSV file into meter stations and stores them as revisions of the database's records.
 * parseCsv checks every row before buildStation makes any station, and fills builtSites and
 * builtRows in step, so one index gives a station and its line in the file. saveToDb then works on
 * builtSites: it settles which row speaks for each shared site, meter, CT and VT, matches those
 * with the stored rows, puts them into the stations, validates the changed stations and only then
 * writes. Messages for the user gather in errors.
 */
#include "KevaruDataImporter.h"

#include "Common/drivers/CsvLine.h"
#include "Common/drivers/ImageSignature.h"
#include "Common/drivers/importers/CsvRecordReader.h"
#include "Common/drivers/importers/SiteCsvColumns.h"
#include "Common/rules/EquipmentRevisions.h"
#include "Common/structs/staticStructs/Service.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <type_traits>

namespace {
const QString rowSizeMessage =
    QStringLiteral("CSV file does not match expected format.  A row's column size is less than the header column size. "
                   "Please check your csv file's formatting.");

// A field stops at a NUL byte.
QStringList fieldsOf(const QString& record)
{
    QStringList fields = CsvLine::split(record);
    for (QString& field : fields) {
        const int nul = field.indexOf(QChar(0));
        if (nul >= 0)
            field.truncate(nul);
    }
    return fields;
}

QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}
}

KevaruDataImporter::KevaruDataImporter() : db(QStringLiteral("/home/root//Kevaru//Kevaru.db")) {}

KevaruDataImporter::KevaruDataImporter(const QString& databasePath) : db(databasePath) {}

// Keeps the message in errors as well as in the returned code, so both ways of reporting agree.
ErrorCodeString KevaruDataImporter::fail(const QString& message)
{
    errors << message;
    return ErrorCodeString(ERR_BAD_DATA, message);
}

QString KevaruDataImporter::imageProblem(const QString& cell) const
{
    // Checked before decoding: Base64 holds 3 bytes in every 4 characters.
    const qint64 limit = (qint64(Meter::maxImageBytes) + 2) / 3 * 4;
    if (cell.size() > limit + 2)
        return QStringLiteral("meterImage is larger than %1 bytes").arg(Meter::maxImageBytes);
    const QByteArray image = QByteArray::fromBase64(cell.toLatin1());
    // The length test above is only a coarse bound, as 8 characters can hold 6 bytes where 4 are
    // allowed, so the decoded size is tested too.
    if (image.size() > Meter::maxImageBytes)
        return QStringLiteral("meterImage is larger than %1 bytes").arg(Meter::maxImageBytes);
    // A cell that decodes to nothing counts as no image and passes.
    if (!image.isEmpty() && !ImageSignature::isImage(image))
        return QStringLiteral("meterImage is not a PNG, JPEG, GIF or BMP image");
    return QString();
}

ErrorCodeString KevaruDataImporter::parseCsv(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("File could not be opened or may not exist."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("File could not be opened."));
    CsvRecordReader reader(file);
    const QStringList header = reader.headerLine().split(QLatin1Char(','));
    for (const QString& name : SiteCsvColumns::required()) {
        if (!header.contains(name))
            return fail(QStringLiteral("CSV file does not include required header of : ") + name);
    }
    // The image column is optional; the index is -1 without it and the image check is skipped.
    const int imageColumn = header.indexOf(QStringLiteral("meterImage"));
    QVector<QStringList> rows;
    QVector<int> rowLines;
    QString record;
    int line = 0;
    while (reader.next(&record, &line)) {
        QStringList fields = fieldsOf(record);
        // Fields are later read by header position, so a short row would be read past its end.
        // Surplus fields are accepted and ignored.
        if (fields.size() < header.size()) {
            errors << QStringLiteral("Row %1 has %2 fields; the header has %3.").arg(line).arg(fields.size()).arg(header.size());
            return fail(rowSizeMessage);
        }
        if (imageColumn >= 0) {
            if (const QString problem = imageProblem(fields.at(imageColumn)); !problem.isEmpty())
                return fail(QStringLiteral("Row %1: ").arg(line) + problem);
        }
        rows << fields;
        rowLines << line;
    }
    file.close();
    // Reached only when every row has passed, so a file with one bad row adds no station at all.
    for (int i = 0; i < rows.size(); ++i) {
        builtSites << buildStation(header, rows.at(i));
        builtRows << rowLines.at(i);
    }
    return ErrorCodeString();
}

MeterStation KevaruDataImporter::buildStation(const QStringList& header, const QStringList& fields) const
{
    MeterStation station;
    for (const SiteCsvColumns::Column& column : SiteCsvColumns::all()) {
        // A column missing from the header leaves the station's default in place; when a name
        // occurs twice, the first column counts.
        const int at = header.indexOf(column.name);
        if (at >= 0)
            column.apply(station, fields.at(at));
    }
    // The imported text is a key into the known services and is replaced by that service's own
    // name. An unknown text becomes an empty name.
    station.stationService = Service::all3PhaseServicesMap.contains(station.stationService)
                                 ? Service::all3PhaseServicesMap.value(station.stationService).serviceName()
                                 : QString();

    // Digits directly followed by a letter give form and base: "9S" becomes 9 and "S". A plain
    // "16" does not match and is read as the number 16, leaving the base as the columns set it;
    // text that is no number gives form 0.
    static const QRegularExpression formAndBase(QStringLiteral("(\\d+)([A-Za-z])"));
    const QString form = fields.at(header.indexOf(QStringLiteral("meterForm")));
    if (const QRegularExpressionMatch match = formAndBase.match(form); match.hasMatch()) {
        station.meter.meterForm = match.captured(1).toInt();
        station.meter.meterBase = match.captured(2);
    } else {
        bool ok = false;
        const qint32 number = form.toInt(&ok, 10);
        station.meter.meterForm = ok ? number : 0;
    }

    const CtRatio defaultCt;
    const VtRatio defaultVt;
    // Built from the name settled above, because its channels decide below which CT serials are
    // kept.
    const Service service(station.stationService);
    for (int slot = 0; slot < 3; ++slot) {
        CtRatio& ct = station.ct[slot].ctRatios[0];
        // Zero means the file gave no value, so a zero written in the file is replaced by the
        // default as well. Only the first ratio of each slot is filled in.
        for (auto [field, fallback] : {std::pair{&CtRatio::priNoml, defaultCt.priNoml},
                                       std::pair{&CtRatio::secNoml, defaultCt.secNoml},
                                       std::pair{&CtRatio::ratingFactor, defaultCt.ratingFactor},
                                       std::pair{&CtRatio::maxTestBurden, defaultCt.maxTestBurden}}) {
            if (ct.*field == 0)
                ct.*field = fallback;
        }
        if (ct.accClass.isEmpty())
            ct.accClass = defaultCt.accClass;
        if (ct.burdenClass.isEmpty())
            ct.burdenClass = defaultCt.burdenClass;
        VtRatio& vt = station.vt[slot].vtRatios[0];
        if (vt.priNoml == 0)
            vt.priNoml = defaultVt.priNoml;
        if (vt.secNoml == 0)
            vt.secNoml = defaultVt.secNoml;
        if (vt.accClass.isEmpty())
            vt.accClass = defaultVt.accClass;
        if (vt.burdenClass.isEmpty())
            vt.burdenClass = defaultVt.burdenClass;

        QString& serial = station.ct[slot].ctSerial;
        // Channels 3 to 5 stand for CT slots 0 to 2. A slot whose channel has no rms value loses
        // its serial, and saveToDb then leaves it unmatched; a used slot without a serial gets a
        // generated one, so that it can be matched and stored.
        if (service.chan(3 + slot).rms() == 0)
            serial.clear();
        else if (serial.isEmpty())
            serial = QStringLiteral("TMPCT-") + QString::number(DatabaseHandle::generateUniqueKey());
    }
    return station;
}

ErrorCodeString KevaruDataImporter::saveToDb(const Progress& progress)
{
    const auto report = [&progress](int done, int total) {
        if (progress)
            progress(done, total);
    };
    // One time is taken for the whole import, so its revisions and new location codes carry the
    // same stamp.
    cdt = QDateTime::currentDateTime();
    const QSet<QString> dbLocationCodes = setOf(db.getAllLocationCodeLibraries());
    // Imported rows are revisions like the editor's: a changed record names the
    // row it replaces. No user is stamped: the file names none.
    const EquipmentRevisions revisions({QString(), cdt});
    // Each stored row is looked up among the current rows of its table, read
    // once for the whole list: nothing is written before the last match.
    const auto match = [&](auto& record, const QString& text, const auto& stored) {
        using Record = std::decay_t<decltype(record)>;
        // With nothing stored under the text, the record is compared with a default-constructed
        // one. The result tells whether the record has to be saved.
        return revisions.updateRecordBasedOnDbRecord(record, stored.value(text, Record()));
    };

    // Each identifying text to the last station (lowest row) carrying it.
    QHash<QString, int> stationOf, siteOf, meterOf, ctOf, vtOf;
    // Later rows overwrite earlier ones: if rows 0 and 4 name the same site, siteOf gives 4.
    for (int i = 0; i < builtSites.size(); ++i) {
        const MeterStation& s = builtSites.at(i);
        stationOf[s.meterStationId] = i;
        siteOf[s.site.siteName] = i;
        // Meters without a serial are not one meter: each stays its own.
        if (!s.meter.meterSerial.isEmpty())
            meterOf[s.meter.meterSerial] = i;
        for (int slot = 0; slot < 3; ++slot) {
            // Empty serials land in these maps too, so each reader tests for an empty serial
            // before looking one up.
            ctOf[s.ct[slot].ctSerial] = i;
            vtOf[s.vt[slot].vtSerial] = i;
        }
    }
    const QHash<QString, MeterStation> storedStations = db.getMeterStations(setOf(db.getAllMeterStationIds()));
    const QHash<QString, Site> storedSites = db.getSites(setOf(db.getAllSiteNames()));
    const QHash<QString, Meter> storedMeters = db.getMeters(setOf(db.getAllMeterSerials()));
    const QHash<QString, Ct> storedCts = db.getCts(setOf(db.getAllCtSerials()));
    const QHash<QString, Vt> storedVts = db.getVts(setOf(db.getAllVtSerials()));

    QVector<LocationCodeLibrary> locationCodeLibraries;
    QSet<QString> createdCodes;
    // Sites, meters, CTs and VTs are matched before the stations are put together, because the
    // stations copy the matched records. Rows that do not speak for their site are skipped here
    // and take over the chosen one later.
    for (int i = 0; i < builtSites.size(); ++i) {
        Site& site = builtSites[i].site;
        if (siteOf.value(site.siteName) != i)
            continue;
        match(site, site.siteName, storedSites);
        const QString code = site.siteLocationCode.trimmed();
        // Two sites sharing a new code add it once: the first puts it into createdCodes and the
        // second finds it there.
        if (!code.isEmpty() && !dbLocationCodes.contains(code) && !createdCodes.contains(code)) {
            LocationCodeLibrary library;
            library.recordKey = DatabaseHandle::generateUniqueKey();
            library.locationCode = code;
            library.insertedDateTime = cdt;
            locationCodeLibraries << library;
            createdCodes << code;
        }
    }
    for (int i = 0; i < builtSites.size(); ++i) {
        Meter& meter = builtSites[i].meter;
        // A meter without a serial is matched in every row, since no other row can stand for it.
        if (!meter.meterSerial.isEmpty() && meterOf.value(meter.meterSerial) != i)
            continue;
        match(meter, meter.meterSerial, storedMeters);
    }
    for (int i = 0; i < builtSites.size(); ++i) {
        for (int slot = 0; slot < 3; ++slot) {
            Ct& ct = builtSites[i].ct[slot];
            if (!ct.ctSerial.isEmpty() && ctOf.value(ct.ctSerial) == i)
                match(ct, ct.ctSerial, storedCts);
            Vt& vt = builtSites[i].vt[slot];
            if (!vt.vtSerial.isEmpty() && vtOf.value(vt.vtSerial) == i)
                match(vt, vt.vtSerial, storedVts);
        }
    }

    // Finds the part by serial and not by slot, because the row that speaks for it may hold it
    // elsewhere: a CT in slot 2 here can sit in slot 0 there.
    const auto carried = [](const auto& parts, const QString& serial, auto serialOf) {
        for (const auto& part : parts) {
            if (serialOf(part) == serial)
                return part;
        }
        return parts[0];
    };
    QVector<MeterStation> stationsToSave;
    QVector<int> rowsToSave;
    for (int i = 0; i < builtSites.size(); ++i) {
        // Works on a copy, so that builtSites stays as matched while other stations still take
        // parts from it.
        MeterStation station = builtSites.at(i);
        if (stationOf.value(station.meterStationId) != i)
            continue;
        station.site = builtSites.at(siteOf.value(station.site.siteName)).site;
        if (!station.meter.meterSerial.isEmpty())
            station.meter = builtSites.at(meterOf.value(station.meter.meterSerial)).meter;
        for (int slot = 0; slot < 3; ++slot) {
            if (const QString serial = station.ct[slot].ctSerial; !serial.isEmpty())
                station.ct[slot] = carried(builtSites.at(ctOf.value(serial)).ct, serial, [](const Ct& c) { return c.ctSerial; });
            if (const QString serial = station.vt[slot].vtSerial; !serial.isEmpty())
                station.vt[slot] = carried(builtSites.at(vtOf.value(serial)).vt, serial, [](const Vt& v) { return v.vtSerial; });
        }
        // Matched last, when the station already holds the final site, meter, CTs and VTs.
        const bool changed = match(station, station.meterStationId, storedStations);
        if (changed) {
            stationsToSave << station;
            rowsToSave << builtRows.value(i);
        }
        // Skipped duplicates report nothing, yet the count still reaches the total, since the last
        // row is always the last one with its id.
        report(i + 1, builtSites.size());
    }

    errors.clear();
    ErrorCodeString invalid;
    // All changed stations are validated before the first write, so one invalid station keeps the
    // whole import out of the database. Each invalid one adds its own message; the last error is
    // returned.
    for (int n = 0; n < stationsToSave.size(); ++n) {
        const ErrorCodeString error = stationsToSave.at(n).isValid(true);
        if (error.errorCode == ERR_NONE)
            continue;
        // The station number counts the changed stations from 1, while the row is the line in the
        // file where its record starts.
        errors << QStringLiteral("Error on station #%1 with id \"%2\" : %3 (row %4 of the file)")
                      .arg(n + 1)
                      .arg(stationsToSave.at(n).meterStationId, error.errorString)
                      .arg(rowsToSave.at(n));
        invalid = error;
    }
    if (invalid.errorCode != ERR_NONE)
        return invalid;

    ErrorCodeString failed;
    const auto writeSlices = [&](const auto& records, auto save) {
        // If the slice size were 100, 250 records would go out as 100, 100 and 50. A failed slice
        // does not stop those after it, and the last failure is the one returned.
        for (int first = 0; first < records.size(); first += saveSliceSize) {
            const ErrorCodeString result = save(records.mid(first, saveSliceSize));
            if (result.errorCode != ERR_NONE) {
                errors << QStringLiteral("Error encountered while saving: ") + result.errorString;
                failed = result;
            }
        }
    };
    int written = 0;
    writeSlices(stationsToSave, [&](const QVector<MeterStation>& slice) {
        const ErrorCodeString saved = db.saveMeterStation(slice);
        // Progress starts again from zero for the writing, now measured against the changed
        // stations, and advances for a failed slice too.
        report(written += slice.size(), stationsToSave.size());
        return saved;
    });
    writeSlices(locationCodeLibraries,
                [&](const QVector<LocationCodeLibrary>& slice) { return db.saveLocationCodeLibrary(slice); });
    return failed;
}
