#pragma once

#include "Common/ui/reportCreators/ReportCreatorPrefs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

// The page frame that both PDF reports share: an A4 PDF printer at 300 dpi
// with half-inch margins, the painter on it, the running drawing position,
// the page header (logo and, on page 1, the title), page numbers and the
// page-break rule. Positions are device pixels of the printable area.
class ReportDocument
{
public:
    // Lowest y a section may reach before it moves to the next page.
    static constexpr int pageBreakY = 2988;

    // Creates the output file's folder and begins the painter; isOpen() tells
    // whether the file could be opened.
    ReportDocument(const ReportCreatorPrefs& prefs, const QString& title, const QFont& titleFont,
                   const QFont& pageNumberFont);
    // Ends the painter if the document was not finished: the pages drawn so
    // far are kept, without the last page number.
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    bool isOpen() const;
    QPainter& painter() { return *m_painter; }
    QPrinter& printer() { return *m_printer; }
    // Printable width and height.
    int width() const { return m_width; }
    int height() const { return m_height; }
    QFontMetricsF metrics(const QFont& font) const;
    QFontMetrics intMetrics(const QFont& font) const;

    double y = 0;
    int pageNum = 1;
    // The field tester's and the meter-sequence reports draw a top-right
    // watermark at its own size; the charger tester's fits it into the
    // corner box like the other corner logos.
    bool fitTopRightWatermark = false;

    // Where a page's content starts below its header: lower under a corner logo.
    int pageTop() const;

    void addReportHeader();
    void addPageNum(int number);
    void forceAddNewPage();
    void checkForNewPageNeeded(int sizeOfNextSection);
    // Numbers the last page and ends the painter: the file is complete.
    void finish();
    void resetPenAndBrush();

    // A transparent copy of the image's size with the image painted over it
    // at that opacity.
    static QImage addTransparency(const QImage& image, double opacity);

private:
    void drawLogo();

    ReportCreatorPrefs m_prefs;
    QString m_title;
    QFont m_titleFont;
    QFont m_pageNumberFont;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_width = 0;
    int m_height = 0;
    bool m_finished = false;
};
