/*
 * Checks the style sheets of two looks, the field tester's and the console's, from the text up to
 * the painted widget. Sheets are built from named parts and parsed by Qt, then rendered on a
 * sample form and compared pixel by pixel with reference sheets rendered the same way. Other tests
 * read palette and font from single labels to see what a role changes. The rest cover the value
 * table beneath the looks and what happens with unknown names: some calls return an error, others
 * fall back to the common sheet.
 */
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Linux/ui/theme/ThemeValues.h"
#include "helpers/LogCounter.h"
#include "helpers/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using SheetOf = std::function<QString(const Theme&)>;
// QTest keeps table cells as QVariant, so the function type has to be declared as a metatype
// before it can be a column or be fetched.
Q_DECLARE_METATYPE(SheetOf)

namespace {

// Any name other than "console" selects the field tester's look, so a row has to spell that one
// exactly.
const Theme& look(const QString& name)
{
    return name == QLatin1String("console") ? Theme::console() : Theme::fieldTester();
}

// A form with one widget of every kind the sheets style, in every state and
// role they tell apart, so that two sheets that style it alike give the same
// picture and a value told wrong shows.
std::unique_ptr<QWidget> sampleForm()
{
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("centralWidget"));
    auto* grid = new QGridLayout(form.get());
    int row = 0;
    auto add = [&](QWidget* widget, const QString& role = QString()) {
        if (!role.isEmpty())
            ThemeRole::setRole(widget, role);
        grid->addWidget(widget, row / 4, row % 4);
        ++row;
        return widget;
    };
    add(new QLabel(QStringLiteral("Label")));
    add(new QLabel(QStringLiteral("Title")), QStringLiteral("labelPopupTitle"));
    add(new QLabel(QStringLiteral("Close")), QStringLiteral("labelCloseMsg"));
    auto* title = add(new QLabel(QStringLiteral("MAIN MENU")));
    // The name may follow the adding because picture() sets the sheet only when the form is
    // complete, so selectors by object name already find it.
    title->setObjectName(QStringLiteral("lblTitle"));
    add(new QLineEdit(QStringLiteral("plain")));
    add(new QLineEdit(QStringLiteral("required")), QStringLiteral("required"))->setProperty("required", true);
    add(new QLineEdit(QStringLiteral("disabled")))->setEnabled(false);
    qobject_cast<QLineEdit*>(add(new QLineEdit(QStringLiteral("read only"))))->setReadOnly(true);
    auto* combo = qobject_cast<QComboBox*>(add(new QComboBox));
    combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
    add(new QSpinBox);
    qobject_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("check"))))->setChecked(true);
    add(new QRadioButton(QStringLiteral("radio")));
    add(new QPushButton(QStringLiteral("key")));
    add(new QPushButton(QStringLiteral("off")))->setEnabled(false);
    add(new QPushButton(QStringLiteral("F1")), QStringLiteral("mainButton"));
    add(new QGroupBox(QStringLiteral("group")), QStringLiteral("grpTitle"));
    auto* battery = qobject_cast<QProgressBar*>(add(new QProgressBar, QStringLiteral("yellowBattery")));
    battery->setObjectName(QStringLiteral("pgbrBattery"));
    battery->setValue(40);
    auto* table = qobject_cast<QTableWidget*>(add(new QTableWidget(2, 2)));
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("cell")));
    // Gives the table a current cell, so the colours of a selection are in the picture as well.
    table->setCurrentCell(0, 0);
    add(new QPlainTextEdit(QStringLiteral("log")), QStringLiteral("viewLog"));
    form->resize(900, 520);
    return form;
}

// Each picture starts from a new form, so nothing of an earlier sheet stays in the widgets. grab()
// renders the form without showing it.
QImage picture(const QString& sheet)
{
    std::unique_ptr<QWidget> form = sampleForm();
    form->setStyleSheet(sheet);
    return form->grab().toImage();
}

QString golden(const QString& file)
{
    // A file that can't be found or opened gives an empty string, which picturesAsBefore() turns
    // into a failure.
    QFile in(QFINDTESTDATA(file));
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
}

