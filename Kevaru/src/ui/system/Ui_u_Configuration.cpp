/*
 * Builds the widgets of a four-tab page and stores pointers to them in the form's public members,
 * so that the page code can fill in the texts later. Every tab follows the same path: a page
 * without a parent, a grid installed on it, rows of caption and field, then addTab, which hands
 * the page to the tab widget. The row helper does most of the placing, and the board table is
 * filled by a loop over a local array. No values are written here and no signals are connected.
 */
#include "Ui_u_Configuration.h"

#include "ui/KevaruFormParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page gets no parent here. It belongs to nobody until addTab takes it over, so a page made
// with this must reach addTab at the end of its block.
QWidget* tabPage(const char* name)
{
    auto* page = new QWidget();
    page->setObjectName(QLatin1String(name));
    return page;
}

// Passing the page to the constructor installs the grid as its layout, so widgets added to the
// grid are placed and resized with the tab.
QGridLayout* tabGrid(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(20, 12, 20, 12);
    grid->setVerticalSpacing(6);
    return grid;
}

// A caption and its field on one row of the grid, from the given column on.
QLineEdit* row(QWidget* page, QGridLayout* grid, int at, int column, const QString& caption, const char* name,
               Qt::Alignment alignment)
{
    // The field takes the grid cell to the right of the caption, so a call uses up two columns:
    // row(page, grid, 2, 2, ...) puts the caption in column 2 and the field in column 3. The next
    // free column is therefore column + 2.
    QLineEdit* field = KevaruFormParts::shownField(page, name, alignment);
    field->setMinimumHeight(34);
    grid->addWidget(KevaruFormParts::caption(page, "", caption), at, column);
    grid->addWidget(field, at, column + 1);
    return field;
}
}

