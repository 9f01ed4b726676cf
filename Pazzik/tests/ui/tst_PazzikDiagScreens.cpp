/*
 * Opens the metrology, database, log and status pages for two main boards and checks that what is
 * drawn fits. initTestCase() first fills a scratch root with a database and logs; viewsWhole()
 * then starts one window for each board and view pair, brings the page into the wanted state and
 * measures it. checkWhole() compares text widths with widget widths, while inkPixels() examines a
 * grabbed picture to see that a curve was painted.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/diagnostics/Ui_u_ViewStatusDiag.h"
#include "ui/live/Ui_u_WaveformDisplay.h"
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The library's viewer, as the page table makes it for this program.
using DbViewer = DbViewerPage<u_Page, Ui_u_ViewDbDiag>;

// The metrology and diagnostics pages at 800x480 and on a Ludran1 at
// 1024x600: each shows its title, its content and every caption whole, inside
// the window; the pictures go to build/artefacts/pazzik/.
class tst_PazzikDiagScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewsWhole_data();
    void viewsWhole();

private:
    static PazzikStatus metrologyStatus()
    {
        // Six channels of 1024 samples: the first three peak at 169.7, the rest at 1.3. One cycle
        // takes 256 samples, so four fit, and each channel lags the one before by a third of a
        // cycle: channel 1 by 120 degrees, channel 3 by 360, in phase with channel 0. viewsWhole()
        // relies on these peaks for the scale labels it expects.
        PazzikStatus s;
        s.metResultsFd.chanAvg.resize(6);
        s.metResultsTd.chanAvg.resize(6);
        s.metResultsFd.chanInst.resize(6);
        for (int c = 0; c < 6; ++c) {
            const double peak = c < 3 ? 169.7 : 1.3;
            for (int j = 0; j < 1024; ++j)
                s.metResultsFd.chanInst[c].dataPoints << peak * std::sin(2 * M_PI * j / 256.0 - c * 2 * M_PI / 3);
        }
        return s;
    }
    // Every shown text of the page fits its widget.
    static void checkWhole(QWidget* page);
    // Counts the pixels with a grey level under 100. QRect's bottom() and right() are the last row
    // and column inside, hence <=; the region must lie within the image.
    static int inkPixels(const QImage& image, const QRect& region)
    {
        int n = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                n += qGray(image.pixel(x, y)) < 100;
        return n;
    }

    QTemporaryDir root;
};

void tst_PazzikDiagScreens::initTestCase()
{
    // Set before the first resolve(), so that the paths below land in the scratch folder.
    RootPath::setRoot(root.path());
    const QString logs = RootPath::resolve(QStringLiteral("/home/root/Pazzik/logs"));
    QVERIFY(QDir().mkpath(logs));
    QString sql = QStringLiteral("CREATE TABLE Meter (recordKey INTEGER PRIMARY KEY, serialNumber TEXT, meterForm"
                                 " INTEGER, meterClass TEXT, manufacturer TEXT);");
    // Fourteen meters, MTR-1001 to MTR-1014, are two more than the viewer shows at once, so the db
    // view has a next page.
    for (int i = 1; i <= 14; ++i)
        sql += QStringLiteral("INSERT INTO Meter VALUES (%1, 'MTR-%2', 9, '20', 'Orvane Metering');").arg(i).arg(
            1000 + i);
    QCOMPARE(QProcess::execute(QStringLiteral("sqlite3"),
                               {RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")), sql}),
             0);
    for (const char* name : {"Log_2026-12-18.log", "Log_2026-12-19.log"}) {
        QFile file(logs + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seconds run from 10 to 59 and start again at 10 for i = 50, so they keep two digits.
        // Both files begin with 10:00:10, so viewsWhole() finds its text whichever is listed
        // first.
        for (int i = 0; i < 60; ++i)
            file.write(QByteArray("2026-12-19T10:00:") + QByteArray::number(10 + i % 50)
                       + " INFO void PazzikCore::setOperatingMode(int) mode " + QByteArray::number(i % 5) + '\n');
    }
}

// A failed QVERIFY2 returns from this function alone: the failure is recorded, but viewsWhole()
// goes on. Labels, buttons, combo boxes and tables on a hidden stack page are passed over, since
// isVisible() needs the parents to be visible too.
void tst_PazzikDiagScreens::checkWhole(QWidget* page)
{
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->objectName() + QLatin1Char(' ') + label->text()));
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()),
                     qPrintable(button->text()));
    }
    // 40 pixels are not counted as room for text: in a box 200 wide the current entry may take
    // 160.
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (box->isVisible())
            QVERIFY2(box->width() - 40 >= box->fontMetrics().horizontalAdvance(box->currentText()),
                     qPrintable(box->currentText()));
    }
    for (QTableWidget* table : page->findChildren<QTableWidget*>()) {
        // Visibility sits in the loop condition, so a hidden table runs no pass. A shown one needs
        // a header item in every column.
        for (int c = 0; table->isVisible() && c < table->columnCount(); ++c) {
            const QTableWidgetItem* head = table->horizontalHeaderItem(c);
            QVERIFY2(table->columnWidth(c) >= QFontMetrics(head->font()).horizontalAdvance(head->text()),
                     qPrintable(head->text()));
        }
    }
    for (QTabBar* bar : page->findChildren<QTabBar*>()) {
        // A tab can be wide enough for its text and still lie past the end of the bar, so its
        // place is checked as well.
        for (int tab = 0; tab < bar->count(); ++tab) {
            QVERIFY2(bar->tabRect(tab).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(tab)),
                     qPrintable(bar->tabText(tab)));
            QVERIFY(bar->rect().contains(bar->tabRect(tab)));
        }
    }
}

void tst_PazzikDiagScreens::viewsWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("view");
    for (const char* model : {"Ludran4", "Ludran1"}) {
        for (const char* view : {"metrology-Va", "metrology-Ia", "db", "logs-list", "logs-file", "status"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(model, view))) << model << view;
    }
}

void tst_PazzikDiagScreens::viewsWhole()
{
    QFETCH(QString, model);
    QFETCH(QString, view);
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.mainBoardFpgaName = model;
    u_MainWindow* window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed);
    window->systemStatusUpdated(metrologyStatus());
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    QString page;
    QString title;
    if (view.startsWith(QLatin1String("metrology"))) {
        page = QStringLiteral("u_ViewMetrology");
        title = QStringLiteral("VIEW METROLOGY");
    } else if (view == QLatin1String("db")) {
        page = QStringLiteral("u_ViewDbDiag");
        title = QStringLiteral("DB VIEWER");
    } else if (view.startsWith(QLatin1String("logs"))) {
        page = QStringLiteral("u_ViewLogsDiag");
        title = QStringLiteral("LOGS VIEWER");
    } else {
        page = QStringLiteral("u_ViewStatusDiag");
        title = QStringLiteral("STATUS VIEWER");
    }
    window->gotoPage(page, true);
    QWidget* shown = window->getPageWidget(page);
    QCOMPARE(window->getCurrentPage(), page);
    QCOMPARE(window->getPageTitle(), title);

    // Three views need a step beyond opening the page. Four F1 presses bring the metrology page
    // from voltage to current; Meter has two rows beyond the first page, hence NEXT; F1 on the log
    // list opens a file.
    if (view == QLatin1String("metrology-Ia")) {
        for (int press = 0; press < 4; ++press)
            QTest::keyClick(window, Qt::Key_F1);
    } else if (view == QLatin1String("db")) {
        static_cast<DbViewer*>(shown)->form()->cmbDbTables->setCurrentText(QStringLiteral("Meter"));
        QCOMPARE(window->getButtonText(3), QStringLiteral("NEXT"));
    } else if (view == QLatin1String("logs-file")) {
        QTest::keyClick(window, Qt::Key_F1);
        QVERIFY(static_cast<u_ViewLogsDiag*>(shown)->form()->textEdit->toPlainText().startsWith(
            QStringLiteral("2026-12-19T10:00:10 INFO")));
    }
    // Sent again now that the page is in front; queued events such as layout and paint then run
    // before anything is measured.
    window->systemStatusUpdated(metrologyStatus());
    QApplication::processEvents();

    QVERIFY(shown->geometry().bottom() < window->height());
    QVERIFY(shown->geometry().right() < window->width());
    checkWhole(shown);
    const QImage grab = window->grab().toImage();
    if (view.startsWith(QLatin1String("metrology"))) {
        const auto* metrology = static_cast<u_ViewMetrology*>(shown);
        const Ui_u_WaveformDisplay* ui = metrology->display()->form();
        // The scale follows the channel: 169.7 is drawn against 200.0V with the current label at
        // 0A, and 1.3 against 2.000A with the voltage label at 0V.
        const bool current = view.endsWith(QLatin1String("Ia"));
        QCOMPARE(ui->lblMaxVolPos->text(), current ? QStringLiteral("0V") : QStringLiteral(" 200.0V"));
        QCOMPARE(ui->lblMaxCurPos->text(), current ? QStringLiteral(" 2.000A") : QStringLiteral("0A"));
        // The labels and the degree row inside the display, the trace on the plot.
        const QWidget* display = metrology->display();
        for (const QWidget* part : {static_cast<const QWidget*>(ui->lblMaxCurPos),
                                    static_cast<const QWidget*>(ui->lblMaxVolNeg),
                                    static_cast<const QWidget*>(ui->lblXTicks)})
            QVERIFY2(display->rect().contains(part->geometry()), qPrintable(part->objectName()));
        const QWidget* area = metrology->display()->drawingArea();
        // The grab is of the whole window, so the plot's corner is mapped into window coordinates.
        // The region counted is the upper half less two rows: for a plot 200 high, rows 0 to 97,
        // which leaves out ink along the middle line.
        const QRect plot(area->mapTo(window, QPoint(0, 0)), area->size());
        QVERIFY(inkPixels(grab, plot.adjusted(0, 0, 0, -plot.height() / 2 - 2)) > 100);
    } else if (view == QLatin1String("db")) {
        const auto* db = static_cast<DbViewer*>(shown);
        QCOMPARE(db->table()->rowCount(), 12);
        const QRect table(db->table()->mapTo(window, QPoint(0, 0)), db->table()->size());
        QVERIFY(window->rect().contains(table));
    } else if (view == QLatin1String("status")) {
        const auto* status = static_cast<u_ViewStatusDiag*>(shown);
        QVERIFY(status->views().at(0)->toPlainText().startsWith(
            QStringLiteral("{\n    \"activeService\": \"2-Wire, 1 Ph\",")));
    }
    // The window size in the name keeps the pictures of the two boards apart.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    QVERIFY(grab.save(folder + QStringLiteral("/diag-%1x%2-%3.png").arg(window->width()).arg(window->height()).arg(view)));
    delete window;
    QApplication::processEvents();
}

ORVANE_TEST_MAIN(tst_PazzikDiagScreens)
#include "tst_PazzikDiagScreens.moc"