int parseWarnings(const QString& sheet)
{
    // The counter has to exist before the form is styled, as Qt logs the complaint while it
    // handles the sheet. A whole form is rendered so that the sheet is really applied to widgets.
    LogCounter warnings(QStringLiteral("Could not parse stylesheet"));
    picture(sheet);
    return warnings.seen();
}
}

class tst_Theme : public QObject
{
    Q_OBJECT

private slots:
    void sheetsBuildAndParse_data();
    void sheetsBuildAndParse();
    void brokenSheetIsNoticed();
    void picturesAsBefore_data();
    void picturesAsBefore();
    void roleGivesLook_data();
    void roleGivesLook();
    void roleChangeRepolishes();
    void fontsForCodeMatchTheSheets_data();
    void fontsForCodeMatchTheSheets();
    void unknownValuesAreErrors();
    void missingPartsAreErrors();
    void coloursReadBack_data();
    void coloursReadBack();
};

void tst_Theme::sheetsBuildAndParse_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("variant");
    // The rows come from the looks themselves, so a part or variant added to one is tested without
    // a change here. Parts are built singly with no variant; variants are built on top of the
    // "page" part.
    for (const QString& name : {QStringLiteral("fieldTester"), QStringLiteral("console")}) {
        for (const QString& part : look(name).partNames())
            QTest::addRow("%s %s", qPrintable(name), qPrintable(part)) << name << QStringList{part} << QString();
        for (const QString& variant : look(name).variantNames())
            QTest::addRow("%s page %s", qPrintable(name), qPrintable(variant))
                << name << QStringList{QStringLiteral("page")} << variant;
    }
}

// Every part of both looks names only values the look has, and Qt reads the
// result without a complaint.
void tst_Theme::sheetsBuildAndParse()
{
    QFETCH(QString, look);
    QFETCH(QStringList, parts);
    QFETCH(QString, variant);
    QString sheet;
    // The local string hides the function of the same name, so the call needs the leading ::.
    const ErrorCodeString error = ::look(look).buildSheet(parts, variant, &sheet);
    QVERIFY2(error.errorCode == 0, qPrintable(error.toString()));
    // Values are written as $name in the parts; a dollar sign left over means one was not
    // replaced.
    QVERIFY(!sheet.contains(QLatin1Char('$')));
    QCOMPARE(parseWarnings(sheet), 0);
}

// Backs up the zero expected in sheetsBuildAndParse(): the missing brace must raise the count,
// which shows that the counter does catch Qt's message.
void tst_Theme::brokenSheetIsNoticed()
{
    QVERIFY(parseWarnings(QStringLiteral("QLabel { color: red; ")) > 0);
}

void tst_Theme::picturesAsBefore_data()
{
    QTest::addColumn<QString>("goldenFile");
    QTest::addColumn<SheetOf>("sheet");
    QTest::addColumn<QString>("look");
    // The lambda is wrapped in SheetOf because the cell's type must be exactly that of the column.
    QTest::newRow("field tester window") << "fieldTesterWindow.qss"
                                         << SheetOf([](const Theme& t) { return t.windowSheet(); }) << "fieldTester";
    QTest::newRow("field tester page") << "fieldTesterPage.qss"
                                       << SheetOf([](const Theme& t) { return t.pageSheet(); }) << "fieldTester";
    QTest::newRow("field tester page, grey fields")
        << "fieldTesterPageGreyFields.qss"
        << SheetOf([](const Theme& t) { return t.pageSheet(QStringLiteral("greyFields")); }) << "fieldTester";
    QTest::newRow("popup") << "popupTitleCloseHint.qss" << SheetOf([](const Theme& t) { return t.popupSheet(); }) << "fieldTester";
    QTest::newRow("popup, check box hover")
        << "popupCheckBoxHover.qss"
        << SheetOf([](const Theme& t) { return t.popupSheet({QStringLiteral("checkBoxHover")}); }) << "fieldTester";
    QTest::newRow("popup, no key outline")
        << "popupNoButtonOutline.qss"
        << SheetOf([](const Theme& t) { return t.popupSheet({QStringLiteral("noButtonOutline")}); }) << "fieldTester";
    // The console marked its widgets by their own sheet; its reference selects the role instead,
    // and carries the title's own sheet of before as a rule.
    QTest::newRow("console window") << "consoleWindow.qss"
                                    << SheetOf([](const Theme& t) { return t.windowSheet(); }) << "console";
    // The same reference as the field tester's popup, so both looks have to paint popups alike.
    QTest::newRow("console popup") << "popupTitleCloseHint.qss"
                                   << SheetOf([](const Theme& t) { return t.popupSheet(); }) << "console";
}

