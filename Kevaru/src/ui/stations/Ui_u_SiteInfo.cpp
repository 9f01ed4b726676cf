/*
 * Builds the station form as a stack of seven pages: site, meter, CT, VT, customer and two
 * reviews. setupUi makes the stack first, then runs one builder per page, and each builder stores
 * its widgets in the form's members for the page code to use. The CT and VT pages come from one
 * shared builder, steered by a small description of the kind and by a set of pointers to the
 * members it has to fill. Nothing here adds items to the combo boxes or loads station data.
 */
#include "Ui_u_SiteInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/TabChain.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "ui/KevaruFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// One height in pixels for the line edits, combo boxes and number boxes, so that fields side by
// side in a row match.
constexpr int fieldHeight = 38;

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    return KevaruFormParts::caption(parent, name, text);
}

// A column heading over the fields of a row of transformers.
QLabel* heading(QWidget* parent, const char* name, const QString& text)
{
    // Headings sit in columns of fixed width, some as narrow as 80 pixels, so a text of several
    // words has to wrap instead of being cut off.
    QLabel* label = KevaruFormParts::caption(parent, name, text, Qt::AlignCenter);
    ThemeRole::setRole(label, QStringLiteral("transformerHeading"));
    label->setWordWrap(true);
    return label;
}

// A caption over a review field.
QLabel* over(QWidget* parent, const char* name, const QString& text)
{
    return KevaruFormParts::caption(parent, name, text, Qt::AlignHCenter | Qt::AlignBottom);
}

// Sets only the theme role that gives the field its look. It does not check that the field is
// filled in.
void markRequired(QWidget* widget)
{
    ThemeRole::setRole(widget, QStringLiteral("required"));
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    return FormParts::sized<QLineEdit>(parent, QLatin1String(name), QSize(0, fieldHeight));
}

QComboBox* combo(QWidget* parent, const char* name)
{
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(0, fieldHeight));
}

// The minimum height is set afterwards because the shared helper is given only the range and the
// start value.
QSpinBox* intBox(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    QSpinBox* box = FormParts::countBox(parent, QLatin1String(name), minimum, maximum, value);
    box->setMinimumHeight(fieldHeight);
    return box;
}

// The lower limit is fixed at 0. A caller that needs a higher one raises it on the returned box,
// as the rating factor does with 1.0.
QDoubleSpinBox* decimalBox(QWidget* parent, const char* name, int decimals, double maximum, double value)
{
    QDoubleSpinBox* box = FormParts::decimalBox(parent, QLatin1String(name), decimals, 0, maximum, value);
    box->setMinimumHeight(fieldHeight);
    return box;
}

// A disabled field of the reviews.
template <typename Field>
Field* shown(Field* field)
{
    // Returns the same pointer with its own type, so a field can be created, disabled and assigned
    // in one expression. Without a focus policy the field stays out of the tab order even if it is
    // enabled later.
    field->setEnabled(false);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QGroupBox* titled(QWidget* parent, const QString& name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

// The columns of a transformer row: the heading, its object name and the
// fixed width on the CT page and on the VT page (where the rating factor and
// the maximum test burden are not). Headings and the three rows share the
// widths so that they line up.
struct TransformerColumn
{
    // Kept as plain characters and turned into a QString when the heading label is made.
    const char* heading;
    // Indexed by the kind's index, 0 for CT and 1 for VT. A null name marks a column that the VT
    // page lacks; it is not read, because the builder skips columns without a heading slot.
    const char* names[2];
    // Pixels, with the same index as the names. The 0 of a missing VT column is likewise never
    // applied.
    int widths[2];
};
// The order of these rows is a contract: the same index picks the heading slot in the page
// description and the cell in each transformer row. A column added or moved here must be added or
// moved in those lists too. The widths leave little to spare on a page of 1000 pixels: the six VT
// columns add up to 940, and five gaps of 4 make it 960.
const TransformerColumn transformerColumns[] = {
    {"SERIAL NO:", {"lblSerialNo_CT", "lblSerialNo_VT"}, {140, 170}},
    {"MANUFACTURER:", {"lblManuf", "lblManuf_VT"}, {168, 160}},
    {"MODEL:", {"lblModel", "lblModel_VT"}, {92, 150}},
    {"NAMEPLATE RATIO:", {"lblNameplateRatio", "lblNameplateRatio_VT"}, {150, 200}},
    {"BURDEN RATING:", {"lblBurdenRating", "lblBurdenRating_VT"}, {92, 130}},
    {"RATING FACTOR:", {"lblRatingFactor", nullptr}, {80, 0}},
    {"ACCURACY CLASS:", {"lblAccuracyClass", "lblAccuracyClass_VT"}, {102, 130}},
    {"MAX TEST BURDEN:", {"lblMaxTestBurden", nullptr}, {94, 0}},
};
}

void Ui_u_SiteInfo::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SiteInfo"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setMaximumHeight(500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("siteInfo"));

    // Has to exist before the builders run, since each of them hands it to stackPage to get its
    // page.
    stackedWidget = FormParts::named<QStackedWidget>(page, QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 1000, 500);
    setupSitePage();
    setupMeterPage();
    setupCtPage();
    setupVtPage();
    setupCustomerPage();
    setupReviewPage();
    setupReviewPage2();
    // The form opens on the first page of the stack, whatever the page code shows later.
    stackedWidget->setCurrentIndex(0);
}

