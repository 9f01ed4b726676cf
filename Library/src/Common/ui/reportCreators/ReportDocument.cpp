/*
 * Owns the PDF printer and its painter and keeps the page state that report sections draw against.
 * The constructor fixes the page geometry and opens the file; sections then move y and ask for a
 * break when they would pass the limit. A break numbers the old page, starts a new one and draws
 * its header. Most page operations do nothing when the file is not open.
 */
#include "ReportDocument.h"

#include "Common/ui/reportCreators/ReportText.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr int logoWidth = 584;
constexpr int logoHeight = 360;

bool isCornerLogo(ReportCreatorPrefs::LogoOptions option)
{
    return option != ReportCreatorPrefs::centerLargeWatermark && option != ReportCreatorPrefs::centerSmallWatermark;
}

// Accepts both separators and keeps the last one: "out/r.pdf" gives "out/", while a bare file name
// gives an empty string and no folder is made.
QString folderOf(const QString& fileName)
{
    const int cut = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : fileName.left(cut + 1);
}
}

ReportDocument::ReportDocument(const ReportCreatorPrefs& prefs, const QString& title, const QFont& titleFont,
                               const QFont& pageNumberFont)
    : m_prefs(prefs), m_title(title), m_titleFont(titleFont), m_pageNumberFont(pageNumberFont)
{
    if (const QString folder = folderOf(prefs.reportFileName); !folder.isEmpty())
        QDir().mkpath(folder);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setResolution(300);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(prefs.reportFileName);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    m_painter = std::make_unique<QPainter>();
    // With an empty file name the painter is never begun, so isOpen() stays false.
    if (!prefs.reportFileName.isEmpty() && m_painter->begin(m_printer.get()))
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    // Read after resolution, page size and margins are set, as all three determine it: about 2180
    // by 3208 pixels.
    m_width = m_printer->width();
    m_height = m_printer->height();
}

ReportDocument::~ReportDocument()
{
    if (m_painter->isActive())
        m_painter->end();
}

bool ReportDocument::isOpen() const
{
    return m_painter->isActive();
}

QFontMetricsF ReportDocument::metrics(const QFont& font) const
{
    // Measured against the printer, because the same point size covers far more pixels at 300 dpi
    // than on a screen.
    return QFontMetricsF(font, m_printer.get());
}

QFontMetrics ReportDocument::intMetrics(const QFont& font) const
{
    return QFontMetrics(font, m_printer.get());
}

void ReportDocument::resetPenAndBrush()
{
    m_painter->setPen(QPen());
    m_painter->setBrush(Qt::NoBrush);
}

void ReportDocument::drawLogo()
{
    if (m_prefs.customLogoPath.isEmpty())
        return;
    QImage image(m_prefs.customLogoPath);
    if (image.isNull())
        return;
    const auto fitted = [](const QImage& source, int w, int h) {
        return source.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    const auto faded = [&](const QImage& source) {
        return addTransparency(source.convertToFormat(QImage::Format_ARGB32), m_prefs.logoTransparency);
    };
    QPoint at(0, 0);
    switch (m_prefs.logoOptions) {
    case ReportCreatorPrefs::topLeft:
        image = fitted(image, logoWidth, logoHeight);
        break;
    case ReportCreatorPrefs::topLeftWatermark:
        image = fitted(faded(image), logoWidth, logoHeight);
        break;
    case ReportCreatorPrefs::topRight:
        image = fitted(image, logoWidth, logoHeight);
        // Uses the width after scaling, so the image must be fitted first: a square logo becomes
        // 360 wide and starts at about 2180 - 360 = 1820.
        at.setX(m_width - image.width());
        break;
    case ReportCreatorPrefs::topRightWatermark:
        image = fitTopRightWatermark ? fitted(faded(image), logoWidth, logoHeight) : faded(image);
        at.setX(m_width - image.width());
        break;
    case ReportCreatorPrefs::centerLargeWatermark:
    case ReportCreatorPrefs::centerSmallWatermark: {
        const int box = m_prefs.logoOptions == ReportCreatorPrefs::centerLargeWatermark ? 2000 : 1000;
        image = faded(fitted(image, box, box));
        at = QPoint((m_width - image.width()) / 2, (m_height - image.height()) / 2);
        break;
    }
    // The placement can hold a number outside the enum, as fromQJsonVal keeps it; no logo is drawn
    // then.
    default:
        return;
    }
    m_painter->drawImage(at, image);
}

void ReportDocument::addReportHeader()
{
    if (!isOpen())
        return;
    drawLogo();
    if (pageNum == 1) {
        // A title wider than the page is shrunk to fit rather than cut.
        const QFont font = ReportText::fittedFont(m_titleFont, m_title, m_width, m_printer.get());
        const int textWidth = QFontMetrics(font, m_printer.get()).horizontalAdvance(m_title);
        m_painter->setFont(font);
        m_painter->drawText(QPoint((m_width - textWidth) / 2, 160), m_title);
    }
    // Adds to y rather than setting it, so y must be 0 on entry; forceAddNewPage resets it first.
    y += pageTop();
    resetPenAndBrush();
}

int ReportDocument::pageTop() const
{
    return !m_prefs.customLogoPath.isEmpty() && isCornerLogo(m_prefs.logoOptions) ? 440 : 240;
}

void ReportDocument::addPageNum(int number)
{
    if (!isOpen())
        return;
    QFont bold = m_pageNumberFont;
    bold.setWeight(QFont::Bold);
    const QString digits = QString::number(number);
    const QFontMetrics boldMetrics(bold, m_printer.get());
    const int numberWidth = boldMetrics.horizontalAdvance(digits);
    m_painter->setFont(bold);
    // The bold number ends at the right margin, and the word is placed to its left by the width of
    // both.
    m_painter->drawText(QPoint(m_width - numberWidth, m_height - boldMetrics.height()), digits);

    const QFontMetrics regular(m_pageNumberFont, m_printer.get());
    const QString word = QStringLiteral("Page ");
    m_painter->setFont(m_pageNumberFont);
    m_painter->drawText(QPoint(m_width - numberWidth - regular.horizontalAdvance(word), m_height - regular.height()),
                        word);
    resetPenAndBrush();
}

// The order matters: the old page is numbered before newPage() leaves it, and pageNum rises before
// the header, which draws the title only on page 1.
void ReportDocument::forceAddNewPage()
{
    if (!isOpen())
        return;
    m_painter->setPen(QPen());
    addPageNum(pageNum);
    ++pageNum;
    m_printer->newPage();
    y = 0;
    addReportHeader();
}

void ReportDocument::checkForNewPageNeeded(int sizeOfNextSection)
{
    // A section that ends exactly on the limit stays: at y 2000 a height of 988 fits and 989
    // breaks.
    if (sizeOfNextSection + y > pageBreakY)
        forceAddNewPage();
}

void ReportDocument::finish()
{
    if (m_finished || !isOpen())
        return;
    m_finished = true;
    addPageNum(pageNum);
    m_painter->end();
}

// Painting onto a fully transparent image scales the alpha: an opaque pixel at opacity 0.2 ends
// with alpha 51.
QImage ReportDocument::addTransparency(const QImage& image, double opacity)
{
    QImage result(image.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    painter.end();
    return result;
}