// The sheets as the forms wrote them before the theme, against the theme's.
void tst_Theme::picturesAsBefore()
{
    QFETCH(QString, goldenFile);
    QFETCH(SheetOf, sheet);
    QFETCH(QString, look);
    const QString before = golden(goldenFile);
    // Without this check a missing reference would count as an empty sheet, and the failure would
    // look like a difference in style.
    QVERIFY(!before.isEmpty());
    const QImage expected = picture(before);
    // Pictures are compared and not the texts, so rules may be ordered or written differently as
    // long as the result is the same. Both are rendered in the same process, with the same fonts
    // and platform style.
    const QImage actual = picture(sheet(::look(look)));
    // Comparing the sizes first gives a readable message before the bare yes or no of the pixel
    // comparison.
    QCOMPARE(actual.size(), expected.size());
    QVERIFY(actual == expected);
}

void tst_Theme::roleGivesLook_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QColor>("plainText");
    QTest::addColumn<QColor>("roleText");
    QTest::newRow("popup title") << "fieldTester" << "popup" << "labelPopupTitle" << QColor(Qt::black)
                                 << QColor(Qt::white);
    QTest::newRow("close hint") << "console" << "popup" << "labelCloseMsg" << QColor(Qt::black) << QColor(Qt::red);
    QTest::newRow("toast") << "console" << "window" << "toast" << QColor(Qt::black) << QColor(Qt::white);
}

// A label takes the role's colours once polished, and only with the role.
void tst_Theme::roleGivesLook()
{
    QFETCH(QString, look);
    QFETCH(QString, sheet);
    QFETCH(QString, role);
    QFETCH(QColor, plainText);
    QFETCH(QColor, roleText);
    QWidget form;
    form.setStyleSheet(sheet == QLatin1String("popup") ? ::look(look).popupSheet() : ::look(look).windowSheet());
    auto* plain = new QLabel(QStringLiteral("plain"), &form);
    auto* marked = new QLabel(QStringLiteral("marked"), &form);
    // The role is set before the label is polished, since that is when the sheet's selectors are
    // matched. The form is never shown, so the polishing has to be asked for.
    ThemeRole::setRole(marked, role);
    plain->ensurePolished();
    marked->ensurePolished();
    QCOMPARE(plain->palette().color(QPalette::WindowText), plainText);
    QCOMPARE(marked->palette().color(QPalette::WindowText), roleText);
    QCOMPARE(ThemeRole::role(marked), role);
}

// A look that changes at run time is a change of role: the shown widget
// re-polishes and takes the new look, and back.
void tst_Theme::roleChangeRepolishes()
{
    QWidget form;
    Theme::fieldTester().applyPopup(&form);
    auto* label = new QLabel(QStringLiteral("result"), &form);
    form.show();
    // Once shown, the label has been polished without a role. From here the test makes no
    // ensurePolished() call, so the new colours and fonts must come from setRole() itself.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    ThemeRole::setRole(label, QStringLiteral("labelCloseMsg"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(label->font().pointSize(), 14);
    QVERIFY(!label->font().bold());
    // An empty role takes the mark away: the label goes from red, 14 points and not bold back to
    // black, 15 points and bold.
    ThemeRole::setRole(label, QString());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(label->font().pointSize(), 15);
    QVERIFY(label->font().bold());
}