// Creates the widgets first and places them afterwards from two lists of caption and field pairs,
// so the arrangement can be read and changed in one place.
void Ui_u_SiteInfo::setupSitePage()
{
    siteInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("siteInfoPage"));
    auto* column = new QVBoxLayout(siteInfoPage);
    column->setContentsMargins(6, 4, 6, 4);

    grpParameters = KevaruFormParts::section(siteInfoPage, "grpParameters");
    lblNewSite = KevaruFormParts::ribbon(grpParameters, "lblNewSite", QStringLiteral("STATION INFORMATION"));
    QGridLayout* grid = KevaruFormParts::ribbonOverGrid(grpParameters, lblNewSite);
    grid->setVerticalSpacing(5);
    QWidget* g = grpParameters;
    lblSiteID = caption(g, "lblSiteID", QStringLiteral("STATION ID:"));
    txtSiteID = lineEdit(g, "txtSiteID");
    lblSiteName = caption(g, "lblSiteName", QStringLiteral("SITE NAME:"));
    txtSiteName = lineEdit(g, "txtSiteName");
    lblAddress1 = caption(g, "lblAddress1", QStringLiteral("ADDRESS 1:"));
    txtAddr1 = lineEdit(g, "txtAddr1");
    lblAddress2 = caption(g, "lblAddress2", QStringLiteral("ADDRESS 2:"));
    txtAddr2 = lineEdit(g, "txtAddr2");
    lblCity = caption(g, "lblCity", QStringLiteral("CITY:"));
    txtCity = lineEdit(g, "txtCity");
    lblStateProvince = caption(g, "lblStateProvince", QStringLiteral("<center>STATE/<br>PROVINCE:</center>"));
    // The caption carries markup for its line break and centring. Naming the format makes the
    // label read it as such instead of guessing from the text.
    lblStateProvince->setTextFormat(Qt::RichText);
    lblStateProvince->setAlignment(Qt::AlignCenter);
    cmbState = combo(g, "cmbState");
    lblZipCode = caption(g, "lblZipCode", QStringLiteral("ZIPCODE:"));
    txtZipCode = lineEdit(g, "txtZipCode");
    txtZipCode->setPlaceholderText(QStringLiteral("35203"));
    lblCountry = caption(g, "lblCountry", QStringLiteral("COUNTRY:"));
    cmbCountry = combo(g, "cmbCountry");
    lblGPS = caption(g, "lblGPS", QStringLiteral("GPS:"));
    txtGPS = lineEdit(g, "txtGPS");
    txtGPS->setPlaceholderText(QStringLiteral("PRESS F4 TO GET LOCATION"));
    lblDescription = caption(g, "lblDescription", QStringLiteral("DESCRIPTION:"));
    txtDesc = lineEdit(g, "txtDesc");
    lblLocationCode = caption(g, "lblLocationCode", QStringLiteral("Location Code:"));
    cmbLocationCode = combo(g, "cmbLocationCode");
    lblNotes = caption(g, "lblNotes", QStringLiteral("NOTES:"));
    txtNotes = lineEdit(g, "txtNotes");
    markRequired(txtSiteID);
    markRequired(txtSiteName);

    // Entry n of this list and entry n of the next one share grid row n, the left pair in columns
    // 0 and 1 and the right pair in columns 2 and 3.
    const QList<QPair<QLabel*, QWidget*>> left = {{lblSiteID, txtSiteID},   {lblSiteName, txtSiteName},
                                                  {lblAddress1, txtAddr1},  {lblAddress2, txtAddr2},
                                                  {lblCity, txtCity},       {lblStateProvince, cmbState}};
    const QList<QPair<QLabel*, QWidget*>> right = {{lblZipCode, txtZipCode}, {lblCountry, cmbCountry},
                                                   {lblGPS, txtGPS},         {lblDescription, txtDesc},
                                                   {lblLocationCode, cmbLocationCode}, {lblNotes, txtNotes}};
    // Counts by the left list but reads both, so the two must stay equally long, now six entries
    // each. A shorter right list would be read past its end. Row 4, for example, gets the city on
    // the left and the location code on the right.
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(left[row].first, row, 0);
        grid->addWidget(left[row].second, row, 1);
        grid->addWidget(right[row].first, row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
    // Only the field columns grow; the caption columns keep the width their texts need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    column->addWidget(grpParameters);

    grpFormService = FormParts::named<QGroupBox>(siteInfoPage, QStringLiteral("grpFormService"));
    auto* row = new QHBoxLayout(grpFormService);
    row->setContentsMargins(14, 6, 14, 6);
    lblForm = caption(grpFormService, "lblForm", QStringLiteral("FORM:"));
    cmbForm = combo(grpFormService, "cmbForm");
    lblService = caption(grpFormService, "lblService", QStringLiteral("SERVICE:"));
    cmbService = combo(grpFormService, "cmbService");
    markRequired(cmbForm);
    markRequired(cmbService);
    row->addWidget(lblForm);
    // Spare width is shared one to three between form and service, which gives the service texts
    // more room.
    row->addWidget(cmbForm, 1);
    row->addSpacing(30);
    row->addWidget(lblService);
    row->addWidget(cmbService, 3);
    column->addWidget(grpFormService);
    // The stretch takes the height left over, so the sections stay together at the top.
    column->addStretch(1);

    // Each call links on from the second widget of the call before, which makes one chain: down
    // the left column, down the right one, then form and service. A new field needs the link
    // around it split in two, or the chain skips it.
    QWidget::setTabOrder(txtSiteID, txtSiteName);
    QWidget::setTabOrder(txtSiteName, txtAddr1);
    QWidget::setTabOrder(txtAddr1, txtAddr2);
    QWidget::setTabOrder(txtAddr2, txtCity);
    QWidget::setTabOrder(txtCity, cmbState);
    QWidget::setTabOrder(cmbState, txtZipCode);
    QWidget::setTabOrder(txtZipCode, cmbCountry);
    QWidget::setTabOrder(cmbCountry, txtGPS);
    QWidget::setTabOrder(txtGPS, txtDesc);
    QWidget::setTabOrder(txtDesc, cmbLocationCode);
    QWidget::setTabOrder(cmbLocationCode, txtNotes);
    QWidget::setTabOrder(txtNotes, cmbForm);
    QWidget::setTabOrder(cmbForm, cmbService);
}

