/*
 * Builds the pieces of a main window's header and the page stack, leaving their arrangement to the
 * caller. The functions that make a container also hand back its row layout through a pointer, so
 * the caller can go on adding to it. Fixed object names and theme roles let style rules and
 * lookups find the parts. Live values such as the battery charge are set later on the returned
 * widgets.
 */
#include "HeaderBar.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QProgressBar>
#include <QStackedWidget>

// Call it before the window is shown: Qt ignores a change of modality on a visible window until it
// is hidden and shown again.
void HeaderBar::frameWindow(QMainWindow* window, const QSize& size, Qt::WindowModality modality)
{
    window->setObjectName(QStringLiteral("u_MainWindow"));
    window->resize(size);
    // Modal itself, so that a remote key with no popup open reaches the page:
    // the window is then the active modal widget.
    window->setWindowModality(modality);
    window->setFocusPolicy(Qt::NoFocus);
}

// The row must point to a valid pointer, which is overwritten; the layout belongs to the bar.
QGroupBox* HeaderBar::titleBar(QWidget* parent, const QMargins& margins, int spacing, QHBoxLayout** row)
{
    auto* bar = new QGroupBox(parent);
    bar->setObjectName(QStringLiteral("grpTitle"));
    ThemeRole::setRole(bar, QStringLiteral("grpTitle"));
    bar->setFixedHeight(barHeight);
    *row = new QHBoxLayout(bar);
    (*row)->setContentsMargins(margins);
    (*row)->setSpacing(spacing);
    return bar;
}

QLabel* HeaderBar::title(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblTitle"));
    label->setAlignment(Qt::AlignCenter);
    // A title holding characters such as < is shown literally and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

void HeaderBar::addLogoTitleVersion(QWidget* bar, QHBoxLayout* row, QLabel** logo, QLabel** titleLabel,
                                    QLabel** version)
{
    *logo = new QLabel(bar);
    (*logo)->setObjectName(QStringLiteral("lblLogo"));
    (*logo)->setFixedWidth(95);
    (*logo)->setPixmap(QPixmap(QStringLiteral(":/Library/images/logo/Orvane-Logo.png"))
                           .scaled(95, 42, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The picture is scaled to fit within 95 by 42 with its proportions kept, so one of the two
    // sides may come out smaller.
    row->addWidget(*logo);
    *titleLabel = title(bar, QStringLiteral("MAIN MENU"));
    // The only stretch among these three, so the title takes the spare width and pushes the
    // version to the right.
    row->addWidget(*titleLabel, 1);
    *version = new QLabel(bar);
    (*version)->setObjectName(QStringLiteral("lblVersion"));
    (*version)->setAlignment(Qt::AlignCenter);
    (*version)->setFixedHeight(28);
    (*version)->setTextFormat(Qt::PlainText);
    row->addWidget(*version);
}

QProgressBar* HeaderBar::batteryGauge(QWidget* parent)
{
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(QStringLiteral("pgbrBattery"));
    gauge->setFixedSize(50, 22);
    // On this range the percentage shown equals the value: a charge of 69.9, cut to 69 by
    // BatteryGauge::show, reads 69%.
    gauge->setRange(0, 100);
    gauge->setValue(60);
    gauge->setAlignment(Qt::AlignCenter);
    gauge->setFormat(QStringLiteral("%p%"));
    return gauge;
}

QGroupBox* HeaderBar::iconGroup(QWidget* parent, int spacing, QHBoxLayout** row)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("grpHeaderNotifs"));
    *row = new QHBoxLayout(group);
    (*row)->setSpacing(spacing);
    (*row)->setContentsMargins(0, 0, 0, 0);
    return group;
}

QLabel* HeaderBar::icon(QWidget* parent, const char* name, int size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* HeaderBar::clock(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lblTime"));
    // The fixed width keeps the header from shifting as the digits change; the text takes two
    // lines, time over date.
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("12:00 PM\n01/01/2000"));
    return label;
}

QStackedWidget* HeaderBar::pageStack(QWidget* parent)
{
    auto* stack = new QStackedWidget(parent);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    ThemeRole::setRole(stack, QStringLiteral("mainWindowStckWdgt"));
    return stack;
}
