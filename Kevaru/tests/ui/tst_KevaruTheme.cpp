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

ORVANE_TEST_MAIN(tst_KevaruTheme)
#include "tst_KevaruTheme.moc"
