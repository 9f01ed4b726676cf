#include "helpers/LogCounter.h"
#include "helpers/TestRegistry.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using Prefs = KevaruPreferences1_0_1;
using SheetOf = std::function<QString()>;
Q_DECLARE_METATYPE(SheetOf)
Q_DECLARE_METATYPE(Prefs::Colors)

namespace {
// A form with a widget of each kind the field tester's page and popup parts
// select on, so that Qt parses every rule of a sheet set on it.
std::unique_ptr<QWidget> sampleForm()
{
    auto form = std::make_unique<QWidget>();
    auto* group = new QGroupBox(form.get());
    group->setObjectName(QStringLiteral("grpTestSequence"));
    new QLabel(QStringLiteral("label"), group);
    new QLineEdit(QStringLiteral("field"), group);
    new QComboBox(group);
    new QPushButton(QStringLiteral("key"), group);
    auto* tabs = new QTabWidget(form.get());
    tabs->addTab(new QWidget, QStringLiteral("TAB"));
    form->resize(400, 300);
    return form;
}

// A widget of the kind laid in a page that takes the page's sheet, with the
// role given; the page's picture.
template <typename W>
QImage pictured(const QString& role, const QSize& size, const std::function<void(W*)>& inspect = {})
{
    QWidget page;
    KevaruTheme::applyPageLook(&page, QStringLiteral("u_Metrology"));
    page.resize(size + QSize(20, 20));
    auto* w = new W(&page);
    w->setGeometry(QRect(QPoint(10, 10), size));
    ThemeRole::setRole(w, role);
    const QImage picture = page.grab().toImage();
    if (inspect)
        inspect(w);
    return picture;
}
}

// The field tester's own page and popup rules: every part builds from values
// the look names and parses, and a phase is painted in the colour the user
// chose, by role or, for the forms that set sheets still, by the same rules.
class tst_KevaruTheme : public QObject
{
    Q_OBJECT

private slots:
    void partsBuildAndParse_data();
    void partsBuildAndParse();
    void phaseRolesPaintTheUsersColour_data();
    void phaseRolesPaintTheUsersColour();
    void phaseSheetLooksAsItsRole();
    void everyPartExpands_data();
    void everyPartExpands();
    void runTimeColoursFillTheirPart();
    void unknownRunTimePartIsEmpty();
    void fontsAreMadeAsThePlottersMadeThem_data();
    void fontsAreMadeAsThePlottersMadeThem();
    void roleTakesItsBadgeLook_data();
    void roleTakesItsBadgeLook();
};

void tst_KevaruTheme::partsBuildAndParse_data()
{
    QTest::addColumn<SheetOf>("sheetOf");
    const KevaruTheme& look = KevaruTheme::look();
    for (const QString& part : look.partNames()) {
        const QString name = part.section(QLatin1Char(':'), 1);
        if (part.startsWith(QLatin1String("page:")) && name != QLatin1String("kevaru"))
            QTest::newRow(qPrintable(part)) << SheetOf([&look, name] { return look.kevaruPageSheet(name); });
        else if (part.startsWith(QLatin1String("panel:")))
            QTest::newRow(qPrintable(part)) << SheetOf([&look, name] { return look.panelSheet(name); });
        else if (part.startsWith(QLatin1String("popup:")))
            QTest::newRow(qPrintable(part)) << SheetOf([&look, name] { return look.popupSheet({name}); });
        else if (part.startsWith(QLatin1String("widget:")))
            QTest::newRow(qPrintable(part)) << SheetOf([&look, name] { return look.widgetSheet(name); });
    }
    QTest::newRow("a page with no part of its own")
        << SheetOf([&look] { return look.kevaruPageSheet(QStringLiteral("u_GeneralOptions")); });
    QTest::newRow("the window") << SheetOf([&look] { return look.windowSheet(); });
}

void tst_KevaruTheme::partsBuildAndParse()
{
    QFETCH(SheetOf, sheetOf);
    LogCounter unknown(QStringLiteral("Unknown theme values"));
    LogCounter badParse(QStringLiteral("Could not parse stylesheet"));
    const QString sheet = sheetOf();
    QCOMPARE(unknown.seen(), 0);
    QVERIFY(!sheet.contains(QLatin1Char('$')));
    std::unique_ptr<QWidget> form = sampleForm();
    form->setStyleSheet(sheet);
    form->grab();
    QCOMPARE(badParse.seen(), 0);
}

void tst_KevaruTheme::phaseRolesPaintTheUsersColour_data()
{
    QTest::addColumn<Prefs::Colors>("colour");
    for (const Prefs::Colors colour : Prefs::getAvailableColors())
        QTest::newRow(qPrintable(Prefs::getColorName(colour))) << colour;
}

// Each kind in each colour the palette offers: the group's face in the light
// shade and its frame, the banner's face, the field's frame, the text.
void tst_KevaruTheme::phaseRolesPaintTheUsersColour()
{
    QFETCH(Prefs::Colors, colour);
    const QColor full = Prefs::getQColor(colour);
    const QColor light = Prefs::getLigthQColor(colour);
    const QImage group = pictured<QGroupBox>(KevaruTheme::phaseRole(QStringLiteral("phaseGroup"), colour), {100, 60});
    QCOMPARE(group.pixelColor(60, 40), light);
    QCOMPARE(group.pixelColor(60, 10), full);
    const QImage banner = pictured<QLabel>(KevaruTheme::phaseRole(QStringLiteral("phaseBanner"), colour), {100, 30});
    QCOMPARE(banner.pixelColor(60, 25), full);
    const QImage field = pictured<QLineEdit>(KevaruTheme::phaseRole(QStringLiteral("phaseField"), colour), {100, 30});
    QCOMPARE(field.pixelColor(60, 10), full);
    QCOMPARE(field.pixelColor(60, 11), full);
    QCOMPARE(field.pixelColor(60, 12), QColor(Qt::white));
    QColor textColour;
    pictured<QLabel>(KevaruTheme::phaseRole(QStringLiteral("phaseText"), colour), {100, 30},
                     [&](QLabel* text) { textColour = text->palette().color(QPalette::WindowText); });
    QCOMPARE(textColour, full);
}

