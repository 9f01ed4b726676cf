#include "helpers/TestRegistry.h"
#include "Linux/ui/theme/ThemeValues.h"
#include "ui/FieldTesterLookAdditions.h"

#include <QLabel>
#include <QtTest>

class tst_FieldTesterLookAdditions : public QObject
{
    Q_OBJECT

private slots:
    void everyPartExpands_data();
    void everyPartExpands();
    void runTimeColoursFillTheirPart();
    void unknownPartIsEmpty();
    void fontsAreMadeAsThePlottersMadeThem_data();
    void fontsAreMadeAsThePlottersMadeThem();
    void roleTakesItsBadgeLook_data();
    void roleTakesItsBadgeLook();
};

void tst_FieldTesterLookAdditions::everyPartExpands_data()
{
    QTest::addColumn<QString>("part");
    // The parts with run-time values are checked with them below.
    for (const QString& part : FieldTesterLookAdditions::partNames()) {
        if (!part.startsWith(QLatin1String("phase")))
            QTest::newRow(qPrintable(part)) << part;
    }
}

// A value a part names that no one set would drop the whole part: the page
// would lose its own look without a word on screen.
void tst_FieldTesterLookAdditions::everyPartExpands()
{
    QFETCH(QString, part);
    const QString sheet = FieldTesterLookAdditions::partSheet(part);
    QVERIFY(!sheet.trimmed().isEmpty());
    QVERIFY2(!sheet.contains(QLatin1Char('$')), qPrintable(sheet));
    QVERIFY(FieldTesterLookAdditions::pageSheet(part).endsWith(sheet));
}

void tst_FieldTesterLookAdditions::runTimeColoursFillTheirPart()
{
    const QHash<QString, QColor> colours = {{QStringLiteral("phase"), QColor(0x12, 0x34, 0x56)},
                                            {QStringLiteral("phaseLight"), QColor(0xab, 0xcd, 0xef)}};
    const QString group = FieldTesterLookAdditions::partSheet(QStringLiteral("phaseGroup"), colours);
    QVERIFY(group.contains(QLatin1String("background-color: #abcdef")));
    QVERIFY(group.contains(QLatin1String("border: 2px solid #123456")));
    QVERIFY(group.contains(QLatin1String("font: bold 14pt")));
    QCOMPARE(FieldTesterLookAdditions::partSheet(QStringLiteral("phaseField"), colours),
             QStringLiteral("* { border: 2px solid #123456; }"));
    // Without its colours the part does not expand, and the look's own values stay unchanged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("phaseField.*phase")));
    QCOMPARE(FieldTesterLookAdditions::partSheet(QStringLiteral("phaseField")), QString());
    QVERIFY(!FieldTesterLookAdditions::values().contains(QStringLiteral("phase")));
}

void tst_FieldTesterLookAdditions::unknownPartIsEmpty()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No part.*noSuchPage")));
    QCOMPARE(FieldTesterLookAdditions::partSheet(QStringLiteral("noSuchPage")), QString());
}

void tst_FieldTesterLookAdditions::fontsAreMadeAsThePlottersMadeThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QFont>("expected");
    QTest::newRow("plot text") << "plotText" << QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    QTest::newRow("plot message") << "plotMessage" << QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    QTest::newRow("plot grads") << "plotGrad" << QFont(QStringLiteral("Arial"), 12, QFont::Bold);
    QTest::newRow("phasor label") << "phasorLabel" << QFont(QStringLiteral("Arial"), 13, QFont::Bold);
    QFont waveform(QStringLiteral("Liberation Sans"));
    waveform.setPixelSize(15);
    waveform.setWeight(QFont::Bold);
    QTest::newRow("pixel sized") << "waveformLabel" << waveform;
}

// A font that differs in any attribute from the one a plotter made before
// can be narrowed into another face (the harmonic plot's y labels were).
void tst_FieldTesterLookAdditions::fontsAreMadeAsThePlottersMadeThem()
{
    QFETCH(QString, name);
    QFETCH(QFont, expected);
    const QFont font = FieldTesterLookAdditions::font(name);
    QCOMPARE(font, expected);
    QCOMPARE(font.resolve(), expected.resolve());
}

void tst_FieldTesterLookAdditions::roleTakesItsBadgeLook_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("passed") << "ct-passed" << QColor(QStringLiteral("darkgreen"));
    QTest::newRow("failed") << "ct-failed" << QColor(QStringLiteral("darkred"));
    QTest::newRow("no verdict yet") << "ct-init" << QColor(QStringLiteral("grey"));
}

// The badge's middle is painted in its role's colour by the page's sheet.
void tst_FieldTesterLookAdditions::roleTakesItsBadgeLook()
{
    QFETCH(QString, role);
    QFETCH(QColor, fill);
    QWidget page;
    page.resize(200, 100);
    FieldTesterLookAdditions::applyPage(&page, QStringLiteral("ctResult"));
    auto* badge = new QLabel(&page);
    badge->setGeometry(10, 10, 150, 60);
    badge->setProperty("styleSheetMarker", role);
    const QImage grab = page.grab().toImage();
    QCOMPARE(QColor(grab.pixel(85, 40)), fill);
}

ORVANE_TEST_MAIN(tst_FieldTesterLookAdditions)
#include "tst_FieldTesterLookAdditions.moc"