// Works like the site page, with two differences: the columns are of unequal length, and one grid
// cell holds a nested row of widgets.
void Ui_u_SiteInfo::setupMeterPage()
{
    meterInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("meterInfoPage"));
    auto* column = new QVBoxLayout(meterInfoPage);
    column->setContentsMargins(6, 4, 6, 4);
    gbxMeterInfo = KevaruFormParts::section(meterInfoPage, "gbxMeterInfo");
    lblDateAndTime = KevaruFormParts::ribbon(gbxMeterInfo, "lblDateAndTime", QStringLiteral("METER INFORMATION"));
    QGridLayout* grid = KevaruFormParts::ribbonOverGrid(gbxMeterInfo, lblDateAndTime);
    grid->setVerticalSpacing(4);
    QWidget* g = gbxMeterInfo;

    lblMeterSerialNo = caption(g, "lblMeterSerialNo", QStringLiteral("SERIAL #:"));
    txtSerial = lineEdit(g, "txtSerial");
    lblUtilitySN = caption(g, "lblUtilitySN", QStringLiteral("UTILITY S/N:"));
    txtUtilSN = lineEdit(g, "txtUtilSN");
    lblCommSn = caption(g, "lblCommSn", QStringLiteral("COMM S/N:"));
    txtCommSN = lineEdit(g, "txtCommSN");
    lblMfg = caption(g, "lblMfg", QStringLiteral("MFG:"));
    txtMeterMfg = combo(g, "txtMeterMfg");
    // A manufacturer that is not in the list can be typed in. NoInsert keeps such a text from
    // being added to the list when Enter is pressed.
    txtMeterMfg->setEditable(true);
    txtMeterMfg->setInsertPolicy(QComboBox::NoInsert);
    lblModel_2 = caption(g, "lblModel_2", QStringLiteral("MODEL:"));
    txtMeterModel = lineEdit(g, "txtMeterModel");
    lblCatalogNo = caption(g, "lblCatalogNo", QStringLiteral("CATALOG #:"));
    txtCatNo = lineEdit(g, "txtCatNo");
    lblForm_2 = caption(g, "lblForm_2", QStringLiteral("FORM:"));
    spnMeterForm = intBox(g, "spnMeterForm", 0, 999999, 0);
    // The form number cannot be typed here and changes only from code. The box still takes the
    // focus and has a place in the tab chain below.
    spnMeterForm->setReadOnly(true);
    lblBase = caption(g, "lblBase", QStringLiteral("BASE:"));
    cmbBase = combo(g, "cmbBase");
    lblKh = caption(g, "lblKh", QStringLiteral("Kh:"));
    // The upper limit has two decimals although the box shows three, so the highest entry reads
    // 99.990. The same holds for the box after it.
    spnKh = decimalBox(g, "spnKh", 3, 99.99, 1.8);
    lblKt = caption(g, "lblKt", QStringLiteral("Kt:"));
    spnKt = decimalBox(g, "spnKt", 3, 99.99, 1.8);
    lblTA = caption(g, "lblTA", QStringLiteral("TA:"));
    spnTA = decimalBox(g, "spnTA", 2, 480, 2.5);
    lblClass = caption(g, "lblClass", QStringLiteral("CLASS:"));
    cmbClass = combo(g, "cmbClass");
    lblMult = caption(g, "lblMult", QStringLiteral("MULT:"));
    spnMtrMult = decimalBox(g, "spnMtrMult", 2, 9999.99, 1);
    // The default step of a decimal box is 1; with this one an arrow press goes from 1.00 to 1.01.
    spnMtrMult->setSingleStep(0.01);
    spnMtrMult->setFixedWidth(75);
    lblVoltage = caption(g, "lblVoltage", QStringLiteral("VOLTAGE:"));
    cmbVoltage = combo(g, "cmbVoltage");
    lblAccuracyClass_2 = caption(g, "lblAccuracyClass_2", QStringLiteral("ACCURACY CLASS:"));
    cmbAccClass = combo(g, "cmbAccClass");
    lblFuncCode = caption(g, "lblFuncCode", QStringLiteral("FUNC. CODE:"));
    txtFuncCode = lineEdit(g, "txtFuncCode");
    // The braces need one common element type. A line edit and two kinds of number box do not
    // share one by themselves, hence the casts.
    for (QWidget* w : {static_cast<QWidget*>(txtSerial), static_cast<QWidget*>(spnMeterForm),
                       static_cast<QWidget*>(spnKh), static_cast<QWidget*>(spnTA)})
        markRequired(w);

    // Class and multiplier share a row: the multiplier is narrow.
    auto* classAndMult = new QHBoxLayout();
    classAndMult->addWidget(cmbClass, 1);
    classAndMult->addSpacing(8);
    classAndMult->addWidget(lblMult);
    classAndMult->addWidget(spnMtrMult);
    // Six pairs here and five in the next list, so each list gets its own loop. The right column's
    // sixth row is placed by hand because its field is a layout, which the grid takes through
    // addLayout and not addWidget.
    const QList<QPair<QLabel*, QWidget*>> left = {
        {lblMeterSerialNo, txtSerial}, {lblUtilitySN, txtUtilSN}, {lblCommSn, txtCommSN},
        {lblMfg, txtMeterMfg},         {lblModel_2, txtMeterModel}, {lblCatalogNo, txtCatNo}};
    const QList<QPair<QLabel*, QWidget*>> right = {{lblForm_2, spnMeterForm}, {lblBase, cmbBase}, {lblKh, spnKh},
                                                   {lblKt, spnKt},         {lblTA, spnTA}};
    for (int row = 0; row < left.size(); ++row) {
        grid->addWidget(left[row].first, row, 0);
        grid->addWidget(left[row].second, row, 1);
    }
    for (int row = 0; row < right.size(); ++row) {
        grid->addWidget(right[row].first, row, 2);
        grid->addWidget(right[row].second, row, 3);
    }
    // Row 5 is the first free row on the right, after the five pairs in rows 0 to 4. The rows from
    // here on are numbered by hand, so a pair added to either list means renumbering them.
    grid->addWidget(lblClass, 5, 2);
    grid->addLayout(classAndMult, 5, 3);
    grid->addWidget(lblVoltage, 6, 0);
    grid->addWidget(cmbVoltage, 6, 1);
    grid->addWidget(lblAccuracyClass_2, 6, 2);
    grid->addWidget(cmbAccClass, 6, 3);
    grid->addWidget(lblFuncCode, 7, 0);
    grid->addWidget(txtFuncCode, 7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    grpCapabilities = FormParts::named<QGroupBox>(g, QStringLiteral("grpCapabilities"));
    auto* checks = new QHBoxLayout(grpCapabilities);
    checks->setContentsMargins(4, 2, 4, 2);
    chkBidir = new QCheckBox(QStringLiteral("BIDIRECTION"), grpCapabilities);
    chkBidir->setObjectName(QStringLiteral("chkBidir"));
    chkKYZ = new QCheckBox(QStringLiteral("KYZ"), grpCapabilities);
    chkKYZ->setObjectName(QStringLiteral("chkKYZ"));
    chkDemand = new QCheckBox(QStringLiteral("DEMAND "), grpCapabilities);
    chkDemand->setObjectName(QStringLiteral("chkDemand"));
    chkVectArithmatic = new QCheckBox(QStringLiteral("VECTORIAL ARITHMATIC"), grpCapabilities);
    chkVectArithmatic->setObjectName(QStringLiteral("chkVectArithmatic"));
    for (QCheckBox* box : {chkBidir, chkKYZ, chkDemand, chkVectArithmatic})
        checks->addWidget(box);
    // Row 8 spans all four columns, so the check boxes are not bound to the widths of captions and
    // fields.
    grid->addWidget(grpCapabilities, 8, 0, 1, 4);
    column->addWidget(gbxMeterInfo);
    column->addStretch(1);

    // Follows the screen down the left column, then down the right one with the multiplier after
    // the class, and ends with the lower rows and the check boxes.
    TabChain::link({txtSerial, txtUtilSN, txtCommSN, txtMeterMfg, txtMeterModel, txtCatNo, spnMeterForm, cmbBase, spnKh,
                    spnKt, spnTA, cmbClass, spnMtrMult, cmbVoltage, cmbAccClass, txtFuncCode, chkBidir, chkKYZ,
                    chkDemand, chkVectArithmatic});
}