// The scan result still sets a phase's look as the widget's own sheet: it
// must paint as the role does.
void tst_KevaruTheme::phaseSheetLooksAsItsRole()
{
    for (const QString& kind : {QStringLiteral("phaseGroup"), QStringLiteral("phaseBanner"), QStringLiteral("phaseField")}) {
        const auto picture = [&](bool byRole) {
            QWidget page;
            KevaruTheme::applyPageLook(&page, QStringLiteral("u_Metrology"));
            page.resize(140, 80);
            QWidget* w = kind == QLatin1String("phaseGroup") ? static_cast<QWidget*>(new QGroupBox(&page))
                         : kind == QLatin1String("phaseBanner") ? static_cast<QWidget*>(new QLabel(QStringLiteral("PHASE A"), &page))
                                                                : static_cast<QWidget*>(new QLineEdit(QStringLiteral("1.000"), &page));
            w->setGeometry(10, 10, 120, 60);
            if (byRole)
                KevaruTheme::setPhaseRole(w, kind, Prefs::Purple);
            else
                w->setStyleSheet(KevaruTheme::phaseSheet(kind, Prefs::Purple));
            return page.grab().toImage();
        };
        QCOMPARE(picture(false), picture(true));
    }
}

void tst_KevaruTheme::everyPartExpands_data()
{
    QTest::addColumn<QString>("part");
    for (const QString& part : KevaruTheme::look().partNames())
        QTest::newRow(qPrintable(part)) << part;
}

// A value a part names that no one set would drop the whole part: the page
// would lose its own look without a word on screen.
void tst_KevaruTheme::everyPartExpands()
{
    QFETCH(QString, part);
    const KevaruTheme& look = KevaruTheme::look();
    QString sheet;
    const ErrorCodeString error = look.buildSheet({part}, QString(), &sheet);
    QVERIFY2(error.errorCode == 0, qPrintable(error.errorString));
    QVERIFY(!sheet.trimmed().isEmpty());
    QVERIFY2(!sheet.contains(QLatin1Char('$')), qPrintable(sheet));
    const QString name = part.section(QLatin1Char(':'), 1);
    if (part.startsWith(QLatin1String("page:")) && name != QLatin1String("kevaru"))
        QVERIFY(look.kevaruPageSheet(name).endsWith(sheet));
}

void tst_KevaruTheme::runTimeColoursFillTheirPart()
{
    const QHash<QString, QColor> colours = {{QStringLiteral("phase"), QColor(0x12, 0x34, 0x56)},
                                            {QStringLiteral("phaseLight"), QColor(0xab, 0xcd, 0xef)}};
    const QString group = KevaruTheme::runTimeSheet(QStringLiteral("phaseGroup"), colours);
    QVERIFY(group.contains(QLatin1String("background-color: #abcdef")));
    QVERIFY(group.contains(QLatin1String("border: 2px solid #123456")));
    QVERIFY(group.contains(QLatin1String("font: bold 14pt")));
    QCOMPARE(KevaruTheme::runTimeSheet(QStringLiteral("phaseField"), colours),
             QStringLiteral("* { border: 2px solid #123456; }"));
    // Without its colours the part does not expand, and the look's own values stay unchanged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("phaseField.*phase")));
    QCOMPARE(KevaruTheme::runTimeSheet(QStringLiteral("phaseField"), {}), QString());
    QVERIFY(!KevaruTheme::look().values().contains(QStringLiteral("phase")));
}

void tst_KevaruTheme::unknownRunTimePartIsEmpty()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No part.*noSuchPart")));
    QCOMPARE(KevaruTheme::runTimeSheet(QStringLiteral("noSuchPart"), {}), QString());
}

void tst_KevaruTheme::fontsAreMadeAsThePlottersMadeThem_data()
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
void tst_KevaruTheme::fontsAreMadeAsThePlottersMadeThem()
{
    QFETCH(QString, name);
    QFETCH(QFont, expected);
    const QFont font = KevaruTheme::paintFont(name);
    QCOMPARE(font, expected);
    QCOMPARE(font.resolve(), expected.resolve());
}

void tst_KevaruTheme::roleTakesItsBadgeLook_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("passed") << "ct-passed" << QColor(QStringLiteral("darkgreen"));
    QTest::newRow("failed") << "ct-failed" << QColor(QStringLiteral("darkred"));
    QTest::newRow("no verdict yet") << "ct-init" << QColor(QStringLiteral("grey"));
}

// The badge's middle is painted in its role's colour by the page's sheet.
void tst_KevaruTheme::roleTakesItsBadgeLook()
{
    QFETCH(QString, role);
    QFETCH(QColor, fill);
    QWidget page;
    page.resize(200, 100);
    KevaruTheme::applyPageLook(&page, QStringLiteral("ctResult"));
    auto* badge = new QLabel(&page);
    badge->setGeometry(10, 10, 150, 60);
    badge->setProperty("styleSheetMarker", role);
    const QImage grab = page.grab().toImage();
    QCOMPARE(QColor(grab.pixel(85, 40)), fill);
}

ORVANE_TEST_MAIN(tst_KevaruTheme)
#include "tst_KevaruTheme.moc"
