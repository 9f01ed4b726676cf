-- Reference rows and default sequence of schema 1.1.0, and its version.
-- The later restructures drop these tables again; nothing of them reaches 4.1.10r.
INSERT INTO PowerPairs (PowerPairID, PowerPairName, VoltageChannel, CurrentChannel) VALUES
    (1, 'A', 0, 3),
    (2, 'B', 1, 4),
    (3, 'C', 2, 5);
INSERT INTO Forms (FormID, FormName, Base, Elements, Wires) VALUES
    (1, '1S', 'S', 1, 2),
    (2, '2S', 'S', 1, 3),
    (3, '3S', 'S', 1, 2),
    (4, '4S', 'S', 1, 3),
    (5, '5S', 'S', 2, 3),
    (6, '9S', 'S', 3, 4),
    (7, '12S', 'S', 2, 3),
    (8, '16S', 'S', 3, 4);
INSERT INTO Services (ServiceID, ServiceName, Phases, Wires) VALUES
    (1, 'Single Phase', 1, 2),
    (2, '3-Wire, 1 Ph', 1, 3),
    (3, '3-Wire Delta', 3, 3),
    (4, '4-Wire Wye', 3, 4),
    (5, '4-Wire Delta', 3, 4);
INSERT INTO TestAmps (TestAmpsID, Amps) VALUES
    (1, 2.5),
    (2, 15),
    (3, 30),
    (4, 50);
INSERT INTO WaveformSetups (WaveformSetupID, SetupName, ServiceID, Va, Vb, Vc, Ia, Ib, Ic, PhaseVb, PhaseVc, PhaseIa,
    PhaseIb, PhaseIc, Frequency) VALUES
    (1, 'FL', 4, 120, 120, 120, 30, 30, 30, 240, 120, 0, 240, 120, 60),
    (2, 'LL', 4, 120, 120, 120, 3, 3, 3, 240, 120, 0, 240, 120, 60),
    (3, 'PF', 4, 120, 120, 120, 30, 30, 30, 240, 120, 60, 300, 180, 60);
INSERT INTO Sequences (SequenceID, SequenceName, ServiceID) VALUES
    (1, 'Full Load, Light Load, Power Factor', 4);
INSERT INTO AccuracyTests (AccuracyTestID, SequenceID, TestIndex, WaveformSetupID, Pulses, Tolerance) VALUES
    (1, 1, 1, 1, 10, 0.5),
    (2, 1, 2, 2, 5, 0.5),
    (3, 1, 3, 3, 10, 0.5);
INSERT INTO DriveTests (DriveTestID, SequenceID, TestIndex, WaveformSetupID, Seconds) VALUES
    (1, 1, 0, 1, 30);
INSERT INTO Versions (schemaVersion) VALUES ('1.1.0');