void Ui_u_SiteInfo::setupCtPage()
{
    // Index 0 picks the first name and width of each column. The numbers give a start ratio of 100
    // to 5 with a secondary of at most 99.
    const TransformerKind ct = {QStringLiteral("CT"), 0, 100, 99, 5};
    // The page, section, ribbon and headings are passed as addresses of member pointers, and the
    // row widgets as arrays with a place for each of the three transformers. The shared builder
    // writes straight into these members, so they are valid once it returns.
    setupTransformerPage(ct, {&ctInfoPage, &grpCTParametersNew, &lblCTParameters_2,
                              {&lblSerialNo_CT, &lblManuf, &lblModel, &lblNameplateRatio, &lblBurdenRating,
                               &lblRatingFactor, &lblAccuracyClass, &lblMaxTestBurden},
                              grpCT, txtSerialNoCT, txtCtMfg, txtCtModel, spnRatioPriCT, lblColonCT, spnRatioSecCT,
                              cmbBurdenClassCT, spnRatingFactorCT, cmbAccuracyClassCT, cmbMaxTestBurdenCT});
}

void Ui_u_SiteInfo::setupVtPage()
{
    // The VT page has no rating factor and no maximum test burden.
    const TransformerKind vt = {QStringLiteral("VT"), 1, 480, 500, 120};
    // A missing column is marked twice, by a null heading slot and by a null array, and the two
    // must agree. A heading without its array would leave a null cell on which the width is set;
    // an array without its heading would create fields that never get a place in the row.
    setupTransformerPage(vt, {&vtInfoPage, &grpVTParametersNew, &lblVTParameters_2,
                              {&lblSerialNo_VT, &lblManuf_VT, &lblModel_VT, &lblNameplateRatio_VT,
                               &lblBurdenRating_VT, nullptr, &lblAccuracyClass_VT, nullptr},
                              grpVT, txtSerialNoVT, txtVtMfg, txtVtModel, spnRatioPriVT, lblColonVT, spnRatioSecVT,
                              cmbBurdenClassVT, nullptr, cmbAccuracyClassVT, nullptr});
}

