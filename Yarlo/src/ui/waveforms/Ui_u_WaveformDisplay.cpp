/*
 * Builds the widgets of the waveform display's form and stores them in its public pointers.
 * setupUi() must run before any of those pointers is used, since they have no value until then.
 * Labels get a size but no position here, and the scroll area ends up with an empty contents
 * widget whose layout is ready to take the plot.
 */
#include "Ui_u_WaveformDisplay.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text, const QSize& size,
              Qt::Alignment align = Qt::AlignCenter)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->resize(size);
    l->setAlignment(align);
    return l;
}
}

void Ui_u_WaveformDisplay::setupUi(QWidget* display)
{
    display->setObjectName(QStringLiteral("u_WaveformDisplay"));
    display->resize(659, 208);
    Theme::console().applyPage(display, QStringLiteral("waveformDisplay"));
    // Each letter has its own line, so the name reads downwards in a label only 14 pixels wide.
    lblVoltage = label(display, "lblVoltage",
                       QStringLiteral("<html><head/><body><p>R<br/>E<br/>F<br/>/<br/>T<br/>U<br/>T</p></body></html>"),
                       QSize(14, 100));
    lblCurrent = label(display, "lblCurrent",
                       QStringLiteral("<html><head/><body><p>E<br/>R<br/>R</p></body></html>"), QSize(14, 46));
    lblRef = label(display, "lblRef", QStringLiteral("REF"), QSize(70, 16), Qt::AlignLeft | Qt::AlignVCenter);
    lblTut = label(display, "lblTut", QStringLiteral("TUT"), QSize(70, 16), Qt::AlignLeft | Qt::AlignVCenter);
    lblErr = label(display, "lblErr", QStringLiteral("ERR"), QSize(70, 16), Qt::AlignLeft | Qt::AlignVCenter);
    lblMaxRefTutPos = label(display, "lblMaxRefTutPos", QStringLiteral("MAX+"), QSize(70, 16));
    lblMaxRefTutNeg = label(display, "lblMaxRefTutNeg", QStringLiteral("MAX-"), QSize(70, 16));
    lblMaxErrPos = label(display, "lblMaxErrPos", QStringLiteral("MAX+"), QSize(74, 16),
                         Qt::AlignLeft | Qt::AlignVCenter);
    lblMaxErrNeg = label(display, "lblMaxErrNeg", QStringLiteral("MAX-"), QSize(74, 16),
                         Qt::AlignLeft | Qt::AlignVCenter);
    lblXTicks = label(display, "lblXTicks", QString(), QSize(439, 20));

    scrollArea = FormParts::named<QScrollArea>(display, QStringLiteral("scrollArea"));
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep the size they are given; the scroll area does not fit them to its
    // viewport.
    scrollArea->setWidgetResizable(false);
    scrollArea->setAlignment(Qt::AlignCenter);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // and deletes it.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* layout = new QVBoxLayout(scrollAreaWidgetContents);
    // With no margins, a widget added to this layout can fill the contents to their edges.
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea->setWidget(scrollAreaWidgetContents);
}
