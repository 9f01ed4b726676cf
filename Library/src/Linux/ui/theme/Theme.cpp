#include "Theme.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/ui/utils/TableLook.h"
#include "Linux/ui/theme/ConsoleTheme.h"
#include "Linux/ui/theme/FieldTesterTheme.h"
#include "Linux/ui/theme/LibraryFormSheets.h"

#include <QDebug>
#include <QWidget>

#include <atomic>

namespace {
std::atomic<const Theme*> currentTheme{nullptr};

const QString windowPart = QStringLiteral("window");
const QString libraryWindowPart = QStringLiteral("window:library");
const QString pagePart = QStringLiteral("page");
const QString popupPart = QStringLiteral("popup");

// The common tables take the current theme's look from the start.
[[maybe_unused]] const bool tablesTakeTheTheme = [] {
    TableLook::handIn({[](const QString& name) { return Theme::current().colour(name); },
                       [](const QString& name) { return Theme::current().font(name); },
                       [](QWidget* widget, const QString& name) { Theme::current().applyWidget(widget, name); }});
    return true;
}();
}

Theme::Theme(const QString& name) : lookName(name)
{
}

const Theme& Theme::fieldTester()
{
    static const FieldTesterTheme theme;
    return theme;
}

const Theme& Theme::console()
{
    static const ConsoleTheme theme;
    return theme;
}

const Theme& Theme::current()
{
    const Theme* theme = currentTheme.load();
    return theme ? *theme : fieldTester();
}

void Theme::setCurrent(const Theme& theme)
{
    currentTheme.store(&theme);
}

void Theme::addLibraryForms()
{
    LibraryFormSheets::addValues(lookValues);
    setPart(popupPart, LibraryFormSheets::popup());
    setPart(popupPart + QStringLiteral(":noButtonOutline"), LibraryFormSheets::popupNoButtonOutline());
    setPart(popupPart + QStringLiteral(":checkBoxHover"), LibraryFormSheets::popupCheckBoxHover());
    setPart(libraryWindowPart, LibraryFormSheets::window());
    setPart(QStringLiteral("widget:listTable"), LibraryFormSheets::listTable());
}

void Theme::setPart(const QString& name, const QString& sheetTemplate)
{
    parts.insert(name, sheetTemplate);
}

void Theme::setVariant(const QString& name, std::function<void(ThemeValues&)> overrides)
{
    variants.insert(name, std::move(overrides));
}

QStringList Theme::partNames() const
{
    QStringList names = parts.keys();
    names.sort();
    return names;
}

QStringList Theme::variantNames() const
{
    QStringList names = variants.keys();
    names.sort();
    return names;
}

ErrorCodeString Theme::buildSheet(const QStringList& partList, const QString& variant, QString* sheet) const
{
    QString sheetTemplate;
    for (const QString& part : partList) {
        const auto it = parts.constFind(part);
        if (it == parts.constEnd())
            return ErrorCodeString(ERR_UNKNOWN, QStringLiteral("No sheet part \"%1\" in the look %2").arg(part, lookName));
        sheetTemplate += *it;
    }
    if (variant.isEmpty())
        return lookValues.expand(sheetTemplate, sheet);
    const auto overrides = variants.constFind(variant);
    if (overrides == variants.constEnd())
        return ErrorCodeString(ERR_UNKNOWN, QStringLiteral("No variant \"%1\" in the look %2").arg(variant, lookName));
    ThemeValues values = lookValues;
    (*overrides)(values);
    return values.expand(sheetTemplate, sheet);
}

// The looks are built into the program: a part or a value missing is a
// programming error, told in the log, and the sheet is built from what is
// there so that the screen stays usable.
QString Theme::sheetOrWarn(const QStringList& partList, const QString& variant) const
{
    QString sheet;
    const ErrorCodeString error = buildSheet(partList, variant, &sheet);
    if (error.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << error.toString();
    return sheet;
}

QString Theme::windowSheet() const
{
    QStringList list;
    for (const QString& part : {windowPart, libraryWindowPart})
        if (parts.contains(part))
            list << part;
    return sheetOrWarn(list, QString());
}

QString Theme::pageSheet(const QString& page) const
{
    QStringList list{pagePart};
    const QString own = pagePart + QLatin1Char(':') + page;
    if (!page.isEmpty() && parts.contains(own))
        list << own;
    return sheetOrWarn(list, variants.contains(page) ? page : QString());
}

QString Theme::popupSheet(const QStringList& additions) const
{
    QStringList list{popupPart};
    for (const QString& addition : additions) {
        const QString part = popupPart + QLatin1Char(':') + addition;
        if (parts.contains(part))
            list << part;
        else
            qWarning() << Q_FUNC_INFO << "No popup addition" << addition << "in the look" << lookName;
    }
    return sheetOrWarn(list, QString());
}

QString Theme::widgetSheet(const QString& widget) const
{
    return sheetOrWarn({QStringLiteral("widget:") + widget}, QString());
}

void Theme::applyWindow(QWidget* window) const
{
    window->setStyleSheet(windowSheet());
}

void Theme::applyPage(QWidget* page, const QString& name) const
{
    page->setStyleSheet(pageSheet(name));
}

void Theme::applyPopup(QWidget* popup, const QStringList& additions) const
{
    popup->setStyleSheet(popupSheet(additions));
}

void Theme::applyWidget(QWidget* widget, const QString& name) const
{
    widget->setStyleSheet(widgetSheet(name));
}
