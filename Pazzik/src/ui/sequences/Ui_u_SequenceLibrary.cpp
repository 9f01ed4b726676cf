/*
 * Creates the library's search box, table place and key instructions at fixed positions, then sets
 * the translated texts. setupUi calls retranslateUi as its last step, when the labels it writes to
 * exist; it can be called again when the language changes.
 */
#include "Ui_u_SequenceLibrary.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QString libraryText(const char* text)
{
    return QCoreApplication::translate("u_SequenceLibrary", text);
}

// The key's name is translated first and then wrapped in the theme's "key" style, so the styling
// is not part of the translation source.
QString libraryKey(const char* name)
{
    return PazzikTheme::styledText(libraryText(name), QStringLiteral("key"));
}
}

void Ui_u_SequenceLibrary::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceLibrary"));
    page->resize(800, 385);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_SequenceLibrary"));

    grpFilter = FormParts::named<QGroupBox>(page, QStringLiteral("grpFilter"));
    grpFilter->setGeometry(8, 4, 784, 48);
    txtSearch = FormParts::named<QLineEdit>(grpFilter, QStringLiteral("txtSearch"));
    txtSearch->setGeometry(8, 6, 560, 36);
    // The search box takes focus by Tab but not by a click, in line with the instruction text
    // below.
    txtSearch->setFocusPolicy(Qt::TabFocus);
    lblEntries = FormParts::named<QLabel>(grpFilter, QStringLiteral("lblEntries"));
    lblEntries->setGeometry(576, 6, 200, 36);
    lblEntries->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Only a place for the page's own table: it takes this geometry and parent.
    auto* tableRoom = FormParts::named<QWidget>(page, QStringLiteral("grpTable"));
    tableRoom->setGeometry(8, 56, 784, 262);
    auto* tableLayout = new QVBoxLayout(tableRoom);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tblLibrary = FormParts::named<QWidget>(tableRoom, QStringLiteral("tblLibrary"));
    tblLibrary->setFocusPolicy(Qt::StrongFocus);
    // The geometry is set by hand although a layout holds the widget, because the layout has not
    // run yet when the page's table copies it.
    tblLibrary->setGeometry(0, 0, 784, 262);
    tableLayout->addWidget(tblLibrary);

    grpBottom = FormParts::named<QGroupBox>(page, QStringLiteral("grpBottom"));
    grpBottom->setGeometry(8, 321, 784, 62);
    lblNote = FormParts::named<QLabel>(grpBottom, QStringLiteral("lblNote"));
    lblNote->setGeometry(0, 2, 100, 58);
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInstruction = FormParts::named<QLabel>(grpBottom, QStringLiteral("lblInstruction"));
    lblInstruction->setGeometry(112, 0, 668, 62);
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The instruction holds line breaks as markup and styled key names, which plain text would
    // show literally.
    lblInstruction->setTextFormat(Qt::RichText);
    retranslateUi();
}

void Ui_u_SequenceLibrary::retranslateUi()
{
    // The entry count label gets no text here.
    txtSearch->setPlaceholderText(libraryText("SEARCH TEXT"));
    lblNote->setText(libraryText("NOTE:"));
    // Each sentence is joined from separately translated pieces. The spaces at their ends belong
    // to the source texts, as in "USE ", and removing one would both join words and miss the
    // translation.
    lblInstruction->setText(QStringLiteral("1. ") + libraryText("USE ") + libraryKey("[TAB]")
                            + libraryText(" TO SWITCH BETWEEN SEARCH BOX AND THE TABLE") + QStringLiteral("<br>2. ")
                            + libraryText("USE ") + libraryKey("[UP]") + libraryText(" OR ") + libraryKey("[DOWN]")
                            + libraryText(" ARROW TO SELECT A SEQUENCE") + QStringLiteral("<br>3. ") + libraryText("USE ")
                            + libraryKey("[ENTER]") + libraryText(" TO EDIT THE SELECTED SEQUENCE"));
}