void tst_Theme::fontsForCodeMatchTheSheets_data()
{
    QTest::addColumn<QString>("look");
    QTest::newRow("field tester") << "fieldTester";
    QTest::newRow("console") << "console";
}

// What code draws with font("body") is what a label under the sheet shows.
void tst_Theme::fontsForCodeMatchTheSheets()
{
    QFETCH(QString, look);
    QWidget form;
    form.setStyleSheet(::look(look).popupSheet());
    auto* label = new QLabel(QStringLiteral("text"), &form);
    // Until it is polished the label still has the application's font and not the sheet's.
    label->ensurePolished();
    const QFont drawn = ::look(look).font(QStringLiteral("body"));
    QCOMPARE(drawn.family(), label->font().family());
    QCOMPARE(drawn.pointSize(), label->font().pointSize());
    QCOMPARE(drawn.bold(), label->font().bold());
}

void tst_Theme::unknownValuesAreErrors()
{
    ThemeValues values;
    values.setColour(QStringLiteral("accent"), QStringLiteral("red"));
    QString sheet = QStringLiteral("untouched");
    const ErrorCodeString error = values.expand(QStringLiteral("QLabel { color: $accent; background: $nope; border-color: $nope2; }"), &sheet);
    QVERIFY(error.errorCode != 0);
    QVERIFY(error.errorString.contains(QLatin1String("nope")));
    // The second unknown name has to be in the message too, so the expansion can't stop at the
    // first one it meets.
    QVERIFY(error.errorString.contains(QLatin1String("nope2")));
    // On an error the output string keeps its old content, although $accent in the same text could
    // have been replaced.
    QCOMPARE(sheet, QStringLiteral("untouched"));
    QVERIFY(values.expand(QStringLiteral("QLabel { color: $accent; }"), &sheet).errorCode == 0);
    QCOMPARE(sheet, QStringLiteral("QLabel { color: red; }"));
}

void tst_Theme::missingPartsAreErrors()
{
    QString sheet;
    // buildSheet() is strict and reports an unknown part or variant, while pageSheet() and
    // popupSheet() below accept unknown names and give the common sheet.
    QVERIFY(Theme::console().buildSheet({QStringLiteral("page:nope")}, QString(), &sheet).errorCode != 0);
    QVERIFY(Theme::console().buildSheet({QStringLiteral("page")}, QStringLiteral("nope"), &sheet).errorCode != 0);
    // A page or popup without rules of its own gets the common sheet.
    QCOMPARE(Theme::fieldTester().pageSheet(QStringLiteral("nope")), Theme::fieldTester().pageSheet());
    LogCounter warnings(QStringLiteral("No popup addition"));
    QCOMPARE(Theme::fieldTester().popupSheet({QStringLiteral("nope")}), Theme::fieldTester().popupSheet());
    // The fallback for a popup addition is not silent: one unknown name logs one warning.
    QCOMPARE(warnings.seen(), 1);
}

void tst_Theme::coloursReadBack_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("name") << "GhostWhite" << QColor(248, 248, 255);
    // Each digit of the short form is doubled, so #c00 is cc, 00, 00.
    QTest::newRow("short hex") << "#c00" << QColor(0xcc, 0, 0);
    // The alpha is taken on the scale of 0 to 255, so 70 stays 70 and is not a percentage.
    QTest::newRow("rgba") << "rgba(255, 0, 0, 70)" << QColor(255, 0, 0, 70);
    QTest::newRow("rgb") << "rgb(1, 2, 3)" << QColor(1, 2, 3);
    // A gradient has no single colour and reads back as an invalid QColor, yet css() must still
    // return its full text.
    QTest::newRow("gradient") << "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040)" << QColor();
}

void tst_Theme::coloursReadBack()
{
    QFETCH(QString, css);
    QFETCH(QColor, colour);
    ThemeValues values;
    values.setColour(QStringLiteral("c"), css);
    QCOMPARE(values.colour(QStringLiteral("c")), colour);
    QCOMPARE(values.css(QStringLiteral("c")), css);
}

ORVANE_TEST_MAIN(tst_Theme)
#include "tst_Theme.moc"
