/*
 * Checks that the sequence selector and the unit test setup page fit the window without cutting
 * off text. A temporary root gets a seeded database with one four-test sequence saved into it, and
 * then each data row starts a window for one model, opens one page and grabs its picture. The
 * picture is saved first; after that the widgets' own sizes are measured against their texts, and
 * one pixel of the picture is compared with the title colour. The saved sequence is what gives the
 * selector its four rows, so initTestCase and pagesWhole have to be changed together.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/sequences/Ui_u_SequenceSelector.h"
#include "ui/sequences/u_SequenceSelector.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QtTest>

// The sequence selector and the unit test setup at both screen sizes, every
// caption, field and test row shown whole; the pictures go to
// build/artefacts/pazzik/.
class tst_PazzikTestSetupScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesWhole_data();
    void pagesWhole();

private:
    QTemporaryDir root;
};

void tst_PazzikTestSetupScreens::initTestCase()
{
    // The root is set before any path is resolved, so that the folder and the database land in the
    // temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")));
    Sequence sequence = DbWriteFixtures::sequence(
        900, QStringLiteral("DEFAULT SEQ FL, LL, PF ACCURACY - 3P"),
        {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF"), QStringLiteral("RFL")});
    sequence.deviceType = Sequence::PAZZIK_THREE_PHASE;
    sequence.service = QStringLiteral("4-Wire, Delta");
    sequence.setups[1].mtTargetPulses = 10;
    sequence.setups[3].testType = TestSetup::MeterDemand;
    // The default tag is taken after the test type has changed, since pagesWhole expects the
    // fourth row to read RFL DMND.
    sequence.setups[3].mtTag = sequence.setups[3].getDefaultTag();
    sequence.testReason = QStringLiteral("Periodic test");
    // An empty error string means the sequence was saved; a failure shows up here and not later as
    // missing selector rows.
    QCOMPARE(u_Page::myDB().saveSequence(sequence).errorString, QString());
}

void tst_PazzikTestSetupScreens::pagesWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    // The unit test's type, whose parameters are shown.
    QTest::addColumn<QString>("type");
    // Each model gets one selector row, with an empty type, and four unit test rows: ten rows in
    // all.
    for (const char* model : {"Ludran4", "Ludran1"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 selector").arg(model))) << model << "u_SequenceSelector" << "";
        for (const char* type : {"rdoAccuracy", "rdoTimedRun", "rdoDemand", "rdoEnergy"})
            QTest::newRow(qPrintable(QStringLiteral("%1 unit test %2").arg(model, type)))
                << model << "u_UnitTestSetup" << type;
    }
}

void tst_PazzikTestSetupScreens::pagesWhole()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    QFETCH(QString, type);
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    config.accuracyCapable = true;
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    // The model name decides the window size checked below: 1024x600 for Ludran1, 800x480 for
    // Ludran4.
    fixed.mainBoardFpgaName = model;
    u_MainWindow* window = ScriptedPazzikCore::startWindow(config, fixed);
    PazzikStatus status;
    status.meterForm = 9;
    status.activeService = QStringLiteral("4-Wire, Delta");
    window->systemStatusUpdated(status);
    window->gotoPage(page, true);
    QApplication::processEvents();
    QWidget* shown = window->getPageWidget(page);
    QCOMPARE(window->getCurrentPage(), page);
    QCOMPARE(window->size(), model == QLatin1String("Ludran1") ? QSize(1024, 600) : QSize(800, 480));
    QCOMPARE(window->getPageTitle(),
             page == QLatin1String("u_UnitTestSetup") ? QStringLiteral("UNIT TEST SETUP")
                                                       : QStringLiteral("SEQUENCE SELECTOR"));
    // The type is the object name of a radio button; clicking it brings up that type's parameters
    // before anything is measured.
    if (!type.isEmpty()) {
        shown->findChild<QRadioButton*>(type)->click();
        QApplication::processEvents();
    }
    // The cast gives null on the unit test page, so the row checks run for the selector only.
    if (auto* selector = qobject_cast<u_SequenceSelector*>(shown)) {
        QCOMPARE(selector->rows().size(), 4);
        QCOMPARE(selector->rows().at(3)->txtTag->text(), QStringLiteral("RFL DMND"));
    }
    // Grabbed and saved ahead of the text checks, so a row that fails on a cut-off caption still
    // leaves its picture behind.
    const QImage picture = window->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    // The size, page and type keep the names apart; mid(3) drops the "rdo", as in
    // screen-800x480-u_UnitTestSetup-Demand.png.
    QVERIFY(picture.save(folder + QStringLiteral("/screen-%1x%2-").arg(window->width()).arg(window->height()) + page
                         + (type.isEmpty() ? QString() : QLatin1Char('-') + type.mid(3)) + QStringLiteral(".png")));
    // Whole texts: every caption, field, choice and row box in view.
    const QRect pageArea(shown->mapTo(window, QPoint(0, 0)), shown->size());
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        // The label's own alignment and wrapping go into the measurement, so a wrapping caption
        // may use several lines as long as their height fits, with 2 pixels of tolerance.
        const QRect needed = label->fontMetrics().boundingRect(room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                                               label->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height() + 2,
                 qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
    }
    for (QLineEdit* field : shown->findChildren<QLineEdit*>()) {
        // Ten pixels are kept back for the frame and margins: a field 100 wide may hold text up to
        // 90 wide.
        if (field->isVisible() && !field->text().isEmpty())
            QVERIFY2(field->width() - 10 >= field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(field->objectName() + QStringLiteral(": ") + field->text()));
    }
    for (QComboBox* box : shown->findChildren<QComboBox*>()) {
        // An editable box shows its text in an inner line edit, which the loop above has already
        // found.
        if (!box->isVisible() || box->isEditable())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        // The style reports the part of the box left for text beside the arrow, and every choice
        // has to fit there, not just the current one.
        const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i)
            QVERIFY2(text.width() >= box->fontMetrics().horizontalAdvance(box->itemText(i)),
                     qPrintable(box->objectName() + QStringLiteral(": ") + box->itemText(i)));
    }
    for (QAbstractSpinBox* box : shown->findChildren<QAbstractSpinBox*>()) {
        if (box->isVisible())
            QVERIFY2(box->width() - 12 >= box->fontMetrics().horizontalAdvance(box->text()),
                     qPrintable(box->objectName() + QStringLiteral(": ") + box->text()));
    }
    for (QRadioButton* button : shown->findChildren<QRadioButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    // The page has to end above the bottom 45 pixels of the window: its last pixel row lies below
    // 435 at a height of 480, and below 555 at 600.
    QVERIFY(pageArea.bottom() < window->height() - 45);

    // The section title's firebrick band, as the user sees it.
    QLabel* title = shown->findChild<QLabel*>(page == QLatin1String("u_UnitTestSetup") ? QStringLiteral("lblTestInfo")
                                                                                       : QStringLiteral("lblTestSequence"));
    QVERIFY(title);
    // The point is 4 pixels in from the title's right edge and mapped to window coordinates,
    // because the picture was grabbed from the whole window.
    const QPoint band = title->mapTo(window, QPoint(title->width() - 4, title->height() / 2 - 2));
    QCOMPARE(picture.pixelColor(band), QColor(QStringLiteral("firebrick")));
    delete window;
    QApplication::processEvents();
}

ORVANE_TEST_MAIN(tst_PazzikTestSetupScreens)
#include "tst_PazzikTestSetupScreens.moc"
