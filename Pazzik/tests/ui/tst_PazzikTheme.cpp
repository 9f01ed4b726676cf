#include "helpers/LogCounter.h"
#include "helpers/TestRegistry.h"

#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <memory>

using Styling = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(Styling)

namespace {
// A form with a widget of each kind the program's parts select on, so that
// Qt parses every rule of a sheet set on it.
std::unique_ptr<QWidget> sampleForm()
{
    auto form = std::make_unique<QWidget>();
    auto* group = new QGroupBox(form.get());
    new QLabel(QStringLiteral("label"), group);
    new QLineEdit(QStringLiteral("field"), group);
    new QComboBox(group);
    new QPushButton(QStringLiteral("key"), group);
    new QPlainTextEdit(group);
    auto* tabs = new QTabWidget(form.get());
    tabs->addTab(new QWidget, QStringLiteral("TAB"));
    form->resize(400, 300);
    return form;
}
}

// Every part of the program's look builds from values the look names and
// parses where it is set: a page's, a popup's and a widget's own, the last
// with its argument filled in or, as a menu item without a picture, empty.
class tst_PazzikTheme : public QObject
{
    Q_OBJECT

private slots:
    void partsBuildAndParse_data();
    void partsBuildAndParse();
    void textLooksWrapTheText_data();
    void textLooksWrapTheText();
};

void tst_PazzikTheme::partsBuildAndParse_data()
{
    QTest::addColumn<Styling>("styling");
    for (const QString& part : PazzikTheme::look().partNames()) {
        const QString name = part.section(QLatin1Char(':'), 1);
        if (part.startsWith(QLatin1String("page:")))
            QTest::newRow(qPrintable(part)) << Styling([name](QWidget* w) { PazzikTheme::applyPageLook(w, name); });
        else if (part.startsWith(QLatin1String("popup:")))
            QTest::newRow(qPrintable(part)) << Styling([name](QWidget* w) { PazzikTheme::applyPopupLook(w, name); });
        else if (part.startsWith(QLatin1String("widget:")))
            QTest::newRow(qPrintable(part))
                << Styling([name](QWidget* w) { PazzikTheme::applyWidgetLook(w, name, QStringLiteral("12")); });
    }
    QTest::newRow("menu item without a picture")
        << Styling([](QWidget* w) { PazzikTheme::applyWidgetLook(w, QStringLiteral("menuTile")); });
    QTest::newRow("the window") << Styling([](QWidget* w) { PazzikTheme::look().applyWindow(w); });
}

void tst_PazzikTheme::partsBuildAndParse()
{
    QFETCH(Styling, styling);
    LogCounter unknown(QStringLiteral("Unknown theme values"));
    LogCounter badParse(QStringLiteral("Could not parse stylesheet"));
    std::unique_ptr<QWidget> form = sampleForm();
    styling(form.get());
    form->grab();
    QCOMPARE(unknown.seen(), 0);
    QVERIFY(!form->styleSheet().contains(QLatin1Char('$')));
    QVERIFY(!form->styleSheet().contains(QLatin1String("%1")));
    QCOMPARE(badParse.seen(), 0);
}

void tst_PazzikTheme::textLooksWrapTheText_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& part : PazzikTheme::look().partNames())
        if (part.startsWith(QLatin1String("text:")))
            QTest::newRow(qPrintable(part)) << part.section(QLatin1Char(':'), 1);
}

// The span keeps the text as given, markup and all: the caller escapes
// what came from outside.
void tst_PazzikTheme::textLooksWrapTheText()
{
    QFETCH(QString, name);
    LogCounter missing(QStringLiteral("No sheet part"));
    const QString html = PazzikTheme::styledText(QStringLiteral("[UP] &amp; 100%"), name);
    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(document.toPlainText(), QStringLiteral("[UP] & 100%"));
    QVERIFY2(html.startsWith(QLatin1String("<span style=\"")), qPrintable(html));
    QCOMPARE(missing.seen(), 0);
}

ORVANE_TEST_MAIN(tst_PazzikTheme)
#include "tst_PazzikTheme.moc"
