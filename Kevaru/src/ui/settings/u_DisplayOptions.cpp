/*
 * Edits phase colours, station filters and field words, and saves them as one preferences object.
 * updateUI loads stored preferences into the widgets, getPreferencesFromUI builds a set back from
 * them, and comparing that with the stored set decides whether CANCEL and SAVE appear. The three
 * filter lists depend on each other: a choice in the first rebuilds the second and third, and a
 * choice in the second rebuilds the third. They must therefore be loaded in that order.
 */
#include "u_DisplayOptions.h"

#include "Ui_u_DisplayOptions.h"
#include "ui/KevaruTheme.h"
#include "ui/PageKeys.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>

namespace {
using Prefs = KevaruPreferences1_0_1;

// The lists show this text for no filter, and updateStationTextFormat looks for the same text to
// drop it, so both must use this constant.
const QString noFilterText = QStringLiteral("---");

// Both values go into a single arg call, so a %1 typed by the user is not taken for a placeholder.
// The same text has to give the same result each time, because updateStationTextFormat rebuilds a
// fragment here in order to remove it.
QString markup(const QString& text)
{
    return QStringLiteral("<span style=\"color:%1; font-style:italic;\">%2</span>")
        .arg(KevaruTheme::look().colour(QStringLiteral("accent")).name(), text.toHtmlEscaped());
}

void colourCaption(QLabel* label, Prefs::Colors color)
{
    KevaruTheme::setPhaseRole(label, QStringLiteral("phaseText"), color);
}

// Searches with the qint32 type that repopulateStationFilterComboBox stores, and gives -1 when the
// filter is not offered.
int itemOf(const QComboBox* box, Prefs::StationFilter filter)
{
    return box->findData(qint32(filter));
}

void removeFilter(QComboBox* box, Prefs::StationFilter filter)
{
    const int item = itemOf(box, filter);
    if (item >= 0)
        box->removeItem(item);
}

// A list with no selection counts as no filter.
Prefs::StationFilter filterOf(const QComboBox* box)
{
    const QVariant data = box->currentData();
    return data.isValid() ? Prefs::StationFilter(data.toInt()) : Prefs::FilterNone;
}

// Outer spaces are dropped and a blank field gives the fallback, so a field holding only spaces
// counts as empty.
QString word(const QLineEdit* field, const QString& fallback)
{
    const QString text = field->text().trimmed();
    return text.isEmpty() ? fallback : text;
}
}

u_DisplayOptions::u_DisplayOptions(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_DisplayOptions"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("DISPLAY OPTIONS");
    // The signal is connected after filling, because the first item added moves the index from -1
    // to 0 and would run phaseColorSelected. Rows carry no data: the row number itself is used as
    // the Colors value, so getAvailableColors must list the colours in the order of their values.
    for (QComboBox* box : {ui->cmbColorPhaseA, ui->cmbColorPhaseB, ui->cmbColorPhaseC}) {
        box->clear();
        for (Prefs::Colors color : Prefs::getAvailableColors())
            box->addItem(createIcon(color), Prefs::getColorName(color).toUpper());
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &u_DisplayOptions::phaseColorSelected);
    }
    for (QComboBox* box : {ui->cmbSFilter1, ui->cmbSFilter2, ui->cmbSFilter3})
        repopulateStationFilterComboBox(box);
    // activated comes only from a choice by the user, not from setCurrentIndex. That lets
    // stationFilterUpdated rebuild the lists without being called again, and it is why updateUI
    // has to call it by hand.
    connect(ui->cmbSFilter1, QOverload<int>::of(&QComboBox::activated), this, &u_DisplayOptions::on_cmbSFilter1_activated);
    connect(ui->cmbSFilter2, QOverload<int>::of(&QComboBox::activated), this, &u_DisplayOptions::on_cmbSFilter2_activated);
    connect(ui->cmbSFilter3, QOverload<int>::of(&QComboBox::activated), this, &u_DisplayOptions::on_cmbSFilter3_activated);
    initTabGrpOrder({ui->cmbColorPhaseA, ui->cmbSFilter1});
    for (QLineEdit* field : {ui->txtStationID, ui->txtSiteName, ui->txtLocationCode, ui->txtMeterSerial,
                             ui->txtUtilitySerial, ui->txtCommSerial})
        connect(field, &QLineEdit::editingFinished, this, &u_DisplayOptions::textboxEditingFinished);
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SettingsMenu"), false); }},
             {Qt::Key_F1, [this] { showTab(currentTabPageIndex - 1); }, F1},
             {Qt::Key_F3,
              [this] {
                  // Loading the form can change the colour lists, whose signal may show the keys
                  // while the form is half filled. The keys are therefore cleared after the load,
                  // not before.
                  updateUI(getPrevUserPrefs());
                  setButton(F3, QString(), false);
                  setButton(F4, QString(), false);
              },
              F3},
             {Qt::Key_F4, [this] { save(); }, F4},
             {Qt::Key_F5, [this] { showTab(currentTabPageIndex + 1); }, F5}});
}

