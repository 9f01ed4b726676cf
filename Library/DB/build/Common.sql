-- Seed database "Common.db" of schema 4.1.10r: every table of the shared schema,
-- empty but for the one row of Version. The build runs this file through the
-- sqlite3 shell; a new database file is a copy of the result.
--
-- Tables and columns stand in their stored order, which is part of the file
-- format exchanged between units. No index, view or trigger; no defaults.
-- The three last columns of TestSetup came after the layout of 4.1.10r was
-- fixed: they are appended so that the migration and the repair of older
-- 4.1.10r files, which add them with ALTER TABLE, give the same order.

CREATE TABLE Site (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    siteName TEXT NOT NULL,
    siteAddress TEXT,
    siteAddress2 TEXT,
    siteCity TEXT,
    siteState TEXT,
    siteZipCode TEXT,
    siteCountry TEXT,
    siteDescription TEXT,
    siteLatitude REAL,
    siteLongitude REAL,
    siteLocationCode TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE Meter (
    recordKey INTEGER NOT NULL,
    meterSerial TEXT NOT NULL,
    meterForm INTEGER NOT NULL,
    meterBase TEXT NOT NULL,
    meterVoltage REAL,
    meterKh REAL NOT NULL,
    meterKt REAL NOT NULL,
    meterClass INTEGER NOT NULL,
    meterTA REAL NOT NULL,
    meterAccuracyClass REAL NOT NULL,
    multiplier INTEGER,
    meterModel TEXT,
    meterManufacturer TEXT,
    meterCatalogNum TEXT,
    meterUtilitySerial TEXT,
    meterComSerial TEXT,
    hasDemand INTEGER,
    hasKYZ INTEGER,
    isBidirectional INTEGER,
    vectorialArithmatic INTEGER,
    meterImage BLOB,
    meterNotes TEXT,
    meterRetired INTEGER,
    meterFunctionalityCode TEXT,
    defaultSequence TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    PRIMARY KEY (recordKey)
);

CREATE TABLE MeterStation (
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
    vtKeyA INTEGER REFERENCES Vt (recordKey),
    vtSerialA TEXT,
    vtModificationNumA INTEGER,
    vtKeyB INTEGER REFERENCES Vt (recordKey),
    vtSerialB TEXT,
    vtModificationNumB INTEGER,
    vtKeyC INTEGER REFERENCES Vt (recordKey),
    vtSerialC TEXT,
    vtModificationNumC INTEGER,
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

CREATE TABLE Ct (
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

CREATE TABLE Vt (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtSerial TEXT NOT NULL,
    vtModel TEXT,
    vtManufacturer TEXT,
    vtDefaultRatioIndex INTEGER NOT NULL,
    isRef INTEGER,
    vtNotes TEXT,
    vtRetired INTEGER,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE VtRatio (
    vtKey INTEGER NOT NULL REFERENCES Vt (recordKey),
    vtRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);

CREATE TABLE EvseCharger (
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

CREATE TABLE EvsePort (
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
    portIndex INTEGER NOT NULL,
    portName TEXT NOT NULL,
    portType TEXT NOT NULL
);

CREATE TABLE MeterLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterForm INTEGER NOT NULL,
    meterBase TEXT NOT NULL,
    meterVoltage REAL,
    meterKh REAL NOT NULL,
    meterKt REAL NOT NULL,
    meterClass INTEGER NOT NULL,
    meterTA REAL NOT NULL,
    meterAccuracyClass REAL NOT NULL,
    multiplier INTEGER,
    meterManufacturer TEXT,
    meterModel TEXT,
    meterCatalogNum TEXT,
    meterUtilitySerial TEXT,
    meterComSerial TEXT,
    hasDemand INTEGER,
    hasKYZ INTEGER,
    isBidirectional INTEGER,
    vectorialArithmatic INTEGER,
    meterFunctionalityCode TEXT,
    defaultSequence TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE CtLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctModel TEXT,
    ctManufacturer TEXT,
    ctDefaultRatioIndex INTEGER NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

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

CREATE TABLE VtLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtModel TEXT,
    vtManufacturer TEXT,
    vtDefaultRatioIndex REAL NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE VtLibraryRatio (
    vtLibraryKey INTEGER NOT NULL REFERENCES VtLibrary (recordKey),
    vtRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);

CREATE TABLE EvseChargerLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    chargerModel TEXT,
    chargerManufacturer TEXT,
    chargerGfciRating REAL NOT NULL,
    chargerDescription TEXT,
    defaultSequence TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE EvseChargerLibraryPort (
    evseChargerLibraryKey INTEGER NOT NULL REFERENCES EvseChargerLibrary (recordKey),
    portIndex INTEGER NOT NULL,
    portName TEXT NOT NULL,
    portType TEXT NOT NULL
);

CREATE TABLE CompanyVehicleLibrary (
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

CREATE TABLE LocationCodeLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    locationCode TEXT NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE SynthWaveform (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    waveformName TEXT NOT NULL,
    waveformDataType TEXT NOT NULL,
    waveformData TEXT NOT NULL,
    waveformChannelType TEXT NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE Sequence (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceName TEXT NOT NULL,
    deviceType TEXT NOT NULL,
    service TEXT NOT NULL,
    tolerance REAL,
    iterations INTEGER,
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE TestSetup (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceKey INTEGER NOT NULL REFERENCES Sequence (recordKey),
    testIndex INTEGER,
    testIterations INTEGER,
    testType TEXT NOT NULL,
    mtTag TEXT,
    mtWeight REAL,
    mtTolerance REAL,
    mtMeasureType TEXT,
    mtTargetPulses INTEGER,
    mtTargetSeconds REAL,
    mtTargetEnergyDeliver REAL,
    mtTargetIntervalSeconds REAL,
    mtTargetSubIntervalSeconds REAL,
    mtSyncToClock INTEGER,
    wfgSetupName TEXT,
    wfgSetupKey INTEGER REFERENCES WfgSetup (recordKey),
    evseTolerance REAL,
    evseSimTestName TEXT,
    evseSimTargetCurrent REAL,
    evseSimTargetVoltage REAL,
    evseSimTargetSeconds REAL,
    evseSimTargetEnergy REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    xfrmTargetBurden TEXT,
    xfrmTargetSec REAL,
    evseSimIs800Vdc INTEGER
);

CREATE TABLE WfgSetup (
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

CREATE TABLE MeterStationSequenceResult (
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
    vtSequenceResultKeyA INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdA TEXT,
    vtSequenceResultKeyB INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdB TEXT,
    vtSequenceResultKeyC INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdC TEXT,
    service TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE MeterSequenceResult (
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
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE MeterTestResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterSequenceResultKey INTEGER NOT NULL REFERENCES MeterSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    tag TEXT NOT NULL,
    weight REAL,
    tolerance REAL NOT NULL,
    wfgTargetName TEXT NOT NULL,
    wfgTargetKey INTEGER NOT NULL REFERENCES WfgTarget (recordKey),
    measureType TEXT,
    targetPulses INTEGER,
    targetSeconds REAL,
    targetEnergyDeliver REAL,
    targetIntervalSeconds REAL,
    targetSubIntervalSeconds REAL,
    syncToClock INTEGER,
    metrologyResultKey INTEGER NOT NULL REFERENCES MetrologyResult (recordKey),
    pulses INTEGER,
    seconds REAL,
    energyDelivered REAL,
    subIntervalSeconds REAL,
    intervalMeasured REAL,
    meterMeasured REAL,
    kWhrForward REAL,
    kWhrReverse REAL,
    kW REAL,
    kVarForward REAL,
    kVarReverse REAL,
    cKVar REAL,
    percentError REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE WfgTarget (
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

CREATE TABLE MetrologyResult (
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

CREATE TABLE SiteScanTestResult (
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

CREATE TABLE SiteScanChanResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    siteScanTestResultKey INTEGER NOT NULL REFERENCES SiteScanTestResult (recordKey),
    channelNumber INTEGER,
    channelType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    rms REAL,
    phase REAL,
    offset REAL,
    rmsFundamental REAL,
    thd REAL,
    period REAL,
    harms TEXT,
    datapoints TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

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
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmModel TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE CtTestResult (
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
    nameplateRatioPrimary INTEGER,
    nameplateRatioSecondary INTEGER,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    measuredCurrent TEXT
);

CREATE TABLE CtBurdenAndRatioMeasurement (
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

CREATE TABLE VtSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    vtKey INTEGER NOT NULL REFERENCES Vt (recordKey),
    vtSerial TEXT NOT NULL,
    vtModificationNum INTEGER,
    vtPriNoml REAL,
    vtSecNoml REAL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmModel TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE VtTestResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtSequenceResultKey INTEGER NOT NULL REFERENCES VtSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    accClassMultiplier REAL,
    nameplateRatioPrimary INTEGER,
    nameplateRatioSecondary INTEGER,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE VtBurdenAndRatioMeasurement (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtTestResultKey INTEGER NOT NULL REFERENCES VtTestResult (recordKey),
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

CREATE TABLE EvseSequenceResult (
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
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE EvseTestResult (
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
    tolerance REAL,
    energyErr REAL,
    salesAmountErr REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    testStatus TEXT,
    simIs800Vdc INTEGER,
    evseMaxCurrent REAL,
    evseMaxVoltage REAL,
    liveMaxCurrent REAL,
    liveMaxVoltage REAL,
    protocolUsed TEXT,
    powerFactor REAL
);

CREATE TABLE Tag (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    tagName TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    insertedBy TEXT NOT NULL,
    dirty INTEGER
);

CREATE TABLE ItemTag (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    tagName TEXT NOT NULL,
    itemType TEXT NOT NULL,
    itemId TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    insertedBy TEXT NOT NULL,
    dirty INTEGER
);

CREATE TABLE User (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    userName TEXT NOT NULL,
    firstName TEXT NOT NULL,
    lastName TEXT NOT NULL,
    salt TEXT NOT NULL,
    hashedPassword TEXT NOT NULL,
    isAdmin INTEGER NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);

CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);

-- Results are read by key: their child rows by the parent's key, their revisions by identifier,
-- the results of one item by its identifier; the station, charger and sequence lists find the
-- newest row of each item, a charger's ports by its key and a sequence's tests by its key.
CREATE INDEX idx_EvseCharger_chargerSerial ON EvseCharger (chargerSerial, insertedDateTime);
CREATE INDEX idx_EvsePort_evseChargerKey ON EvsePort (evseChargerKey);
CREATE INDEX idx_Sequence_sequenceName ON Sequence (sequenceName, deviceType, insertedDateTime);
CREATE INDEX idx_TestSetup_sequenceKey ON TestSetup (sequenceKey, testIndex);
CREATE INDEX idx_MeterStation_meterStationId ON MeterStation (meterStationId, insertedDateTime);
CREATE INDEX idx_Site_siteName ON Site (siteName, insertedDateTime);
CREATE INDEX idx_Meter_meterSerial ON Meter (meterSerial, insertedDateTime);
CREATE INDEX idx_MeterStationSequenceResult_sequenceResultId ON MeterStationSequenceResult (sequenceResultId, insertedDateTime);
CREATE INDEX idx_MeterStationSequenceResult_meterStationId ON MeterStationSequenceResult (meterStationId);
CREATE INDEX idx_MeterSequenceResult_sequenceResultId ON MeterSequenceResult (sequenceResultId, insertedDateTime);
CREATE INDEX idx_MeterSequenceResult_meterSerial ON MeterSequenceResult (meterSerial);
CREATE INDEX idx_MeterTestResult_meterSequenceResultKey ON MeterTestResult (meterSequenceResultKey);
CREATE INDEX idx_SiteScanTestResult_meterStationSequenceResultKey ON SiteScanTestResult (meterStationSequenceResultKey);
CREATE INDEX idx_SiteScanChanResult_siteScanTestResultKey ON SiteScanChanResult (siteScanTestResultKey);
CREATE INDEX idx_CtSequenceResult_sequenceResultId ON CtSequenceResult (sequenceResultId, insertedDateTime);
CREATE INDEX idx_CtSequenceResult_ctSerial ON CtSequenceResult (ctSerial);
CREATE INDEX idx_CtTestResult_ctSequenceResultKey ON CtTestResult (ctSequenceResultKey);
CREATE INDEX idx_CtBurdenAndRatioMeasurement_ctTestResultKey ON CtBurdenAndRatioMeasurement (ctTestResultKey);
CREATE INDEX idx_VtSequenceResult_sequenceResultId ON VtSequenceResult (sequenceResultId, insertedDateTime);
CREATE INDEX idx_VtSequenceResult_vtSerial ON VtSequenceResult (vtSerial);
CREATE INDEX idx_VtTestResult_vtSequenceResultKey ON VtTestResult (vtSequenceResultKey);
CREATE INDEX idx_VtBurdenAndRatioMeasurement_vtTestResultKey ON VtBurdenAndRatioMeasurement (vtTestResultKey);
CREATE INDEX idx_EvseSequenceResult_sequenceResultId ON EvseSequenceResult (sequenceResultId, insertedDateTime);
CREATE INDEX idx_EvseSequenceResult_evseChargerSerial ON EvseSequenceResult (evseChargerSerial);
CREATE INDEX idx_EvseTestResult_evseSequenceResultKey ON EvseTestResult (evseSequenceResultKey);

INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.10r', 'Pazzik');