void Ui_u_Configuration::setupUi(QWidget* page)
{
    // This has to come first, because each block below ends by adding its page to tabWidget.
    tabWidget = KevaruFormParts::tabbedPage(page, QStringLiteral("u_Configuration"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    tabSwVer = tabPage("tabSwVer");
    QGridLayout* versions = tabGrid(tabSwVer);
    txtFirmwareVersion = row(tabSwVer, versions, 0, 0, QStringLiteral("SOFTWARE VERSION:"), "txtFirmwareVersion", left);
    txtLinuxVersion = row(tabSwVer, versions, 1, 0, QStringLiteral("LINUX KERNEL VERSION:"), "txtLinuxVersion", left);
    txtMbFpgaSwVersion = row(tabSwVer, versions, 2, 0, QStringLiteral("MAIN BOARD FPGA VERSION:"), "txtMbFpgaSwVersion", left);
    txtCtFpgaSwVersion = row(tabSwVer, versions, 3, 0, QStringLiteral("CT BOARD FPGA VERSION:"), "txtCtFpgaSwVersion", left);
    txtDbSchemaVersion = row(tabSwVer, versions, 4, 0, QStringLiteral("DB SCHEMA VERSION:"), "txtDbSchemaVersion", left);
    txtHwRevision = row(tabSwVer, versions, 5, 0, QStringLiteral("HW VERSION:"), "txtHwRevision", left);
    txtSomSerialNum = row(tabSwVer, versions, 6, 0, QStringLiteral("SOM SERIAL NUMBER:"), "txtSomSerialNum", left);
    txtDeviceSerial = row(tabSwVer, versions, 7, 0, QStringLiteral("DEVICE SERIAL:"), "txtDeviceSerial", left);
    // Spare width is split 2 to 3 between captions and fields. Unlike the other tabs, this one has
    // no stretched empty row, so its eight rows share the full height.
    versions->setColumnStretch(0, 2);
    versions->setColumnStretch(1, 3);
    tabWidget->addTab(tabSwVer, QStringLiteral("VERSIONS"));

    tabSerNum = tabPage("tabSerNum");
    QGridLayout* numbers = tabGrid(tabSerNum);
    // The headings stand over columns 1 and 2 in row 0. Column 0 has none, since it carries the
    // board captions.
    numbers->addWidget(KevaruFormParts::caption(tabSerNum, "", QStringLiteral("PART NUMBER"), Qt::AlignCenter), 0, 1);
    numbers->addWidget(KevaruFormParts::caption(tabSerNum, "", QStringLiteral("SERIAL NUMBER"), Qt::AlignCenter), 0, 2);
    // One entry describes a whole board row. The last two entries are addresses of this form's
    // members, so the loop can store the new fields straight into them; a further board needs an
    // entry here and two members in the header.
    const struct
    {
        const char* caption;
        const char* partName;
        const char* serialName;
        QLineEdit** part;
        QLineEdit** serial;
    } boards[] = {{"MAIN BOARD:", "txtMainBoardPN", "txtMainBoardSN", &txtMainBoardPN, &txtMainBoardSN},
                  {"CT BOARD:", "txtCTBoardPN", "txtCTBoardSN", &txtCTBoardPN, &txtCTBoardSN},
                  {"GPS BOARD:", "txtGPSBoardPN", "txtGPSBoardSN", &txtGPSBoardPN, &txtGPSBoardSN},
                  {"PB BOARD:", "txtPBBoardPN", "txtPBBoardSN", &txtPBBoardPN, &txtPBBoardSN},
                  {"I2C BOARD:", "txtI2CBoardPN", "txtI2CBoardSN", &txtI2CBoardPN, &txtI2CBoardSN}};
    // Row 0 is taken by the headings, so the boards start at row 1.
    int at = 1;
    for (const auto& board : boards) {
        *board.part = row(tabSerNum, numbers, at, 0, QLatin1String(board.caption), board.partName, Qt::AlignCenter);
        *board.serial = KevaruFormParts::shownField(tabSerNum, board.serialName);
        // The counter moves on only after the serial field is placed, which keeps both numbers of
        // a board on one row. The serial field sets no minimum height of its own; the row gets it
        // from the part number field beside it.
        numbers->addWidget(*board.serial, at++, 2);
    }
    // After five boards the counter is 6, the first empty row. Giving that row the stretch packs
    // the boards at the top, and it stays right when the array grows.
    numbers->setRowStretch(at, 1);
    numbers->setColumnStretch(0, 2);
    numbers->setColumnStretch(1, 3);
    numbers->setColumnStretch(2, 3);
    tabWidget->addTab(tabSerNum, QStringLiteral("PART|SERIAL NUMS"));

    tabLimit = tabPage("tabLimit");
    QGridLayout* limits = tabGrid(tabLimit);
    txtThermalCuttoff = row(tabLimit, limits, 0, 0, QStringLiteral("THERMAL CUTOFF:"), "txtThermalCuttoff", Qt::AlignCenter);
    lblThermalCutoffNote = KevaruFormParts::caption(
        tabLimit, "lblThermalCutoffNote",
        QStringLiteral("*Any temperature beyond this from any temp sensor\nwill not allow a test to run or stop test if it is running"),
        Qt::AlignLeft | Qt::AlignVCenter);
    // The note spans columns 2 and 3, the space that a second caption and field take in the rows
    // further down.
    limits->addWidget(lblThermalCutoffNote, 0, 2, 1, 2);
    txtThermalRestore = row(tabLimit, limits, 1, 0, QStringLiteral("THERMAL RESTORE:"), "txtThermalRestore", Qt::AlignCenter);
    lblThermalRestoreNote = KevaruFormParts::caption(tabLimit, "lblThermalRestoreNote",
                                                     QStringLiteral("*Temperature at which test can be allowed after \nthermal cutoff"),
                                                     Qt::AlignLeft | Qt::AlignVCenter);
    limits->addWidget(lblThermalRestoreNote, 1, 2, 1, 2);
    txtFeedbackPhaseCor = row(tabLimit, limits, 2, 0, QStringLiteral("FB PHASE COR:"), "txtFeedbackPhaseCor", Qt::AlignCenter);
    // Starting at column 2 puts a second pair on the same row. Rows 2 to 4 hold two related values
    // side by side in this way.
    txtFeedbackAmpCor = row(tabLimit, limits, 2, 2, QStringLiteral("FB AMP COR:"), "txtFeedbackAmpCor", Qt::AlignCenter);
    txtMinSynCurrent = row(tabLimit, limits, 3, 0, QStringLiteral("MIN CURRENT:"), "txtMinSynCurrent", Qt::AlignCenter);
    txtMaxSynCurrent = row(tabLimit, limits, 3, 2, QStringLiteral("MAX CURRENT:"), "txtMaxSynCurrent", Qt::AlignCenter);
    txtMinSynFreq = row(tabLimit, limits, 4, 0, QStringLiteral("MIN FREQ:"), "txtMinSynFreq", Qt::AlignCenter);
    txtMaxSynFreq = row(tabLimit, limits, 4, 2, QStringLiteral("MAX FREQ:"), "txtMaxSynFreq", Qt::AlignCenter);
    txtDefaultFreq = row(tabLimit, limits, 5, 0, QStringLiteral("DEFAULT FREQ:"), "txtDefaultFreq", Qt::AlignCenter);
    // Row 6 is the first one without widgets. It has to be raised when a row is added below the
    // default frequency, or that row would take the stretch.
    limits->setRowStretch(6, 1);
    // Four equal shares keep the left and right pairs aligned, whatever the length of their
    // captions.
    for (int c = 0; c < 4; ++c)
        limits->setColumnStretch(c, 1);
    tabWidget->addTab(tabLimit, QStringLiteral("LIMITATIONS"));

    tabOthers = tabPage("tabOthers");
    QGridLayout* others = tabGrid(tabOthers);
    txtMacAddress = row(tabOthers, others, 0, 0, QStringLiteral("ETHERNET MAC ADDRESS:"), "txtMacAddress", Qt::AlignCenter);
    others->setRowStretch(1, 1);
    others->setColumnStretch(0, 2);
    others->setColumnStretch(1, 3);
    tabWidget->addTab(tabOthers, QStringLiteral("OTHERS"));
    tabWidget->setCurrentIndex(0);
}
