#include "KevaruStyleSheets.h"

#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

// Forwards to the field tester's look in the library theme until the forms
// use it directly.

QString KevaruStyleSheets::window()
{
    return Theme::fieldTester().windowSheet();
}

QString KevaruStyleSheets::page(bool greyFields)
{
    return Theme::fieldTester().pageSheet(greyFields ? QStringLiteral("greyFields") : QString());
}

QString KevaruStyleSheets::popup()
{
    return Theme::fieldTester().popupSheet({QStringLiteral("noButtonOutline")});
}

void KevaruStyleSheets::setToken(QWidget* widget, const QString& token)
{
    ThemeRole::setRole(widget, token);
}

QString KevaruStyleSheets::token(const QWidget* widget)
{
    return ThemeRole::role(widget);
}
