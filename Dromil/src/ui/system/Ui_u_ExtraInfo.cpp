/*
 * Builds the extra info page at fixed pixel positions, without layouts: a stack that holds five
 * control pilot rows and a substitute note, and below it two proximity rows. setupUi creates the
 * widgets and stores them in the class's members, mostly through stateRow, which puts a caption, a
 * value and, if wanted, a limit label at one height. Positions further down are computed from
 * rowHeight, so the stack, the divider and the proximity block move together when it changes.
 */
#include "Ui_u_ExtraInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

namespace {
// Columns of a row in pixels: caption 0 to 330, value 350 to 610, limit 630 to 780. The stack is
// 792 wide, so the limit column has 12 pixels to spare before it is cut off.
constexpr int captionWidth = 330;
constexpr int valueLeft = 350;
constexpr int valueWidth = 260;
constexpr int limitLeft = 630;
constexpr int rowHeight = 44;

QLabel* stateLabel(QWidget* parent, const char* name, const QString& text, const QRect& at, Qt::Alignment align)
{
    return FormParts::plainLabel(parent, QLatin1String(name), text, align, at);
}

QLineEdit* stateValue(QWidget* parent, const char* name, int y)
{
    QLineEdit* value = FormParts::shownText(parent, QLatin1String(name), Qt::AlignCenter);
    // The field takes 38 of the 44 pixels of a row; the other 6 are the gap to the next one.
    value->setGeometry(valueLeft, y, valueWidth, rowHeight - 6);
    ThemeRole::setRole(value, QStringLiteral("stateValue"));
    return value;
}

// A row: caption on the right of its column, the value, and its window.
QLineEdit* stateRow(QWidget* parent, QLabel** caption, const char* captionName, const QString& text,
                    const char* valueName, QLabel** limit, const char* limitName, const QString& limitText, int y)
{
    *caption = stateLabel(parent, captionName, text, QRect(0, y, captionWidth, rowHeight - 6),
                          Qt::AlignRight | Qt::AlignVCenter);
    // A row without a window passes null for limit, and limitName is then not read. The label
    // starts 3 pixels above the value and is 6 taller, so both share the centre y + 19 and two
    // lines of text get more room.
    if (limit) {
        *limit = stateLabel(parent, limitName, limitText, QRect(limitLeft, y - 3, 150, rowHeight),
                            Qt::AlignRight | Qt::AlignVCenter);
        ThemeRole::setRole(*limit, QStringLiteral("limitLabel"));
    }
    return stateValue(parent, valueName, y);
}
}

void Ui_u_ExtraInfo::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ExtraInfo"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    // The children have absolute positions and would not follow a resize. The group box runs from
    // 6 to 494, which leaves an even margin in these 500 pixels.
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("results"));

    grpExtraInfo = FormParts::named<QGroupBox>(page, QStringLiteral("grpExtraInfo"));
    grpExtraInfo->setGeometry(100, 6, 800, 488);
    ThemeRole::setRole(grpExtraInfo, QStringLiteral("section"));
    lblExtraInfo = stateLabel(grpExtraInfo, "lblExtraInfo", QStringLiteral("EXTRA INFO"), QRect(2, 2, 796, 34),
                              Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setRole(lblExtraInfo, QStringLiteral("banner"));
    lblCP = stateLabel(grpExtraInfo, "lblCP", QStringLiteral("--- CP --- "), QRect(0, 40, 800, 28), Qt::AlignCenter);
    ThemeRole::setRole(lblCP, QStringLiteral("heading"));

    stackedWidget = FormParts::named<QStackedWidget>(grpExtraInfo, QStringLiteral("stackedWidget"));
    // The last row starts at 4 + 4 * 44 = 180 and its limit label ends at 221, inside the height
    // of 228.
    stackedWidget->setGeometry(4, 68, 792, 5 * rowHeight + 8);
    DromilTheme::applyWidgetLook(stackedWidget, QStringLiteral("plainStack"));
    // Both pages start without a parent, and addWidget hands them to the stack. The order of
    // adding counts because u_ExtraInfo selects by index: 0 is the pilot rows, 1 the note.
    cpPage = new QWidget();
    cpPage->setObjectName(QStringLiteral("cpPage"));
    blankPage = new QWidget();
    blankPage->setObjectName(QStringLiteral("blankPage"));
    stackedWidget->addWidget(cpPage);
    stackedWidget->addWidget(blankPage);

    txtEvseState = stateRow(cpPage, &lblEvseState, "lblEvseState", QStringLiteral("EVSE STATE:"), "txtEvseState",
                            nullptr, nullptr, QString(), 4);
    // The voltage windows given here stand until a known pilot state brings its own. The frequency
    // and duty cycle limits further down are not rewritten by the page's status update.
    txtCpHighVol = stateRow(cpPage, &lblCpHVol, "lblCpHVol", QStringLiteral("CP HIGH VOLTAGE:"), "txtCpHighVol",
                            &lblCpHVolLimit, "lblCpHVolLimit", QStringLiteral("6.5V\n5.5V"), 4 + rowHeight);
    txtCpLowVol = stateRow(cpPage, &lblCpLVol, "lblCpLVol", QStringLiteral("CP LOW VOLTAGE:"), "txtCpLowVol",
                           &lblCpLVolLimit, "lblCpLVolLimit", QStringLiteral("-11.5V\n-12.5V"), 4 + 2 * rowHeight);
    txtCpFreq = stateRow(cpPage, &lblCpFreq, "lblCpFreq", QStringLiteral("CP FREQ:"), "txtCpFreq", &lblCpFreqLimit,
                         "lblCpFreqLimit", QStringLiteral("±20Hz"), 4 + 3 * rowHeight);
    // Disabling blocks the user, not setText, so the status update still writes the frequency
    // here.
    txtCpFreq->setEnabled(false);
    txtCpDutyCycle = stateRow(cpPage, &lblCpDutyCycle, "lblCpDutyCycle", QStringLiteral("CP DUTY CYCLE:"),
                              "txtCpDutyCycle", &lblCpDutyCycleLimit, "lblCpDutyCycleLimit",
                              QStringLiteral("±2.0%"), 4 + 4 * rowHeight);
    label = stateLabel(blankPage, "label", QStringLiteral("NOTE:\n\nNo CP while TESLA CAN \ncommunications is running"),
                       QRect(0, 0, 792, 5 * rowHeight), Qt::AlignCenter);

    line = FormParts::named<QFrame>(grpExtraInfo, QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(20, 68 + 5 * rowHeight + 12, 760, 3);
    // With 44 pixel rows the stack ends at 296, the line sits at 300 and this block starts at 308;
    // its two rows follow at 340 and 384.
    const int proxTop = 68 + 5 * rowHeight + 20;
    lblProximity = stateLabel(grpExtraInfo, "lblProximity", QStringLiteral("--- PROXIMITY --- "),
                              QRect(0, proxTop, 800, 28), Qt::AlignCenter);
    ThemeRole::setRole(lblProximity, QStringLiteral("heading"));
    txtProxStatus = stateRow(grpExtraInfo, &lblProxStatus, "lblProxStatus", QStringLiteral("PROXIMITY STATUS:"),
                             "txtProxStatus", nullptr, nullptr, QString(), proxTop + 32);
    txtPpVoltage = stateRow(grpExtraInfo, &lblPpVoltage, "lblPpVoltage", QStringLiteral("PP VOLTAGE:"),
                            "txtPpVoltage", &lblPpVolLimit, "lblPpVolLimit", QStringLiteral("1.75V\n1.50V"),
                            proxTop + 32 + rowHeight);
}
