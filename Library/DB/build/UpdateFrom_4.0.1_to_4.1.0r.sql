-- Schema 4.0.1r to 4.1.0r: meter stations, CT and PT sequence results, ratio and port rows.
-- One transaction: a failing statement leaves the file at 4.0.1r.

-- Meter sites become meter stations that name each part by key, identifier and revision.
-- Parts are looked up in the tables as they stand before this step.
CREATE TABLE MeterStation_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterStationId TEXT NOT NULL,
    siteKey INTEGER NOT NULL REFERENCES Site (recordKey),
    siteName TEXT NOT NULL,
    siteModificationNum INTEGER,
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
    meterSerial TEXT NOT NULL,
    meterModificationNum INTEGER,
    ctKeyA INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctSerialA TEXT NOT NULL,
    ctModificationNumA INTEGER,
    ctKeyB INTEGER REFERENCES Ct (recordKey),
    ctSerialB TEXT,
    ctModificationNumB INTEGER,
    ctKeyC INTEGER REFERENCES Ct (recordKey),
    ctSerialC TEXT,
    ctModificationNumC INTEGER,
    ptKeyA INTEGER REFERENCES Pt (recordKey),
    ptSerialA TEXT,
    ptModificationNumA INTEGER,
    ptKeyB INTEGER REFERENCES Pt (recordKey),
    ptSerialB TEXT,
    ptModificationNumB INTEGER,
    ptKeyC INTEGER REFERENCES Pt (recordKey),
    ptSerialC TEXT,
    ptModificationNumC INTEGER,
    customerName TEXT,
    defaultSequence TEXT,
    stationService TEXT NOT NULL,
    stationCalPeriod INTEGER,
    stationNotes TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterStation_Tmp (
    recordKey, meterStationId, siteKey, siteName, siteModificationNum, meterKey, meterSerial,
    meterModificationNum, ctKeyA, ctSerialA, ctModificationNumA, ctKeyB, ctSerialB, ctModificationNumB, ctKeyC,
    ctSerialC, ctModificationNumC, ptKeyA, ptSerialA, ptModificationNumA, ptKeyB, ptSerialB, ptModificationNumB,
    ptKeyC, ptSerialC, ptModificationNumC, customerName, defaultSequence, stationService, stationCalPeriod,
    stationNotes, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, meterSiteId, siteKey,
    IFNULL((SELECT siteName FROM Site WHERE recordKey = m.siteKey), ''),
    (SELECT modificationNum FROM Site WHERE recordKey = m.siteKey),
    meterKey,
    IFNULL((SELECT meterSerial FROM Meter WHERE recordKey = m.meterKey), ''),
    (SELECT modificationNum FROM Meter WHERE recordKey = m.meterKey),
    ctKey1,
    IFNULL((SELECT ctSerial FROM Ct WHERE recordKey = m.ctKey1), ''),
    (SELECT modificationNum FROM Ct WHERE recordKey = m.ctKey1),
    ctKey2,
    (SELECT ctSerial FROM Ct WHERE recordKey = m.ctKey2),
    (SELECT modificationNum FROM Ct WHERE recordKey = m.ctKey2),
    ctKey3,
    (SELECT ctSerial FROM Ct WHERE recordKey = m.ctKey3),
    (SELECT modificationNum FROM Ct WHERE recordKey = m.ctKey3),
    ptKey1,
    (SELECT ptSerial FROM Pt WHERE recordKey = m.ptKey1),
    (SELECT modificationNum FROM Pt WHERE recordKey = m.ptKey1),
    ptKey2,
    (SELECT ptSerial FROM Pt WHERE recordKey = m.ptKey2),
    (SELECT modificationNum FROM Pt WHERE recordKey = m.ptKey2),
    ptKey3,
    (SELECT ptSerial FROM Pt WHERE recordKey = m.ptKey3),
    (SELECT modificationNum FROM Pt WHERE recordKey = m.ptKey3),
    customerName, defaultSequence, meterSiteService, meterSiteCalPeriod, meterSiteNotes, modificationNum,
    revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM MeterSite AS m;
DROP TABLE MeterSite;
ALTER TABLE MeterStation_Tmp RENAME TO MeterStation;

-- Results of a meter site become meter-station results; the serials and revisions of the
-- tested items are copied into the sequence results.

-- CT tests were filed under the station result; each (station result, CT) pair now gets a CT
-- sequence result of its own, keyed by the smallest key of its tests.
CREATE TABLE CtSequenceResultMap_Tmp (
    ctSequenceResultKey INTEGER NOT NULL,
    meterSiteSequenceResultKey INTEGER NOT NULL,
    ctKey INTEGER NOT NULL
);
INSERT INTO CtSequenceResultMap_Tmp (ctSequenceResultKey, meterSiteSequenceResultKey, ctKey)
SELECT MIN(recordKey), meterSiteSequenceResultKey, ctKey FROM CtTestResult
GROUP BY meterSiteSequenceResultKey, ctKey;
CREATE TABLE CtSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    ctKey INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctSerial TEXT NOT NULL,
    ctModificationNum INTEGER,
    ctPriNoml REAL,
    ctSecNoml REAL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtSequenceResult (recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml,
    ctSecNoml, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime,
    endTime, testReason, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmSerial, insertedBy,
    insertedDateTime, dirty)
SELECT
    map.ctSequenceResultKey,
    r.sequenceResultId || '-CT-' || IFNULL(ct.ctSerial, ''),
    map.ctKey,
    IFNULL(ct.ctSerial, ''),
    ct.modificationNum,
    ct.ctPriNoml,
    ct.ctSecNoml,
    r.sequenceName,
    r.deviceSerial,
    r.deviceModel,
    r.deviceSoftwareRev,
    r.deviceCalDate,
    r.userName,
    r.startTime,
    r.endTime,
    r.testReason,
    NULL,
    NULL,
    NULL,
    NULL,
    r.insertedBy,
    r.insertedDateTime,
    r.dirty
FROM CtSequenceResultMap_Tmp AS map
JOIN MeterSiteSequenceResult AS r ON r.recordKey = map.meterSiteSequenceResultKey
LEFT JOIN Ct AS ct ON ct.recordKey = map.ctKey;
CREATE TABLE CtTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctSequenceResultKey INTEGER NOT NULL REFERENCES CtSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    probeWindings INTEGER,
    accClassMultiplier REAL,
    millisiemens REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtTestResult_Tmp (
    recordKey, ctSequenceResultKey, testIndex, testIteration, testType, probeSerial, probeModel,
    probeSoftwareRev, probeCalDate, probeWindings, accClassMultiplier, millisiemens, passed, testError,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey,
    (SELECT ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     WHERE map.meterSiteSequenceResultKey = t.meterSiteSequenceResultKey AND map.ctKey = t.ctKey),
    testIndex, testIteration, testType, probeSerial, probeModel, probeSoftwareRev, probeCalDate, 1,
    accClassMultiplier, millisiemens, passed, testError, insertedBy, insertedDateTime, dirty
FROM CtTestResult AS t;
DROP TABLE CtTestResult;
ALTER TABLE CtTestResult_Tmp RENAME TO CtTestResult;
CREATE TABLE MeterStationSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterStationKey INTEGER NOT NULL REFERENCES MeterStation (recordKey),
    meterStationId TEXT NOT NULL,
    meterStationModificationNum INTEGER,
    meterSequenceResultKey INTEGER REFERENCES MeterSequenceResult (recordKey),
    meterSequenceResultId TEXT,
    ctSequenceResultKeyA INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdA TEXT,
    ctSequenceResultKeyB INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdB TEXT,
    ctSequenceResultKeyC INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdC TEXT,
    ptSequenceResultKeyA INTEGER REFERENCES PtSequenceResult (recordKey),
    ptSequenceResultIdA TEXT,
    ptSequenceResultKeyB INTEGER REFERENCES PtSequenceResult (recordKey),
    ptSequenceResultIdB TEXT,
    ptSequenceResultKeyC INTEGER REFERENCES PtSequenceResult (recordKey),
    ptSequenceResultIdC TEXT,
    service TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterStationSequenceResult_Tmp (
    recordKey, sequenceResultId, meterStationKey, meterStationId, meterStationModificationNum,
    meterSequenceResultKey, meterSequenceResultId, ctSequenceResultKeyA, ctSequenceResultIdA,
    ctSequenceResultKeyB, ctSequenceResultIdB, ctSequenceResultKeyC, ctSequenceResultIdC, ptSequenceResultKeyA,
    ptSequenceResultIdA, ptSequenceResultKeyB, ptSequenceResultIdB, ptSequenceResultKeyC, ptSequenceResultIdC,
    service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime,
    endTime, testReason, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, meterSiteKey,
    IFNULL((SELECT meterStationId FROM MeterStation WHERE recordKey = r.meterSiteKey), ''),
    (SELECT modificationNum FROM MeterStation WHERE recordKey = r.meterSiteKey),
    meterSequenceResultKey,
    (SELECT sequenceResultId FROM MeterSequenceResult WHERE recordKey = r.meterSequenceResultKey),
    (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyA),
    (SELECT sequenceResultId FROM CtSequenceResult WHERE recordKey = (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyA)),
    (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyB),
    (SELECT sequenceResultId FROM CtSequenceResult WHERE recordKey = (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyB)),
    (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyC),
    (SELECT sequenceResultId FROM CtSequenceResult WHERE recordKey = (SELECT map.ctSequenceResultKey FROM CtSequenceResultMap_Tmp AS map
     JOIN MeterStation AS s ON s.recordKey = r.meterSiteKey
     WHERE map.meterSiteSequenceResultKey = r.recordKey AND map.ctKey = s.ctKeyC)),
    NULL, NULL, NULL, NULL, NULL, NULL, service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev,
    deviceCalDate, userName, startTime, endTime, testReason, gpsLatitude, gpsLongitude, insertedBy,
    insertedDateTime, dirty
FROM MeterSiteSequenceResult AS r;
DROP TABLE MeterSiteSequenceResult;
ALTER TABLE MeterStationSequenceResult_Tmp RENAME TO MeterStationSequenceResult;
DROP TABLE CtSequenceResultMap_Tmp;
CREATE TABLE MeterSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
    meterSerial TEXT NOT NULL,
    meterModificationNum INTEGER,
    service TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    socketSerial TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    tolerance REAL NOT NULL,
    averageError REAL,
    passed INTEGER,
    testReason TEXT,
    testLocation TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterSequenceResult_Tmp (
    recordKey, sequenceResultId, meterKey, meterSerial, meterModificationNum, service, sequenceName,
    socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    tolerance, averageError, passed, testReason, testLocation, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, meterKey,
    IFNULL((SELECT meterSerial FROM Meter WHERE Meter.recordKey = r.meterKey), ''),
    (SELECT modificationNum FROM Meter WHERE Meter.recordKey = r.meterKey),
    service, sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName,
    startTime, endTime, tolerance, averageError, passed, testReason, NULL, insertedBy, insertedDateTime, dirty
FROM MeterSequenceResult AS r;
DROP TABLE MeterSequenceResult;
ALTER TABLE MeterSequenceResult_Tmp RENAME TO MeterSequenceResult;
CREATE TABLE CtBurdenAndRatioMeasurement_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctTestResultKey INTEGER NOT NULL REFERENCES CtTestResult (recordKey),
    isComparator INTEGER,
    priCurrent REAL,
    secCurrent REAL,
    targetBurden REAL,
    measuredBurden REAL,
    yrlIsUsingMeasured INTEGER,
    rcf REAL,
    deltaPhase REAL,
    computedAccClass REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtBurdenAndRatioMeasurement_Tmp (
    recordKey, ctTestResultKey, isComparator, priCurrent, secCurrent, targetBurden, measuredBurden,
    yrlIsUsingMeasured, rcf, deltaPhase, computedAccClass, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ctTestResultKey, isComparator, priCurrent, secCurrent, targetBurden, measuredBurden, 0, rcf,
    deltaPhase, computedAccClass, insertedBy, insertedDateTime, dirty
FROM CtBurdenAndRatioMeasurement;
DROP TABLE CtBurdenAndRatioMeasurement;
ALTER TABLE CtBurdenAndRatioMeasurement_Tmp RENAME TO CtBurdenAndRatioMeasurement;
CREATE TABLE SiteScanTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterStationSequenceResultKey INTEGER NOT NULL REFERENCES MeterStationSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    metrologyResultKey INTEGER NOT NULL REFERENCES MetrologyResult (recordKey),
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO SiteScanTestResult_Tmp (
    recordKey, meterStationSequenceResultKey, testIndex, testIteration, testType, metrologyResultKey, passed,
    testError, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, meterSiteSequenceResultKey, testIndex, testIteration, testType, metrologyResultKey, passed,
    testError, insertedBy, insertedDateTime, dirty
FROM SiteScanTestResult;
DROP TABLE SiteScanTestResult;
ALTER TABLE SiteScanTestResult_Tmp RENAME TO SiteScanTestResult;
CREATE TABLE EvseSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
    evseChargerSerial TEXT NOT NULL,
    evseChargerModificationNum INTEGER,
    evsePortName TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    testLocation TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO EvseSequenceResult_Tmp (
    recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evseChargerModificationNum, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    testReason, testLocation, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, evseChargerKey,
    IFNULL((SELECT chargerSerial FROM EvseCharger AS c WHERE c.recordKey = r.evseChargerKey), ''),
    (SELECT modificationNum FROM EvseCharger AS c WHERE c.recordKey = r.evseChargerKey),
    evsePortName, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName,
    startTime, endTime, testReason, NULL, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime, dirty
FROM EvseSequenceResult AS r;
DROP TABLE EvseSequenceResult;
ALTER TABLE EvseSequenceResult_Tmp RENAME TO EvseSequenceResult;
CREATE TABLE EvseTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    evseSequenceResultKey INTEGER NOT NULL REFERENCES EvseSequenceResult (recordKey),
    testIndex INTEGER NOT NULL,
    testIteration INTEGER NOT NULL,
    testType TEXT NOT NULL,
    simTestName TEXT,
    simTargetCurrent REAL,
    simTargetVoltage REAL,
    simTargetSeconds REAL,
    simTargetEnergy REAL,
    seconds REAL,
    measuredEnergy REAL,
    evseEnergyReading REAL,
    pricePerKWh REAL,
    computedSalesAmount REAL,
    evseSalesAmount REAL,
    avgVoltage REAL,
    avgCurrent REAL,
    avgPower REAL,
    maxRatedVoltage REAL,
    maxRatedCurrent REAL,
    voltageMeasurements TEXT,
    currentMeasurements TEXT,
    powerMeasurements TEXT,
    timeStamps TEXT,
    vehicleVin TEXT,
    vehicleYear INTEGER,
    vehicleMake TEXT,
    vehicleModel TEXT,
    vehicleModelTrim TEXT,
    toleranceType TEXT,
    energyErr REAL,
    salesAmountErr REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO EvseTestResult_Tmp (
    recordKey, evseSequenceResultKey, testIndex, testIteration, testType, simTestName, simTargetCurrent,
    simTargetVoltage, simTargetSeconds, simTargetEnergy, seconds, measuredEnergy, evseEnergyReading,
    pricePerKWh, computedSalesAmount, evseSalesAmount, avgVoltage, avgCurrent, avgPower, maxRatedVoltage,
    maxRatedCurrent, voltageMeasurements, currentMeasurements, powerMeasurements, timeStamps, vehicleVin,
    vehicleYear, vehicleMake, vehicleModel, vehicleModelTrim, toleranceType, energyErr, salesAmountErr, passed,
    testError, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, evseSequenceResultKey, testIndex, testIteration, testType, simTestName, simTargetCurrent,
    simTargetVoltage, simTargetSeconds, simTargetEnergy, seconds, measuredEnergy, evseEnergyReading,
    pricePerKWh, computedSalesAmount, evseSalesAmount, avgVoltage, avgCurrent, avgPower, NULL, NULL,
    voltageMeasurements, currentMeasurements, powerMeasurements, timeStamps, vehicleVin, vehicleYear,
    vehicleMake, vehicleModel, vehicleModelVariant, toleranceType, energyErr, salesAmountErr, passed, testError,
    insertedBy, insertedDateTime, dirty
FROM EvseTestResult;
DROP TABLE EvseTestResult;
ALTER TABLE EvseTestResult_Tmp RENAME TO EvseTestResult;

-- Results of potential transformers, with the columns of the console.
CREATE TABLE PtSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    ptKey INTEGER NOT NULL REFERENCES Pt (recordKey),
    ptSerial TEXT NOT NULL,
    ptModificationNum INTEGER,
    ptPriNoml REAL,
    ptSecNoml REAL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmModel TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE PtTestResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptSequenceResultKey INTEGER NOT NULL REFERENCES PtSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    accClassMultiplier REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE PtBurdenAndRatioMeasurement (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptTestResultKey INTEGER NOT NULL REFERENCES PtTestResult (recordKey),
    isComparator INTEGER,
    priVoltage REAL,
    secVoltage REAL,
    targetBurden TEXT,
    measuredBurden TEXT,
    yrlIsUsingMeasured INTEGER,
    rcf REAL,
    deltaPhase REAL,
    computedAccClass REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

-- Ratios move to rows of their own; the ratio a transformer had becomes its ratio 0.
CREATE TABLE CtRatio (
    ctKey INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL,
    ratingFactor REAL NOT NULL,
    maxTestBurden REAL NOT NULL
);
INSERT INTO CtRatio (ctKey, ctRatioIndex, priNoml, secNoml, accClass, burdenClass, ratingFactor, maxTestBurden)
SELECT recordKey, 0, IFNULL(ctPriNoml, 0), IFNULL(ctSecNoml, 0), IFNULL(ctAccClass, ''), IFNULL(ctBurdenClass, ''),
    IFNULL(ctRatingFactor, 0), IFNULL(ctMaxTestBurden, 0)
FROM Ct;
CREATE TABLE Ct_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctSerial TEXT NOT NULL,
    ctModel TEXT,
    ctManufacturer TEXT,
    ctDefaultRatioIndex INTEGER NOT NULL,
    isRef INTEGER,
    ctNotes TEXT,
    ctRetired INTEGER,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Ct_Tmp (
    recordKey, ctSerial, ctModel, ctManufacturer, ctDefaultRatioIndex, isRef, ctNotes, ctRetired,
    modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ctSerial, ctModel, ctManufacturer, 0, isRef, ctNotes, ctRetired, modificationNum, revReason,
    previousKey, insertedBy, insertedDateTime, dirty
FROM Ct;
DROP TABLE Ct;
ALTER TABLE Ct_Tmp RENAME TO Ct;
CREATE TABLE PtRatio (
    ptKey INTEGER NOT NULL REFERENCES Pt (recordKey),
    ptRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);
INSERT INTO PtRatio (ptKey, ptRatioIndex, priNoml, secNoml, accClass, burdenClass)
SELECT recordKey, 0, IFNULL(ptPriNoml, 0), IFNULL(ptSecNoml, 0), IFNULL(ptAccClass, ''), IFNULL(ptBurdenClass, '')
FROM Pt;
CREATE TABLE Pt_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptSerial TEXT NOT NULL,
    ptModel TEXT,
    ptManufacturer TEXT,
    ptDefaultRatioIndex REAL NOT NULL,
    isRef INTEGER,
    ptNotes TEXT,
    ptRetired INTEGER,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Pt_Tmp (
    recordKey, ptSerial, ptModel, ptManufacturer, ptDefaultRatioIndex, isRef, ptNotes, ptRetired,
    modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ptSerial, ptModel, ptManufacturer, 0, isRef, ptNotes, ptRetired, modificationNum, revReason,
    previousKey, insertedBy, insertedDateTime, dirty
FROM Pt;
DROP TABLE Pt;
ALTER TABLE Pt_Tmp RENAME TO Pt;
CREATE TABLE CtLibraryRatio (
    ctLibraryKey INTEGER NOT NULL REFERENCES CtLibrary (recordKey),
    ctRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL,
    ratingFactor REAL NOT NULL,
    maxTestBurden REAL NOT NULL
);
INSERT INTO CtLibraryRatio (ctLibraryKey, ctRatioIndex, priNoml, secNoml, accClass, burdenClass, ratingFactor,
    maxTestBurden)
SELECT recordKey, 0, IFNULL(ctPriNoml, 0), IFNULL(ctSecNoml, 0), IFNULL(ctAccClass, ''), IFNULL(ctBurdenClass, ''),
    IFNULL(ctRatingFactor, 0), IFNULL(ctMaxTestBurden, 0)
FROM CtLibrary;
CREATE TABLE CtLibrary_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctModel TEXT,
    ctManufacturer TEXT,
    ctDefaultRatioIndex INTEGER NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtLibrary_Tmp (
    recordKey, ctModel, ctManufacturer, ctDefaultRatioIndex, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ctModel, ctManufacturer, 0, insertedBy, insertedDateTime, dirty
FROM CtLibrary;
DROP TABLE CtLibrary;
ALTER TABLE CtLibrary_Tmp RENAME TO CtLibrary;
CREATE TABLE PtLibraryRatio (
    ptLibraryKey INTEGER NOT NULL REFERENCES PtLibrary (recordKey),
    ptRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);
INSERT INTO PtLibraryRatio (ptLibraryKey, ptRatioIndex, priNoml, secNoml, accClass, burdenClass)
SELECT recordKey, 0, IFNULL(ptPriNoml, 0), IFNULL(ptSecNoml, 0), IFNULL(ptAccClass, ''), IFNULL(ptBurdenClass, '')
FROM PtLibrary;
CREATE TABLE PtLibrary_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptModel TEXT,
    ptManufacturer TEXT,
    ptDefaultRatioIndex REAL NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO PtLibrary_Tmp (
    recordKey, ptModel, ptManufacturer, ptDefaultRatioIndex, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ptModel, ptManufacturer, 0, insertedBy, insertedDateTime, dirty
FROM PtLibrary;
DROP TABLE PtLibrary;
ALTER TABLE PtLibrary_Tmp RENAME TO PtLibrary;

-- Chargers name their site by key, name and revision; ports become child rows of their charger.
CREATE TABLE EvseCharger_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    chargerSerial TEXT NOT NULL,
    chargerModel TEXT,
    chargerManufacturer TEXT,
    chargerGfciRating REAL NOT NULL,
    chargerDescription TEXT,
    siteKey INTEGER REFERENCES Site (recordKey),
    siteName TEXT,
    siteModificationNum INTEGER,
    customerName TEXT,
    defaultSequence TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO EvseCharger_Tmp (
    recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, chargerDescription, siteKey,
    siteName, siteModificationNum, customerName, defaultSequence, modificationNum, revReason, previousKey,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, chargerDescription, siteKey,
    (SELECT siteName FROM Site WHERE Site.recordKey = c.siteKey),
    (SELECT modificationNum FROM Site WHERE Site.recordKey = c.siteKey),
    customerName, defaultSequence, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM EvseCharger AS c;
DROP TABLE EvseCharger;
ALTER TABLE EvseCharger_Tmp RENAME TO EvseCharger;
CREATE TABLE EvsePort_Tmp (
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
    portIndex INTEGER NOT NULL,
    portName TEXT NOT NULL,
    portType TEXT NOT NULL
);
INSERT INTO EvsePort_Tmp (
    evseChargerKey, portIndex, portName, portType)
SELECT
    evseChargerKey, portIndex, portName, portType
FROM EvseChargerPort;
DROP TABLE EvseChargerPort;
ALTER TABLE EvsePort_Tmp RENAME TO EvsePort;
CREATE TABLE EvseChargerLibraryPort (
    evseChargerLibraryKey INTEGER NOT NULL REFERENCES EvseChargerLibrary (recordKey),
    portIndex INTEGER NOT NULL,
    portName TEXT NOT NULL,
    portType TEXT NOT NULL
);
CREATE TABLE CompanyVehicleLibrary_Tmp (
    recordKey INTEGER NOT NULL,
    vehicleVin TEXT,
    vehicleYear INTEGER NOT NULL,
    vehicleMake TEXT NOT NULL,
    vehicleModel TEXT NOT NULL,
    vehicleModelTrim TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CompanyVehicleLibrary_Tmp (
    recordKey, vehicleVin, vehicleYear, vehicleMake, vehicleModel, vehicleModelTrim, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, vehicleVin, vehicleYear, vehicleMake, vehicleModel, vehicleModelVariant, insertedBy,
    insertedDateTime, dirty
FROM CompanyVehicleLibrary;
DROP TABLE CompanyVehicleLibrary;
ALTER TABLE CompanyVehicleLibrary_Tmp RENAME TO CompanyVehicleLibrary;

-- Camel-case channel columns of waveform setups, targets and metrology results.
CREATE TABLE WfgSetup_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    rmsVa REAL,
    waveformVa TEXT,
    rmsVb REAL,
    phaseVb REAL,
    waveformVb TEXT,
    rmsVc REAL,
    phaseVc REAL,
    waveformVc TEXT,
    rmsIa REAL,
    phaseIa REAL,
    waveformIa TEXT,
    rmsIb REAL,
    phaseIb REAL,
    waveformIb TEXT,
    rmsIc REAL,
    phaseIc REAL,
    waveformIc TEXT,
    frequency REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO WfgSetup_Tmp (
    recordKey, rmsVa, waveformVa, rmsVb, phaseVb, waveformVb, rmsVc, phaseVc, waveformVc, rmsIa, phaseIa,
    waveformIa, rmsIb, phaseIb, waveformIb, rmsIc, phaseIc, waveformIc, frequency, insertedBy, insertedDateTime,
    dirty)
SELECT
    recordKey, vaRms, vaWaveform, vbRms, vbPhase, vbWaveform, vcRms, vcPhase, vcWaveform, iaRms, iaPhase,
    iaWaveform, ibRms, ibPhase, ibWaveform, icRms, icPhase, icWaveform, frequency, insertedBy, insertedDateTime,
    dirty
FROM WfgSetup;
DROP TABLE WfgSetup;
ALTER TABLE WfgSetup_Tmp RENAME TO WfgSetup;
CREATE TABLE WfgTarget_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    rmsVa REAL,
    waveformVa TEXT,
    rmsVb REAL,
    phaseVb REAL,
    waveformVb TEXT,
    rmsVc REAL,
    phaseVc REAL,
    waveformVc TEXT,
    rmsIa REAL,
    phaseIa REAL,
    waveformIa TEXT,
    rmsIb REAL,
    phaseIb REAL,
    waveformIb TEXT,
    rmsIc REAL,
    phaseIc REAL,
    waveformIc TEXT,
    frequency REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO WfgTarget_Tmp (
    recordKey, rmsVa, waveformVa, rmsVb, phaseVb, waveformVb, rmsVc, phaseVc, waveformVc, rmsIa, phaseIa,
    waveformIa, rmsIb, phaseIb, waveformIb, rmsIc, phaseIc, waveformIc, frequency, insertedBy, insertedDateTime,
    dirty)
SELECT
    recordKey, vaRms, vaWaveform, vbRms, vbPhase, vbWaveform, vcRms, vcPhase, vcWaveform, iaRms, iaPhase,
    iaWaveform, ibRms, ibPhase, ibWaveform, icRms, icPhase, icWaveform, frequency, insertedBy, insertedDateTime,
    dirty
FROM WfgTarget;
DROP TABLE WfgTarget;
ALTER TABLE WfgTarget_Tmp RENAME TO WfgTarget;
CREATE TABLE MetrologyResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    pp1Vrms REAL,
    pp2Vrms REAL,
    pp3Vrms REAL,
    pp1VPhase REAL,
    pp2VPhase REAL,
    pp3VPhase REAL,
    pp1IRms REAL,
    pp2IRms REAL,
    pp3IRms REAL,
    pp1IPhase REAL,
    pp2IPhase REAL,
    pp3IPhase REAL,
    pp1Wh REAL,
    pp2Wh REAL,
    pp3Wh REAL,
    pp1Varh REAL,
    pp2Varh REAL,
    pp3Varh REAL,
    pp1Vah REAL,
    pp2Vah REAL,
    pp3Vah REAL,
    totalWh REAL,
    totalVarh REAL,
    totalVah REAL,
    pF REAL,
    rmsVa REAL,
    rmsVb REAL,
    phaseVb REAL,
    rmsVc REAL,
    phaseVc REAL,
    rmsIa REAL,
    phaseIa REAL,
    rmsIb REAL,
    phaseIb REAL,
    rmsIc REAL,
    phaseIc REAL,
    frequency REAL,
    seconds REAL,
    pulses INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MetrologyResult_Tmp (
    recordKey, pp1Vrms, pp2Vrms, pp3Vrms, pp1VPhase, pp2VPhase, pp3VPhase, pp1IRms, pp2IRms, pp3IRms, pp1IPhase,
    pp2IPhase, pp3IPhase, pp1Wh, pp2Wh, pp3Wh, pp1Varh, pp2Varh, pp3Varh, pp1Vah, pp2Vah, pp3Vah, totalWh,
    totalVarh, totalVah, pF, rmsVa, rmsVb, phaseVb, rmsVc, phaseVc, rmsIa, phaseIa, rmsIb, phaseIb, rmsIc,
    phaseIc, frequency, seconds, pulses, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, pp1VoltRms, pp2VoltRms, pp3VoltRms, pp1VoltPhase, pp2VoltPhase, pp3VoltPhase, pp1CurrRms,
    pp2CurrRms, pp3CurrRms, pp1CurrPhase, pp2CurrPhase, pp3CurrPhase, pp1Wh, pp2Wh, pp3Wh, pp1Varh, pp2Varh,
    pp3Varh, pp1Vah, pp2Vah, pp3Vah, totalWh, totalVarh, totalVah, pF, vaRms, vbRms, vbPhase, vcRms, vcPhase,
    iaRms, iaPhase, ibRms, ibPhase, icRms, icPhase, frequency, seconds, pulses, insertedBy, insertedDateTime,
    dirty
FROM MetrologyResult;
DROP TABLE MetrologyResult;
ALTER TABLE MetrologyResult_Tmp RENAME TO MetrologyResult;

-- The clean-up corrections, once.
UPDATE MeterTestResult SET wfgTargetName = 'ADV'
WHERE wfgTargetName NOT IN ('CL', 'FL', 'LL', 'PF', 'PFL', 'RFL', 'RLL', 'ADV', 'CR', 'AFL', 'ALL', 'APF', 'APFL', 'BFL', 'BLL', 'BPF', 'BPFL', 'CFL', 'CLL', 'CPF', 'CPFL');
DELETE FROM TestSetup
WHERE wfgSetupKey IS NOT NULL
    AND (wfgSetupName IS NOT 'ADV' OR wfgSetupKey NOT IN (SELECT recordKey FROM WfgSetup));
DELETE FROM MeterStation
WHERE siteKey NOT IN (SELECT recordKey FROM Site)
    OR meterKey NOT IN (SELECT recordKey FROM Meter)
    OR (IFNULL(ctKeyA, 0) <> 0 AND ctKeyA NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(ctKeyB, 0) <> 0 AND ctKeyB NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(ctKeyC, 0) <> 0 AND ctKeyC NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(ptKeyA, 0) <> 0 AND ptKeyA NOT IN (SELECT recordKey FROM Pt))
    OR (IFNULL(ptKeyB, 0) <> 0 AND ptKeyB NOT IN (SELECT recordKey FROM Pt))
    OR (IFNULL(ptKeyC, 0) <> 0 AND ptKeyC NOT IN (SELECT recordKey FROM Pt));
DELETE FROM MeterStationSequenceResult WHERE meterStationKey NOT IN (SELECT recordKey FROM MeterStation);
DELETE FROM MeterSequenceResult WHERE meterKey NOT IN (SELECT recordKey FROM Meter);
DELETE FROM MeterStationSequenceResult
WHERE IFNULL(meterSequenceResultKey, 0) <> 0
    AND meterSequenceResultKey NOT IN (SELECT recordKey FROM MeterSequenceResult);
DELETE FROM CtSequenceResult WHERE ctKey NOT IN (SELECT recordKey FROM Ct);
DELETE FROM CtTestResult WHERE ctSequenceResultKey NOT IN (SELECT recordKey FROM CtSequenceResult);
DELETE FROM CtBurdenAndRatioMeasurement WHERE ctTestResultKey NOT IN (SELECT recordKey FROM CtTestResult);
DELETE FROM PtSequenceResult WHERE ptKey NOT IN (SELECT recordKey FROM Pt);
DELETE FROM PtTestResult WHERE ptSequenceResultKey NOT IN (SELECT recordKey FROM PtSequenceResult);
DELETE FROM PtBurdenAndRatioMeasurement WHERE ptTestResultKey NOT IN (SELECT recordKey FROM PtTestResult);
DELETE FROM MeterTestResult
WHERE wfgTargetKey NOT IN (SELECT recordKey FROM WfgTarget)
    OR metrologyResultKey NOT IN (SELECT recordKey FROM MetrologyResult);
DELETE FROM SiteScanTestResult WHERE metrologyResultKey NOT IN (SELECT recordKey FROM MetrologyResult);
DELETE FROM SiteScanChanResult WHERE siteScanTestResultKey NOT IN (SELECT recordKey FROM SiteScanTestResult);
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.0r', 'Pazzik');
