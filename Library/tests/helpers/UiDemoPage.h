/*
 * Builds a page whose widgets, soft-key state and event records are public, so a test can send
 * keys and then look at the outcome. The constructor lays out the widgets, fills pageState and
 * then installs the keypad filter. The overridden handlers do nothing but record their calls, and
 * takeKeys sets the answer that the key handler gives.
 */
#pragma once

#include "Linux/ui/Iu_Page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// A page with one widget of each kind the keypad operates, a title and five
// soft keys; it records what reaches its own key handling and exposes the
// page base's protected helpers to the tests.
class UiDemoPage : public Iu_Page
{
public:
    explicit UiDemoPage(Iu_MainWindow* window, const QString& title = QStringLiteral("DEMO PAGE"))
        : Iu_Page(window)
    {
        // Layout and widgets have the page as parent, so Qt deletes them with it and the public
        // pointers are valid as long as the page is.
        auto* grid = new QGridLayout(this);
        auto* lblName = new QLabel(QStringLiteral("Meter serial"), this);
        grid->addWidget(lblName, 0, 0);
        txtName = addChild(new QLineEdit(this), "txtName");
        grid->addWidget(txtName, 0, 1);
        txtReadOnly = addChild(new QLineEdit(QStringLiteral("fixed"), this), "txtReadOnly");
        txtReadOnly->setReadOnly(true);
        grid->addWidget(txtReadOnly, 1, 1);
        cmbChoice = addChild(new QComboBox(this), "cmbChoice");
        // "20" and "21" share their first digit, so a typed 2 alone does not tell them apart.
        cmbChoice->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")});
        grid->addWidget(cmbChoice, 2, 1);
        cmbEdit = addChild(new QComboBox(this), "cmbEdit");
        // Has no items, so its text can come only from typing or from the test.
        cmbEdit->setEditable(true);
        grid->addWidget(cmbEdit, 3, 1);
        chkOption = addChild(new QCheckBox(QStringLiteral("Option"), this), "chkOption");
        grid->addWidget(chkOption, 4, 1);
        // Radio buttons with the same parent are exclusive by default: checking A clears B without
        // a button group.
        rdoA = addChild(new QRadioButton(QStringLiteral("A"), this), "rdoA");
        rdoB = addChild(new QRadioButton(QStringLiteral("B"), this), "rdoB");
        grid->addWidget(rdoA, 5, 0);
        grid->addWidget(rdoB, 5, 1);
        btnGo = addChild(new QPushButton(QStringLiteral("GO"), this), "btnGo");
        grid->addWidget(btnGo, 6, 1);

        pageState.pageTitle = title;
        // Sized by NUM_BUTTONS, so the build fails if the page base ever has fewer keys than there
        // are labels here.
        const char* labels[NUM_BUTTONS] = {"START", "SETUP", "RESULTS", "SAVE", "BACK"};
        for (int i = 0; i < NUM_BUTTONS; ++i) {
            pageState.btnTxt[i] = QString::fromLatin1(labels[i]);
            // The key at index F3 starts disabled and the others enabled, which gives tests both
            // states.
            pageState.btnEna[i] = i != F3;
        }
        // Comes last, when all the widgets exist and have their names.
        installKeypadFilter();
    }

    using Iu_Page::decimalRoundOff;
    using Iu_Page::extractSeconds;
    using Iu_Page::getFirstUsbFolderName;
    using Iu_Page::initExclRdoButtons;
    using Iu_Page::numToStringFmt;
    using Iu_Page::numToStringFmtPhase;
    using Iu_Page::pageState;
    using Iu_Page::refreshPage;
    using Iu_Page::setKeys;
    using Iu_Page::showCancelTestMsg;
    using Iu_Page::showErrorMsg;
    using Iu_Page::showInfoMsg;
    using Iu_Page::showMultiOptionMsgBox;
    using Iu_Page::showNetworkPopup;
    using Iu_Page::showPromptBoxDouble;
    using Iu_Page::showPromptBoxInt;
    using Iu_Page::showPromptBoxString;
    using Iu_Page::showYesNoMsgBox;
    using Iu_Page::tempToStringFmt;

    // Counts the calls without touching a widget, so a refresh leaves what a test has typed or
    // selected.
    void refreshUI() override { ++refreshes; }

    QLineEdit* txtName;
    QLineEdit* txtReadOnly;
    QComboBox* cmbChoice;
    QComboBox* cmbEdit;
    QCheckBox* chkOption;
    QRadioButton* rdoA;
    QRadioButton* rdoB;
    QPushButton* btnGo;

    // Key codes in order of arrival, including those the page then declined.
    QList<int> ownKeys;
    // Returned by _keyPressEvent(): true reports a key as handled by the page, false as not
    // handled.
    bool takeKeys = false;
    int refreshes = 0;
    int shows = 0;
    int hides = 0;

protected:
    bool _keyPressEvent(QKeyEvent* event) override
    {
        // Recorded before the answer, so the list does not depend on takeKeys.
        ownKeys << event->key();
        return takeKeys;
    }
    void _showEvent(QShowEvent*) override { ++shows; }
    void _hideEvent(QHideEvent*) override { ++hides; }

private:
    // Returns the widget with its own type, so it can be created, named and assigned in one
    // statement. The object name lets a test find it with findChild(); placing it in the grid is
    // left to the caller.
    template <typename W>
    W* addChild(W* widget, const char* name)
    {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
};
