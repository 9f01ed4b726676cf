/*
 * Shows one of two JSON views and redraws it on each status update while showLiveData is set. Key
 * presses, status updates and the showing of the page all lead to showLiveStatus, which writes the
 * text, sets the buttons and remembers the view in currentStatusType. View 0 is the status; any
 * other number is the configuration with the preferences.
 */
#include "u_ViewStatusDiag.h"

#include "Linux/ui/diagnostics/JsonTextView.h"

#include "Ui_u_ViewStatusDiag.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
// The F5 caption names what the next press does: HOLD while live, LIVE while held.
const QString liveText = QStringLiteral("LIVE");
const QString holdText = QStringLiteral("HOLD");
}

u_ViewStatusDiag::u_ViewStatusDiag(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_ViewStatusDiag"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("STATUS");
}

void u_ViewStatusDiag::printStatus(const QJsonObject& object)
{
    JsonTextView::show(ui->textEdit, object);
}

void u_ViewStatusDiag::showLiveStatus(qint32 view, const KevaruStatus& status)
{
    if (view == 0) {
        printStatus(status.toJsonObj());
        ui->lblStatusType->setText(QStringLiteral("KEVARU STATUS"));
    } else {
        // This view ignores the status argument and takes both parts from the page's stored
        // copies.
        QJsonObject both;
        both.insert(QStringLiteral("prefs"), getPrevUserPrefs().toJsonObj());
        both.insert(QStringLiteral("config"), getPrevConfig().toJsonObj());
        printStatus(both);
        ui->lblStatusType->setText(QStringLiteral("CONFIGURATION & PREFERENCES"));
    }
    // The flag is true for the view that is not on display: in view 0, F1 gets false and F2 true.
    setButton(F1, QStringLiteral("F19 STATUS"), view != 0);
    setButton(F2, QStringLiteral("CONFIG && PREF"), view == 0);
    setButton(F4, QString(), false);
    setButton(F5, showLiveData ? holdText : liveText, true);
    // Only a change of view scrolls to the top; a refresh of the same view must not move the
    // reader.
    if (view != currentStatusType) {
        currentStatusType = view;
        ui->textEdit->verticalScrollBar()->setValue(0);
    }
}

void u_ViewStatusDiag::systemStatusUpdated(const KevaruStatus& status)
{
    // While held, updates are dropped, but F1 and F2 still redraw from the stored status.
    if (showLiveData)
        showLiveStatus(currentStatusType, status);
}

bool u_ViewStatusDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_Escape:
        gotoPage(getPrevPage(), false);
        return true;
    case Qt::Key_F1:
        showLiveStatus(0, getPrevSystemStatus());
        return true;
    case Qt::Key_F2:
        showLiveStatus(1, getPrevSystemStatus());
        return true;
    case Qt::Key_F5:
        // Going live again does not redraw by itself; the text changes with the next status
        // update.
        showLiveData = !showLiveData;
        setButton(F5, showLiveData ? holdText : liveText, true);
        return true;
    default:
        // PageUp, the instrument's back key, goes back through the page base as well.
        return u_Page::processKeyEvent(key);
    }
}

void u_ViewStatusDiag::processShowEvent()
{
    ui->textEdit->clear();
    ui->textEdit->setFocus(Qt::OtherFocusReason);
    // Each showing starts live in view 0, even if the page was left held or in the other view.
    showLiveData = true;
    showLiveStatus(0, getPrevSystemStatus());
}