// Builds a whole CT or VT page: the ribbon, a line of headings and three boxes with one
// transformer each. The heading slots decide which columns exist, and headings and cells take
// their widths from the same table, which keeps them aligned without a shared grid. Object names
// are put together from the kind's tag and the row number.
void Ui_u_SiteInfo::setupTransformerPage(const TransformerKind& kind, const TransformerPage& out)
{
    // "CT" names grpCT1, txtSerialNoCT1 and txtCt1Mfg; "VT" likewise.
    const QString tag = kind.tag;
    // Only the first letter stays upper case, so CT becomes Ct, as the maker and model names need
    // it.
    const QString mixedTag = tag.left(1) + tag.mid(1).toLower();
    const int columns = sizeof(transformerColumns) / sizeof(transformerColumns[0]);
    // A column exists on this page if its heading slot was given. Headings and cells both ask
    // this, so they leave out the same columns.
    auto has = [&](int c) { return out.headings[c] != nullptr; };

    QWidget* page = FormParts::stackPage(stackedWidget, QString());
    page->setObjectName(tag.toLower() + QStringLiteral("InfoPage"));
    *out.page = page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    // The helpers take the name as a character constant, while the names here are composed at run
    // time. The widget is therefore made with an empty name and named right after; the fields
    // below are handled the same way.
    QGroupBox* g = KevaruFormParts::section(page, "");
    g->setObjectName(QStringLiteral("grp%1ParametersNew").arg(tag));
    *out.section = g;
    QLabel* ribbon = KevaruFormParts::ribbon(g, "", tag + QStringLiteral(" INFORMATION"));
    ribbon->setObjectName(QStringLiteral("lbl%1Parameters_2").arg(tag));
    *out.ribbon = ribbon;
    auto* inner = new QVBoxLayout(g);
    inner->setContentsMargins(2, 2, 2, 8);
    inner->addWidget(ribbon);
    auto* headings = new QHBoxLayout();
    headings->setContentsMargins(12, 0, 12, 0);
    headings->setSpacing(4);
    for (int c = 0; c < columns; ++c) {
        if (!has(c))
            continue;
        // Hides the page layout of the same name for the length of this loop. The last line of the
        // method uses the layout again.
        const TransformerColumn& column = transformerColumns[c];
        QLabel* head = heading(g, column.names[kind.index], QLatin1String(column.heading));
        head->setFixedWidth(column.widths[kind.index]);
        headings->addWidget(head);
        *out.headings[c] = head;
    }
    // The rows end with the same stretch, so headings and cells are both packed to the left and
    // any width left over falls behind the last column.
    headings->addStretch(1);
    inner->addLayout(headings);

    // Lives outside the loop over the rows, so that the tab chain runs on from the last field of
    // one transformer to the serial number of the next.
    QWidget* previous = nullptr;
    for (int k = 0; k < 3; ++k) {
        // Arrays count from 0, names and titles from 1: entry 0 of the CT page is grpCT1 with the
        // title CT#1.
        const QString n = QString::number(k + 1);
        out.group[k] = titled(g, QStringLiteral("grp") + tag + n, tag + QStringLiteral("#") + n);
        QWidget* box = out.group[k];
        ThemeRole::setRole(box, QStringLiteral("transformerRow"));
        out.serial[k] = lineEdit(box, "");
        out.serial[k]->setObjectName(QStringLiteral("txtSerialNo") + tag + n);
        markRequired(out.serial[k]);
        out.maker[k] = lineEdit(box, "");
        // Both places are filled in one call. For the first CT this gives txtCt1Mfg, with the
        // number in the middle and not at the end as in most other names of the row.
        out.maker[k]->setObjectName(QStringLiteral("txt%1%2Mfg").arg(mixedTag, n));
        out.model[k] = lineEdit(box, "");
        out.model[k]->setObjectName(QStringLiteral("txt%1%2Model").arg(mixedTag, n));
        out.primary[k] = intBox(box, "", 0, 999999, kind.primary);
        out.primary[k]->setObjectName(QStringLiteral("spnRatioPri") + tag + n);
        out.colon[k] = caption(box, "", QStringLiteral(":"));
        out.colon[k]->setObjectName(QStringLiteral("lblColon") + tag + n);
        ThemeRole::setRole(out.colon[k], QStringLiteral("ratioColon"));
        out.colon[k]->setAlignment(Qt::AlignCenter);
        out.colon[k]->setFixedWidth(14);
        // Only the secondary has a limit that depends on the kind. Both sides of the ratio accept
        // 0, so code that divides by the secondary has to allow for that.
        out.secondary[k] = intBox(box, "", 0, kind.secondaryMaximum, kind.secondary);
        out.secondary[k]->setObjectName(QStringLiteral("spnRatioSec") + tag + n);
        out.burdenClass[k] = combo(box, "");
        out.burdenClass[k]->setObjectName(QStringLiteral("cmbBurdenClass") + tag + n);
        // Stays null on a page without this column and then only holds the place in the cell and
        // tab lists below, so the positions after it do not shift.
        QWidget* ratingFactor = nullptr;
        if (out.ratingFactor) {
            out.ratingFactor[k] = decimalBox(box, "", 2, 4.0, 2.0);
            // The box starts with a range from 0 to 4 and the value 2. Raising the minimum to 1
            // leaves that value alone, because it is already inside the new range.
            out.ratingFactor[k]->setMinimum(1.0);
            out.ratingFactor[k]->setObjectName(QStringLiteral("spnRatingFactor") + tag + n);
            ratingFactor = out.ratingFactor[k];
        }
        out.accuracyClass[k] = combo(box, "");
        out.accuracyClass[k]->setObjectName(QStringLiteral("cmbAccuracyClass") + tag + n);
        QWidget* maxTestBurden = nullptr;
        // Tests the array itself, since indexing a null array would already be an error.
        if (out.maxTestBurden) {
            out.maxTestBurden[k] = combo(box, "");
            out.maxTestBurden[k]->setObjectName(QStringLiteral("cmbMaxTestBurden") + tag + n);
            maxTestBurden = out.maxTestBurden[k];
        }

        auto* row = FormParts::layout<QHBoxLayout>(box, 10, 16, 10, 6, 4);
        // Primary, colon and secondary have to count as one cell under the ratio heading, so a
        // plain widget holds them and gets the column width. Adding them to its layout also makes
        // it their parent in place of the box. The colon keeps its 14 pixels, and the numbers
        // share the rest three to two.
        auto* ratioHolder = new QWidget(box);
        auto* ratio = FormParts::layout<QHBoxLayout>(ratioHolder, 0, 0, 0, 0, 2);
        ratio->addWidget(out.primary[k], 3);
        ratio->addWidget(out.colon[k]);
        ratio->addWidget(out.secondary[k], 2);
        // Must list the cells in the order of transformerColumns, because the index below picks
        // both the cell and its width. Cells that are null belong to columns the page lacks and
        // are skipped before use.
        QWidget* const cells[] = {out.serial[k],      out.maker[k],  out.model[k],         ratioHolder,
                                  out.burdenClass[k], ratingFactor,  out.accuracyClass[k], maxTestBurden};
        for (int c = 0; c < columns; ++c) {
            if (!has(c))
                continue;
            cells[c]->setFixedWidth(transformerColumns[c].widths[kind.index]);
            row->addWidget(cells[c]);
        }
        row->addStretch(1);
        inner->addWidget(box);

        // Differs from the cell list in that the ratio appears as its two number boxes: the holder
        // takes no input itself, so the focus has to go to the primary and then to the secondary.
        QWidget* const chain[] = {out.serial[k],    out.maker[k],         out.model[k],
                                  out.primary[k],   out.secondary[k],     out.burdenClass[k],
                                  ratingFactor,     out.accuracyClass[k], maxTestBurden};
        for (QWidget* field : chain) {
            if (!field)
                continue;
            // The very first field of the page has nothing before it to link from.
            if (previous)
                QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
    inner->addStretch(1);
    column->addWidget(g);
}

void Ui_u_SiteInfo::setupCustomerPage()
{
    custInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("custInfoPage"));
    auto* column = new QVBoxLayout(custInfoPage);
    column->setContentsMargins(6, 4, 6, 4);
    grpCustomer = KevaruFormParts::section(custInfoPage, "grpCustomer");
    lblCustomerInformation =
        KevaruFormParts::ribbon(grpCustomer, "lblCustomerInformation", QStringLiteral("OTHER INFORMATION"));
    QGridLayout* grid = KevaruFormParts::ribbonOverGrid(grpCustomer, lblCustomerInformation);
    grid->setVerticalSpacing(10);
    QWidget* g = grpCustomer;
    lblCustomerName = caption(g, "lblCustomerName", QStringLiteral("CUSTOMER NAME:"));
    txtCustomerName = lineEdit(g, "txtCustomerName");
    lblDefaultSequence = caption(g, "lblDefaultSequence", QStringLiteral("DEFAULT SEQUENCE:"));
    cmbDefaultSequence = combo(g, "cmbDefaultSequence");
    lblCalibration = caption(g, "lblCalibration", QStringLiteral("CALIBRATION\nFREQUENCY:"));
    lblCalibration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Counted in months, as the note beside it says: 1 to 99, starting at one year.
    spnCalFreq = intBox(g, "spnCalFreq", 1, 99, 12);
    spnCalFreq->setFixedWidth(90);
    lblCalFreq_2 = new QLabel(QStringLiteral("NUMBER OF MONTHS THAT THIS SITE WOULD NEED TO BE RECALIBRATED"), g);
    lblCalFreq_2->setObjectName(QStringLiteral("lblCalFreq_2"));
    lblCalFreq_2->setWordWrap(true);
    grid->addWidget(lblCustomerName, 0, 0);
    // The two upper fields span columns 1 and 2. The month box is held at 90 pixels in column 1,
    // so its note can use column 2, which takes the spare width.
    grid->addWidget(txtCustomerName, 0, 1, 1, 2);
    grid->addWidget(lblDefaultSequence, 1, 0);
    grid->addWidget(cmbDefaultSequence, 1, 1, 1, 2);
    grid->addWidget(lblCalibration, 2, 0);
    grid->addWidget(spnCalFreq, 2, 1);
    grid->addWidget(lblCalFreq_2, 2, 2);
    grid->setColumnStretch(2, 1);
    column->addWidget(grpCustomer);
    column->addStretch(1);
    // Tab goes from the customer name to the calibration months and then to the default sequence,
    // which stands between them on the screen.
    QWidget::setTabOrder(txtCustomerName, spnCalFreq);
    QWidget::setTabOrder(spnCalFreq, cmbDefaultSequence);
}

// Shows a summary in disabled fields, which start at 0 or empty and have to be filled by code.
// Captions stand above their fields here, so each line of fields takes two grid rows.
void Ui_u_SiteInfo::setupReviewPage()
{
    siteReviewPage = FormParts::stackPage(stackedWidget, QStringLiteral("siteReviewPage"));
    auto* column = new QVBoxLayout(siteReviewPage);
    column->setContentsMargins(6, 4, 6, 4);

    groupBox_4 = KevaruFormParts::section(siteReviewPage, "groupBox_4");
    label_12 = KevaruFormParts::ribbon(groupBox_4, "label_12", QStringLiteral("METER INFORMATION"));
    QGridLayout* meter = KevaruFormParts::ribbonOverGrid(groupBox_4, label_12);
    meter->setVerticalSpacing(2);
    QWidget* m = groupBox_4;
    label_13 = over(m, "label_13", QStringLiteral("FORM"));
    txtMeterFormRev = shown(lineEdit(m, "txtMeterFormRev"));
    label_14 = over(m, "label_14", QStringLiteral("TA"));
    // Same decimals and upper limit as the TA box of the meter page. A number box clamps what it
    // is given, so a lower limit here would show a wrong figure; the KH box below matches its
    // counterpart too.
    spnTARev = shown(decimalBox(m, "spnTARev", 2, 480, 0));
    label_15 = over(m, "label_15", QStringLiteral("KH"));
    spnKhRev = shown(decimalBox(m, "spnKhRev", 3, 99.99, 0));
    label_16 = over(m, "label_16", QStringLiteral("PULSES\nPER REV"));
    spnPPRRev = shown(intBox(m, "spnPPRRev", 0, 999999, 0));
    label_17 = over(m, "label_17", QStringLiteral("VOLTAGE"));
    spnMeterVoltage = shown(intBox(m, "spnMeterVoltage", 0, 700, 0));
    lblMult_2 = over(m, "lblMult_2", QStringLiteral("Multip"));
    spnMtrMultRev = shown(decimalBox(m, "spnMtrMultRev", 0, 9999.99, 0));
    label_19 = over(m, "label_19", QStringLiteral("SERVICE"));
    txtServiceRev = shown(lineEdit(m, "txtServiceRev"));
    lblMeterSerialNo_2 = over(m, "lblMeterSerialNo_2", QStringLiteral("SERIAL NO."));
    txtSerialNumRev = shown(lineEdit(m, "txtSerialNumRev"));
    label_27 = over(m, "label_27", QStringLiteral("MODEL"));
    txtModelMeterInfo = shown(lineEdit(m, "txtModelMeterInfo"));
    const QList<QPair<QLabel*, QWidget*>> first = {{label_13, txtMeterFormRev}, {label_14, spnTARev},
                                                   {label_15, spnKhRev},        {label_16, spnPPRRev},
                                                   {label_17, spnMeterVoltage}, {lblMult_2, spnMtrMultRev}};
    // Six fields set the six columns of the grid: captions in row 0, fields in row 1.
    for (int c = 0; c < first.size(); ++c) {
        meter->addWidget(first[c].first, 0, c);
        meter->addWidget(first[c].second, 1, c);
    }
    // The longer texts get two columns each, so three of them fill the same six columns in rows 2
    // and 3.
    meter->addWidget(label_19, 2, 0, 1, 2);
    meter->addWidget(txtServiceRev, 3, 0, 1, 2);
    meter->addWidget(lblMeterSerialNo_2, 2, 2, 1, 2);
    meter->addWidget(txtSerialNumRev, 3, 2, 1, 2);
    meter->addWidget(label_27, 2, 4, 1, 2);
    meter->addWidget(txtModelMeterInfo, 3, 4, 1, 2);
    column->addWidget(groupBox_4);

    groupBox_5 = KevaruFormParts::section(siteReviewPage, "groupBox_5");
    lblSiteInfoSummary = KevaruFormParts::ribbon(groupBox_5, "lblSiteInfoSummary", QStringLiteral("STATION INFORMATION"));
    QGridLayout* site = KevaruFormParts::ribbonOverGrid(groupBox_5, lblSiteInfoSummary);
    site->setVerticalSpacing(2);
    QWidget* s = groupBox_5;
    lblSiteID_2 = over(s, "lblSiteID_2", QStringLiteral("STATION ID"));
    txtSiteIDRev = shown(lineEdit(s, "txtSiteIDRev"));
    lblSiteName_2 = over(s, "lblSiteName_2", QStringLiteral("SITE NAME"));
    txtSiteNameRev = shown(lineEdit(s, "txtSiteNameRev"));
    label_23 = over(s, "label_23", QStringLiteral("DESCRIPTION"));
    txtDescriptionRev = shown(lineEdit(s, "txtDescriptionRev"));
    label_24 = over(s, "label_24", QStringLiteral("CUSTOMER"));
    txtCustomerRev = shown(lineEdit(s, "txtCustomerRev"));
    label_26 = over(s, "label_26", QStringLiteral("ADDRESS"));
    txtSiteAddress = shown(lineEdit(s, "txtSiteAddress"));
    site->addWidget(lblSiteID_2, 0, 0);
    site->addWidget(txtSiteIDRev, 1, 0);
    site->addWidget(lblSiteName_2, 0, 1);
    site->addWidget(txtSiteNameRev, 1, 1);
    site->addWidget(label_23, 0, 2);
    site->addWidget(txtDescriptionRev, 1, 2);
    site->addWidget(label_24, 2, 0);
    site->addWidget(txtCustomerRev, 3, 0);
    // This grid has three columns; the address takes the two that the customer leaves free.
    site->addWidget(label_26, 2, 1, 1, 2);
    site->addWidget(txtSiteAddress, 3, 1, 1, 2);
    column->addWidget(groupBox_5);
    column->addStretch(1);
}

void Ui_u_SiteInfo::setupReviewPage2()
{
    siteReviewPage_2 = FormParts::stackPage(stackedWidget, QStringLiteral("siteReviewPage_2"));
    // Absolute places: the tables are made over their placeholders' geometry.
    groupBox_3CT = KevaruFormParts::section(siteReviewPage_2, "groupBox_3CT");
    // The two sections split the page's 500 pixels: this one ends at y 246, the next runs from 252
    // to 494. A change in height here means moving the other.
    groupBox_3CT->setGeometry(6, 4, 988, 242);
    label_11 = KevaruFormParts::ribbon(groupBox_3CT, "label_11", QStringLiteral("CT INFORMATION"));
    label_11->setGeometry(2, 2, 984, 34);
    ctTable = FormParts::named<QWidget>(groupBox_3CT, QStringLiteral("ctTable"));
    // Starts 6 pixels below the ribbon, which ends at 36, and ends at 234, inside the section's
    // 242.
    ctTable->setGeometry(10, 42, 968, 192);

    groupBox_4VT = KevaruFormParts::section(siteReviewPage_2, "groupBox_4VT");
    // Same size and inner positions as the CT section, so both tables have equal room and line up.
    groupBox_4VT->setGeometry(6, 252, 988, 242);
    label_112 = KevaruFormParts::ribbon(groupBox_4VT, "label_112", QStringLiteral("VT INFORMATION"));
    label_112->setGeometry(2, 2, 984, 34);
    vtTable = FormParts::named<QWidget>(groupBox_4VT, QStringLiteral("vtTable"));
    vtTable->setGeometry(10, 42, 968, 192);
}
