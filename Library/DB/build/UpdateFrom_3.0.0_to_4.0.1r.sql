-- Schema 3.0.0 to 4.0.1r: the current layout. Equipment, sites, libraries, users and
-- sequences with their setups are carried over; results of the old layout are not.
-- One transaction: a failing statement leaves the file at 3.0.0.

-- The old meter library makes room for the new table of the same name.
ALTER TABLE MeterLibrary RENAME TO MeterLibrary_Old;

-- The current layout: singular names, recordKey in every keyed table, revision columns.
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
    defaultSequence TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    PRIMARY KEY (recordKey)
);
CREATE TABLE MeterSite (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterSiteId TEXT NOT NULL,
    siteKey INTEGER NOT NULL REFERENCES Site (recordKey),
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
    ctKey1 INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctKey2 INTEGER REFERENCES Ct (recordKey),
    ctKey3 INTEGER REFERENCES Ct (recordKey),
    ptKey1 INTEGER REFERENCES Pt (recordKey),
    ptKey2 INTEGER REFERENCES Pt (recordKey),
    ptKey3 INTEGER REFERENCES Pt (recordKey),
    customerName TEXT,
    defaultSequence TEXT,
    meterSiteService TEXT NOT NULL,
    meterSiteCalPeriod INTEGER,
    meterSiteNotes TEXT,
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
    ctPriNoml REAL,
    ctSecNoml REAL,
    ctAccClass TEXT,
    ctBurdenClass TEXT,
    ctRatingFactor REAL,
    ctMaxTestBurden REAL,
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
CREATE TABLE Pt (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptSerial TEXT NOT NULL,
    ptModel TEXT,
    ptManufacturer TEXT,
    ptPriNoml REAL,
    ptSecNoml REAL,
    ptAccClass TEXT,
    ptBurdenClass TEXT,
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
CREATE TABLE EvseCharger (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    chargerSerial TEXT NOT NULL,
    chargerModel TEXT,
    chargerManufacturer TEXT,
    chargerGfciRating REAL NOT NULL,
    chargerDescription TEXT,
    siteKey INTEGER REFERENCES Site (recordKey),
    customerName TEXT,
    defaultSequence TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE EvseChargerPort (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
    portIndex INTEGER NOT NULL,
    portName TEXT NOT NULL,
    portType TEXT NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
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
    meterManufacturer TEXT,
    meterModel TEXT,
    meterCatalogNum TEXT,
    meterUtilitySerial TEXT,
    meterComSerial TEXT,
    hasDemand INTEGER,
    hasKYZ INTEGER,
    isBidirectional INTEGER,
    vectorialArithmatic INTEGER,
    defaultSequence TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE CtLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctModel TEXT,
    ctManufacturer TEXT,
    ctPriNoml REAL,
    ctSecNoml REAL,
    ctAccClass TEXT,
    ctBurdenClass TEXT,
    ctRatingFactor REAL,
    ctMaxTestBurden REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE PtLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ptModel TEXT,
    ptManufacturer TEXT,
    ptPriNoml REAL,
    ptSecNoml REAL,
    ptAccClass TEXT,
    ptBurdenClass TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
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
CREATE TABLE CompanyVehicleLibrary (
    recordKey INTEGER NOT NULL,
    vehicleVin TEXT,
    vehicleYear INTEGER NOT NULL,
    vehicleMake TEXT NOT NULL,
    vehicleModel TEXT NOT NULL,
    vehicleModelVariant TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE CustomWaveformLibrary (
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
    wfgSetupName TEXT,
    wfgSetupKey INTEGER REFERENCES WfgSetup (recordKey),
    evseToleranceType TEXT,
    evseSimTestName TEXT,
    evseSimTargetCurrent REAL,
    evseSimTargetVoltage REAL,
    evseSimTargetSeconds REAL,
    evseSimTargetEnergy REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE WfgSetup (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vaRms REAL,
    vaWaveform TEXT,
    vbRms REAL,
    vbPhase REAL,
    vbWaveform TEXT,
    vcRms REAL,
    vcPhase REAL,
    vcWaveform TEXT,
    iaRms REAL,
    iaPhase REAL,
    iaWaveform TEXT,
    ibRms REAL,
    ibPhase REAL,
    ibWaveform TEXT,
    icRms REAL,
    icPhase REAL,
    icWaveform TEXT,
    frequency REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE WfgTarget (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vaRms REAL,
    vaWaveform TEXT,
    vbRms REAL,
    vbPhase REAL,
    vbWaveform TEXT,
    vcRms REAL,
    vcPhase REAL,
    vcWaveform TEXT,
    iaRms REAL,
    iaPhase REAL,
    iaWaveform TEXT,
    ibRms REAL,
    ibPhase REAL,
    ibWaveform TEXT,
    icRms REAL,
    icPhase REAL,
    icWaveform TEXT,
    frequency REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE MetrologyResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    pp1VoltRms REAL,
    pp2VoltRms REAL,
    pp3VoltRms REAL,
    pp1VoltPhase REAL,
    pp2VoltPhase REAL,
    pp3VoltPhase REAL,
    pp1CurrRms REAL,
    pp2CurrRms REAL,
    pp3CurrRms REAL,
    pp1CurrPhase REAL,
    pp2CurrPhase REAL,
    pp3CurrPhase REAL,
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
    vaRms REAL,
    vbRms REAL,
    vbPhase REAL,
    vcRms REAL,
    vcPhase REAL,
    iaRms REAL,
    iaPhase REAL,
    ibRms REAL,
    ibPhase REAL,
    icRms REAL,
    icPhase REAL,
    frequency REAL,
    seconds REAL,
    pulses INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE MeterSiteSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterSiteKey INTEGER NOT NULL REFERENCES MeterSite (recordKey),
    meterSequenceResultKey INTEGER REFERENCES MeterSequenceResult (recordKey),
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
CREATE TABLE MeterSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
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
    metrologyResultKey INTEGER NOT NULL REFERENCES MetrologyResult (recordKey),
    pulses INTEGER,
    seconds REAL,
    energyDelivered REAL,
    subIntervalSeconds REAL,
    intervalMeasured REAL,
    meterMeasured REAL,
    percentError REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE CtTestResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterSiteSequenceResultKey INTEGER NOT NULL REFERENCES MeterSiteSequenceResult (recordKey),
    ctKey INTEGER NOT NULL REFERENCES Ct (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    accClassMultiplier REAL,
    millisiemens REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE CtBurdenAndRatioMeasurement (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    ctTestResultKey INTEGER NOT NULL REFERENCES CtTestResult (recordKey),
    isComparator INTEGER,
    priCurrent REAL,
    secCurrent REAL,
    targetBurden REAL,
    measuredBurden REAL,
    rcf REAL,
    deltaPhase REAL,
    computedAccClass REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE SiteScanTestResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterSiteSequenceResultKey INTEGER NOT NULL REFERENCES MeterSiteSequenceResult (recordKey),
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
CREATE TABLE EvseSequenceResult (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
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
    voltageMeasurements TEXT,
    currentMeasurements TEXT,
    powerMeasurements TEXT,
    timeStamps TEXT,
    vehicleVin TEXT,
    vehicleYear INTEGER,
    vehicleMake TEXT,
    vehicleModel TEXT,
    vehicleModelVariant TEXT,
    toleranceType TEXT,
    energyErr REAL,
    salesAmountErr REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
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

-- Sites of meters keep their ids; sites of chargers join them above 2^32, so keys stay unique.
INSERT INTO Site (
    recordKey, siteName, siteAddress, siteAddress2, siteCity, siteState, siteZipCode, siteCountry,
    siteDescription, siteLatitude, siteLongitude, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty)
SELECT
    SiteID, SiteName, Address, Address2, City, State, ZipCode, NULL, NULL, Latitude, Longitude, 0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM Sites AS s;
INSERT INTO Site (
    recordKey, siteName, siteAddress, siteAddress2, siteCity, siteState, siteZipCode, siteCountry,
    siteDescription, siteLatitude, siteLongitude, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty)
SELECT
    EvseSiteID + 4294967296,
    SiteName, Address, NULL, City, State, ZipCode, NULL, NULL, Latitude, Longitude, 0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvseSites;
INSERT INTO Meter (
    recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA,
    meterAccuracyClass, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial, meterComSerial,
    hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterImage, meterNotes, meterRetired,
    defaultSequence, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    MeterID, SerialNumber,
    IFNULL(Form, 0),
    IFNULL(Base, ''),
    Voltage,
    IFNULL(Kh, 0),
    IFNULL(Kt, 0),
    IFNULL(MeterClass, 0),
    IFNULL(TestAmps, 0),
    IFNULL(AccuracyClass, 0),
    NULL, NULL, NULL, NULL, NULL, 0, 0, 0,
    IFNULL(VectorialArithmetic, 0),
    NULL, Notes,
    IFNULL(Retired, 0),
    NULL, 0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM Meters;
INSERT INTO Ct (
    recordKey, ctSerial, ctModel, ctManufacturer, ctPriNoml, ctSecNoml, ctAccClass, ctBurdenClass,
    ctRatingFactor, ctMaxTestBurden, isRef, ctNotes, ctRetired, modificationNum, revReason, previousKey,
    insertedBy, insertedDateTime, dirty)
SELECT
    CtID, SerialNumber, NULL, NULL, PriNoml, SecNoml, NULL, NULL, NULL, NULL, 0, Notes,
    IFNULL(Retired, 0),
    0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM Cts;
INSERT INTO Pt (
    recordKey, ptSerial, ptModel, ptManufacturer, ptPriNoml, ptSecNoml, ptAccClass, ptBurdenClass, isRef,
    ptNotes, ptRetired, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    PtID, SerialNumber, NULL, NULL, PriNoml, SecNoml, NULL, NULL, 0, Notes,
    IFNULL(Retired, 0),
    0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM Pts;
INSERT INTO MeterSite (
    recordKey, meterSiteId, siteKey, meterKey, ctKey1, ctKey2, ctKey3, ptKey1, ptKey2, ptKey3, customerName,
    defaultSequence, meterSiteService, meterSiteCalPeriod, meterSiteNotes, modificationNum, revReason,
    previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    MeterSiteID, MeterSiteName,
    IFNULL(SiteID, 0),
    IFNULL(MeterID, 0),
    IFNULL(CtID1, 0),
    CtID2, CtID3, PtID1, PtID2, PtID3,
    (SELECT c.CustomerName FROM Sites AS s JOIN Customers AS c ON c.CustomerID = s.CustomerID
     WHERE s.SiteID = ms.SiteID),
    NULL,
    IFNULL(ServiceName, ''),
    CalPeriod, Notes, 0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM MeterSites AS ms;
INSERT INTO EvseCharger (
    recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, chargerDescription, siteKey,
    customerName, defaultSequence, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    EvseChargerID, SerialNumber,
    (SELECT Model FROM EvseModels AS e WHERE e.EvseModelID = c.EvseModelID),
    (SELECT m.Name FROM EvseModels AS e JOIN Manufacturers AS m ON m.ManufacturerID = e.ManufacturerID
     WHERE e.EvseModelID = c.EvseModelID),
    IFNULL((SELECT GfciRating FROM EvseModels AS e WHERE e.EvseModelID = c.EvseModelID), 0.02),
    Description,
    EvseSiteID + 4294967296,
    NULL, NULL, 0, NULL, 0,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvseChargers AS c;
INSERT INTO EvseChargerPort (
    recordKey, evseChargerKey, portIndex, portName, portType, insertedBy, insertedDateTime, dirty)
SELECT
    EvsePortID, EvseChargerID,
    IFNULL(PortIndex, 0),
    IFNULL(PortName, ''),
    IFNULL(PortType, ''),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvsePorts;
INSERT INTO MeterLibrary (
    recordKey, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA, meterAccuracyClass,
    meterManufacturer, meterModel, meterCatalogNum, meterUtilitySerial, meterComSerial, hasDemand, hasKYZ,
    isBidirectional, vectorialArithmatic, defaultSequence, insertedBy, insertedDateTime, dirty)
SELECT
    MeterLibraryID,
    IFNULL(Form, 0),
    IFNULL(Base, ''),
    Voltage,
    IFNULL(Kh, 0),
    IFNULL(Kt, 0),
    IFNULL(MeterClass, 0),
    IFNULL(TestAmps, 0),
    IFNULL(AccuracyClass, 0),
    Manufacturer, Model, NULL, NULL, NULL, 0, 0, 0, 0,
    (SELECT SequenceName FROM PzSequences AS p WHERE p.SequenceID = l.SequenceID),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM MeterLibrary_Old AS l;
INSERT INTO EvseChargerLibrary (
    recordKey, chargerModel, chargerManufacturer, chargerGfciRating, chargerDescription, defaultSequence,
    insertedBy, insertedDateTime, dirty)
SELECT
    EvseModelID, Model,
    (SELECT Name FROM Manufacturers AS m WHERE m.ManufacturerID = e.ManufacturerID),
    IFNULL(GfciRating, 0.02),
    NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvseModels AS e;
INSERT INTO CustomWaveformLibrary (
    recordKey, waveformName, waveformDataType, waveformData, waveformChannelType, insertedBy, insertedDateTime,
    dirty)
SELECT
    CustomWaveformID, Name, DataType, Data, ChannelType,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM CustomWaveforms;
INSERT INTO User (
    recordKey, userName, firstName, lastName, salt, hashedPassword, isAdmin, insertedBy, insertedDateTime, dirty)
SELECT
    UserID, UserName,
    IFNULL(FirstName, ''),
    IFNULL(LastName, ''),
    IFNULL(Salt, ''),
    IFNULL(HashedPassword, ''),
    IFNULL(IsAdmin, 0),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM Users;

-- One sequence table for every device kind; each source keeps its ids in a range of its own
-- (meter test board from 0, field tester from 2^32, charger tester from 2^33).
INSERT INTO Sequence (
    recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy, insertedDateTime, dirty)
SELECT
    SequenceID, SequenceName, 'PazzikThreePhase',
    IFNULL(ServiceName, ''),
    Tolerance,
    IFNULL(Iterations, 1),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzSequences;
INSERT INTO Sequence (
    recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy, insertedDateTime, dirty)
SELECT
    SequenceID + 4294967296,
    SequenceName, 'FEXO. 19',
    IFNULL(ServiceName, ''),
    Tolerance,
    IFNULL(Iterations, 1),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM KvSequences;
INSERT INTO Sequence (
    recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy, insertedDateTime, dirty)
SELECT
    SequenceID + 8589934592,
    SequenceName, 'Fexo1', '', Tolerance,
    IFNULL(Iterations, 1),
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvseSequences;

-- One setup table; the setups of each old table keep their ids in a range of their own.
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID, SequenceID, SetupIndex, 1, 'MeterAccuracy', NULL, 1.0, Tolerance, 'Wh', Pulses, NULL, NULL, NULL,
    NULL, SetupName, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzAccuracySetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 4294967296,
    SequenceID, SetupIndex, 1, 'MeterTimeRun', NULL, 1.0, NULL, 'Wh', NULL,
    CAST(Seconds AS REAL),
    NULL, NULL, NULL, SetupName, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzTimeRunSetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 8589934592,
    SequenceID, SetupIndex, 1, 'MeterDemand', NULL, 1.0, NULL, 'Wh', NULL, NULL, NULL,
    CAST(IntervalSeconds AS REAL),
    CAST(SubIntervalSeconds AS REAL),
    SetupName, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzDemandSetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 12884901888,
    SequenceID, SetupIndex, 1, 'MeterDrive', NULL, 1.0, NULL, 'Wh', NULL,
    CAST(Seconds AS REAL),
    NULL, NULL, NULL, SetupName, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzDriveSetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 17179869184,
    SequenceID, SetupIndex, 1, 'MeterEnergyDelivery', NULL, 1.0, NULL, 'Wh', NULL, NULL, Energy, NULL, NULL,
    SetupName, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM PzEnergySetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 21474836480,
    SequenceID + 4294967296,
    SetupIndex, 1,
    CASE WHEN BurdenWithRatio THEN 'CtRatioAndBurden' ELSE 'CtBurden' END,
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM KvCtBurdenSetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 25769803776,
    SequenceID + 4294967296,
    SetupIndex, 1, 'SiteScanSimple', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
    NULL, NULL, NULL, NULL, NULL,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM KvSiteScanSetups;
INSERT INTO TestSetup (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    SetupID + 30064771072,
    SequenceID + 8589934592,
    SetupIndex, 1,
    IFNULL(SetupType, 'EvseSimulation'),
    NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Acceptance', SimTestName, TargetCurrent,
    NULL,
    CAST(TargetSeconds AS REAL),
    TargetEnergy,
    IFNULL(InsertedBy, 'Orvane'),
    IFNULL(InsertedDateTime, strftime('%Y-%m-%d %H:%M:%f', 'now')),
    0
FROM EvseSetups;

-- Masters, results of the old layout and the remaining old tables go.
DROP TABLE PzMasterResults;
DROP TABLE PzAccuracyResults;
DROP TABLE PzTimeRunResults;
DROP TABLE PzDemandResults;
DROP TABLE PzDriveResults;
DROP TABLE Meters;
DROP TABLE Systems;
DROP TABLE Masters;
DROP TABLE Versions;
DROP TABLE PzEnergyResults;
DROP TABLE PzSequences;
DROP TABLE PzAccuracySetups;
DROP TABLE PzTimeRunSetups;
DROP TABLE PzDemandSetups;
DROP TABLE PzDriveSetups;
DROP TABLE PzEnergySetups;
DROP TABLE WaveformTargets;
DROP TABLE MetrologyResults;
DROP TABLE Manufacturers;
DROP TABLE Cities;
DROP TABLE Customers;
DROP TABLE Sites;
DROP TABLE Cts;
DROP TABLE Pts;
DROP TABLE KvSequences;
DROP TABLE KvCtBurdenSetups;
DROP TABLE KvSequenceResults;
DROP TABLE KvCtResults;
DROP TABLE MeterLibrary_Old;
DROP TABLE Users;
DROP TABLE KvSiteScanSetups;
DROP TABLE KvSiteScanResults;
DROP TABLE KvSiteScanChanResults;
DROP TABLE EvseModels;
DROP TABLE EvseSites;
DROP TABLE EvseChargers;
DROP TABLE EvsePorts;
DROP TABLE EvseSequences;
DROP TABLE EvseSetups;
DROP TABLE EvseSequenceResults;
DROP TABLE EvseResults;
DROP TABLE MeterSites;
DROP TABLE CustomWaveforms;
DROP TABLE EvsePortTypes;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.0.1r', 'Pazzik');