QIcon u_DisplayOptions::createIcon(Prefs::Colors color)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Prefs::getQColor(color));
    QPainter painter(&image);
    // The pen is 4 wide and centred on an outline that runs along the image edge, so part of the
    // frame falls outside and is clipped. No brush is set, so the fill colour stays visible
    // inside.
    painter.setPen(QPen(KevaruTheme::look().colour(QStringLiteral("swatchFrame")), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QPoint corners[] = {{1, 1}, {20, 1}, {20, 20}, {1, 20}};
    painter.drawPolygon(corners, 4);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// Refills a list with the full choice; stationFilterUpdated then takes out what is already used.
// The second and third lists get no filter at row 0, station ID at 1, meter serial at 2 and site
// name at 3. The first list has no empty choice, so its rows start with station ID at 0. The words
// come from the stored preferences, so an unsaved word does not appear here.
void u_DisplayOptions::repopulateStationFilterComboBox(QComboBox* box)
{
    const Prefs& stored = getPrevUserPrefs();
    box->clear();
    if (box != ui->cmbSFilter1)
        box->addItem(noFilterText, qint32(Prefs::FilterNone));
    box->addItem(stored.nomSite.toUpper() + QStringLiteral(" ID"), qint32(Prefs::FilterByStationID));
    box->addItem(stored.nomMeterSN.toUpper(), qint32(Prefs::FilterByMeterSerial));
    box->addItem(stored.nomLocID.toUpper(), qint32(Prefs::FilterBySiteName));
}

// Keeps a field from being offered in two lists at once, then refreshes the sample text and the
// soft keys. A choice in the third list affects no other, so only those last two steps run for it.
void u_DisplayOptions::stationFilterUpdated(QComboBox* box)
{
    const Prefs::StationFilter chosen = filterOf(box);
    if (box == ui->cmbSFilter1) {
        // Both later lists are refilled first, because earlier choices may have removed items that
        // must now be offered again.
        repopulateStationFilterComboBox(ui->cmbSFilter2);
        repopulateStationFilterComboBox(ui->cmbSFilter3);
        if (chosen == Prefs::FilterBySiteName) {
            // A site name alone does not tell stations apart: a second field is required.
            ui->cmbSFilter2->setCurrentIndex(1);
            ui->cmbSFilter2->setEnabled(true);
            // Station ID at row 1 is selected before the empty row 0 goes, so it stays selected
            // and moves to row 0. Once site name is removed below, the second list holds station
            // ID and meter serial, and the third holds the empty choice and meter serial.
            ui->cmbSFilter2->removeItem(0);
            ui->cmbSFilter3->setEnabled(true);
        } else {
            ui->cmbSFilter2->setCurrentIndex(0);
            ui->cmbSFilter2->setEnabled(true);
            ui->cmbSFilter3->setEnabled(false);
        }
        // The empty choice at row 0 is selected before the removals, which take rows after it and
        // so leave the selection alone.
        ui->cmbSFilter3->setCurrentIndex(0);
        // With meter serial chosen first, both later lists keep the empty choice, station ID and
        // site name.
        removeFilter(ui->cmbSFilter2, chosen);
        removeFilter(ui->cmbSFilter3, chosen);
        // The second field, now fixed, is not offered again as the third.
        if (chosen == Prefs::FilterBySiteName)
            removeFilter(ui->cmbSFilter3, filterOf(ui->cmbSFilter2));
    } else if (box == ui->cmbSFilter2) {
        // Refilling brings back the item that the previous second choice had excluded. With site
        // name first and the second changed from meter serial to station ID, the third list ends
        // up with the empty choice and meter serial.
        repopulateStationFilterComboBox(ui->cmbSFilter3);
        ui->cmbSFilter3->setCurrentIndex(0);
        // The third list stays on the empty choice while the second is empty, so there is no gap
        // between the filters.
        if (chosen == Prefs::FilterNone) {
            ui->cmbSFilter3->setEnabled(false);
        } else {
            ui->cmbSFilter3->setEnabled(true);
            removeFilter(ui->cmbSFilter3, filterOf(ui->cmbSFilter1));
            removeFilter(ui->cmbSFilter3, chosen);
        }
    }
    updateStationTextFormat();
    enableSaveOptionIfNeeded();
}

void u_DisplayOptions::on_cmbSFilter1_activated(int)
{
    stationFilterUpdated(ui->cmbSFilter1);
}

void u_DisplayOptions::on_cmbSFilter2_activated(int)
{
    stationFilterUpdated(ui->cmbSFilter2);
}

void u_DisplayOptions::on_cmbSFilter3_activated(int)
{
    stationFilterUpdated(ui->cmbSFilter3);
}

// The words are the user's own: shown as text, never as markup.
void u_DisplayOptions::updateStationTextFormat()
{
    QString text = markup(ui->cmbSFilter1->currentText()) + QStringLiteral(" - ") + markup(ui->cmbSFilter2->currentText())
                   + QStringLiteral(" - ") + markup(ui->cmbSFilter3->currentText());
    // Each empty choice is removed together with the separator before it. With only the first list
    // set, just its word remains.
    text.remove(QStringLiteral(" - ") + markup(noFilterText));
    ui->lblFormat->setText(text);
}

KevaruPreferences1_0_1 u_DisplayOptions::getPreferencesFromUI() const
{
    // The copy of the stored preferences keeps the settings this page does not show.
    Prefs prefs = getPrevUserPrefs();
    prefs.colorPHA = Prefs::Colors(ui->cmbColorPhaseA->currentIndex());
    prefs.colorPHB = Prefs::Colors(ui->cmbColorPhaseB->currentIndex());
    prefs.colorPHC = Prefs::Colors(ui->cmbColorPhaseC->currentIndex());
    prefs.stationFilters[0] = filterOf(ui->cmbSFilter1);
    prefs.stationFilters[1] = filterOf(ui->cmbSFilter2);
    prefs.stationFilters[2] = filterOf(ui->cmbSFilter3);
    // A cleared field falls back to the default word, not to the word stored before the edit.
    const KevaruPreferences_1_0_0 defaults;
    prefs.nomSite = word(ui->txtStationID, defaults.nomSite);
    prefs.nomLocID = word(ui->txtSiteName, defaults.nomLocID);
    prefs.nomLocCode = word(ui->txtLocationCode, defaults.nomLocCode);
    prefs.nomMeterSN = word(ui->txtMeterSerial, defaults.nomMeterSN);
    prefs.nomUtilitySerial = word(ui->txtUtilitySerial, defaults.nomUtilitySerial);
    prefs.nomCommSerial = word(ui->txtCommSerial, defaults.nomCommSerial);
    return prefs;
}

void u_DisplayOptions::enableSaveOptionIfNeeded()
{
    // A preferences update can reload the form while another page is in front, and the soft keys
    // shown then are not this page's to change.
    if (!isVisible())
        return;
    const bool edited = !(getPreferencesFromUI() == getPrevUserPrefs());
    setButton(F3, edited ? QStringLiteral("CANCEL") : QString(), edited);
    setButton(F4, edited ? QStringLiteral("SAVE") : QString(), edited);
}

void u_DisplayOptions::textboxEditingFinished()
{
    if (isVisible())
        enableSaveOptionIfNeeded();
}

void u_DisplayOptions::phaseColorSelected(int index)
{
    // The index is -1 when a list is cleared or has no selection, and there is no colour to show
    // for it.
    if (index < 0)
        return;
    QLabel* label = nullptr;
    // sender() tells which list changed, so this works only as a slot. In a direct call no label
    // matches and only the keys are refreshed.
    if (sender() == ui->cmbColorPhaseA)
        label = ui->lblColorPhaseA;
    else if (sender() == ui->cmbColorPhaseB)
        label = ui->lblColorPhaseB;
    else if (sender() == ui->cmbColorPhaseC)
        label = ui->lblColorPhaseC;
    if (label)
        colourCaption(label, Prefs::Colors(index));
    enableSaveOptionIfNeeded();
}

void u_DisplayOptions::updateUI(const KevaruPreferences1_0_1& prefs)
{
    // The captions are coloured here because setCurrentIndex sends no signal when the row is
    // already the right one.
    colourCaption(ui->lblColorPhaseA, prefs.colorPHA);
    colourCaption(ui->lblColorPhaseB, prefs.colorPHB);
    colourCaption(ui->lblColorPhaseC, prefs.colorPHC);
    ui->cmbColorPhaseA->setCurrentIndex(prefs.colorPHA);
    ui->cmbColorPhaseB->setCurrentIndex(prefs.colorPHB);
    ui->cmbColorPhaseC->setCurrentIndex(prefs.colorPHC);
    for (QComboBox* box : {ui->cmbSFilter1, ui->cmbSFilter2, ui->cmbSFilter3})
        repopulateStationFilterComboBox(box);
    // Each selection is followed by stationFilterUpdated, which resets the lists after it. Setting
    // the second or third list before the first would lose their values.
    ui->cmbSFilter1->setCurrentIndex(itemOf(ui->cmbSFilter1, prefs.stationFilters[0]));
    stationFilterUpdated(ui->cmbSFilter1);
    ui->cmbSFilter2->setCurrentIndex(itemOf(ui->cmbSFilter2, prefs.stationFilters[1]));
    stationFilterUpdated(ui->cmbSFilter2);
    ui->cmbSFilter3->setCurrentIndex(itemOf(ui->cmbSFilter3, prefs.stationFilters[2]));
    // The third selection is not passed through stationFilterUpdated, so the sample text is
    // refreshed here.
    updateStationTextFormat();
    ui->txtStationID->setText(prefs.nomSite);
    ui->txtSiteName->setText(prefs.nomLocID);
    ui->txtLocationCode->setText(prefs.nomLocCode);
    ui->txtMeterSerial->setText(prefs.nomMeterSN);
    ui->txtUtilitySerial->setText(prefs.nomUtilitySerial);
    ui->txtCommSerial->setText(prefs.nomCommSerial);
}

void u_DisplayOptions::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    // Reloads the whole form, so edits not yet saved are replaced by the updated preferences.
    updateUI(prefs);
}

void u_DisplayOptions::showTab(int index)
{
    currentTabPageIndex = index;
    PageKeys::showTab(this, ui->tabWidget, index);
}

void u_DisplayOptions::processShowEvent()
{
    for (qint32 key : {F2, F3, F4})
        setButton(key, QString(), false);
    showTab(0);
    ui->cmbColorPhaseA->setFocus(Qt::OtherFocusReason);
}

void u_DisplayOptions::save()
{
    // The answer can come after the page is deleted, so the handler holds a pointer that turns
    // null with it.
    QPointer<u_DisplayOptions> self(this);
    setUserPreferences(getPreferencesFromUI(), [self](ErrorCodeString error) {
        if (!self)
            return;
        // On failure the edits and both keys are left alone, so the user can try again or cancel.
        if (error.errorCode != 0) {
            self->showErrorMsg(error.errorString, 0);
            return;
        }
        self->showSuccessMsg(QStringLiteral("Successfully saved!"), DEFAULT_POPUP_TIMEOUT);
        // The pointer is tested again after the message call, and the keys are cleared only while
        // this page is the visible one.
        if (self && self->isVisible()) {
            self->setButton(F3, QString(), false);
            self->setButton(F4, QString(), false);
        }
    });
}
