/*
 * Builds three stacked sub-pages from one table of bands and rows instead of widget by widget. A
 * band becomes four group boxes side by side, three phases and a summary, holding a read-only
 * field per row, while the row captions lie on the sub-page beside the groups. Object names are
 * put together from the table's stems and a column suffix, and they are the keys under which the
 * page class later finds the widgets, so a stem changed here has to change there as well.
 */
#include "Ui_u_Metrology.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVector>
#include <QWidget>

namespace {
// Steps of 195 leave 15 pixels between groups 180 wide; the last one ends at 915, just before the
// summary captions at 920.
const int groupX[4] = {150, 345, 540, 735};
// Used as name suffixes, so lookups such as "grpVolSumm" depend on this exact spelling.
const char* const columns[4] = {"A", "B", "C", "Summ"};
const char* const banners[4] = {"PHASE A", "PHASE B", "PHASE C", "SUMMARY"};
const char* const stickers[4] = {"lineA-sticker", "lineB-sticker", "lineC-sticker", "lineAvg-sticker"};
const int groupWidth = 180;
const int fieldX = 20;
// Measured inside the group; the banner above ends at 4 + 23 = 27.
const int firstRowY = 32;

// A row: its caption, the field name stem of the phase fields, the summary
// field (empty for none), its caption name and text.
struct Row
{
    const char* caption;
    const char* stem;
    // Has to be an empty string and not null where there is no summary, because the first
    // character is read to decide.
    const char* summary;
    const char* summaryLabel;
    const char* summaryText;
};

// A group band of a sub-page: its name stem, top, height, row step and rows.
struct Band
{
    const char* stem;
    int y;
    int height;
    int step;
    QVector<Row> rows;
};
}

void Ui_u_Metrology::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_Metrology"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_Metrology"));

    stackedWidget = FormParts::named<QStackedWidget>(page, QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 1000, 500);

    // A band's height has to hold its rows: the seven of "Cur" put the last field at 32 + 6 * 46 =
    // 308, ending at 348 of 355.
    const QVector<QVector<Band>> subPages = {
        {{"Vol", 5, 130, 46, {{"V:", "txtVrms", "txtVrmsAvg", "lblVSummary", "AVG"}, {"θ(V):", "txtVph", "", "", ""}}},
         {"Cur", 140, 355, 46,
          {{"I:", "txtIrms", "txtIrmsAvg", "lblISummary", "AVG"},
           {"θ(I):", "txtIph", "", "", ""},
           {"Δθ(I):", "txtItheta", "txtIthetaAvg", "lblThetaSummary", "AVG"},
           {"Probe:", "txtPrbRms", "txtPrbRmsAvg", "lblPSummary", "AVG"},
           {"θ(Probe):", "txtPrbPh", "", "", ""},
           {"Δθ(Probe):", "txtPrbTheta", "txtPrbThetaAvg", "lblThetaPSummary", "AVG"},
           {"Ratio:", "txtRatio", "", "", ""}}}},
        {{"Pwr", 5, 300, 52,
          {{"Pwr(W):", "txtPwrW", "txtPwrWAvg", "lblPwrWSummary", "SUM"},
           {"Pwr(VA):", "txtPwrVA", "txtPwrVAAvg", "lblPwrVASummary", "SUM"},
           {"Pwr(VAR)", "txtPwrVAR", "txtPwrVARAvg", "lblPwrVARSummary", "SUM"},
           {"PF:", "txtPF", "txtPFAvg", "lblPFSummary", "ASUM"},
           {"Freq:", "txtFreq", "txtFreqAvg", "lblFreqSummary", "AVG"}}}},
        {{"ThdVol", 5, 130, 46,
          {{"THD(V) %:", "txtThdVol", "txtThdVolAvg", "lblThdVSummary", "AVG"},
           {"Stdev ppm (V):", "txtStdevVol", "", "", ""}}},
         {"ThdCur", 140, 220, 46,
          {{"THD(I) %:", "txtThdCur", "txtThdCurAvg", "lblThdISummary", "AVG"},
           {"Stdev ppm (I):", "txtStdevCur", "", "", ""},
           {"THD(Probe) %:", "txtThdPrb", "txtThdPrbAvg", "lblThdProbeSummary", "AVG"},
           {"Stdev ppm\n(Probe):", "txtStdevPrb", "", "", ""}}}},
    };

    // Addresses of the members, so that index s picks the table entry and the pointer to fill
    // together.
    QWidget** pages[3] = {&page_1, &page_2, &page_3};
    for (int s = 0; s < 3; ++s) {
        // Made without a parent; addWidget hands it to the stacked widget, which then owns it.
        QWidget* sub = new QWidget();
        sub->setObjectName(QStringLiteral("page_%1").arg(s + 1));
        *pages[s] = sub;
        stackedWidget->addWidget(sub);
        for (const Band& band : subPages[s]) {
            for (int c = 0; c < 4; ++c) {
                const QString column = QLatin1String(columns[c]);
                auto* group = new QGroupBox(sub);
                group->setObjectName(QStringLiteral("grp") + QLatin1String(band.stem) + column);
                group->setGeometry(groupX[c], band.y, groupWidth, band.height);
                ThemeRole::setRole(group, QStringLiteral("phase") + column);
                groups.insert(group->objectName(), group);
                auto* banner = new QLabel(QLatin1String(banners[c]), group);
                banner->setObjectName(QStringLiteral("lbl") + QLatin1String(band.stem) + column);
                banner->setAlignment(Qt::AlignCenter);
                banner->setGeometry((groupWidth - 140) / 2, 4, 140, 23);
                ThemeRole::setRole(banner, QLatin1String(stickers[c]));
                labels.insert(banner->objectName(), banner);
                for (int r = 0; r < band.rows.size(); ++r) {
                    const Row& row = band.rows[r];
                    const bool summary = c == 3;
                    // Only the field is left out. The row index still counts on, so later rows
                    // keep their height in line with the phase columns.
                    if (summary && !*row.summary)
                        continue;
                    auto* edit = new QLineEdit(group);
                    // The summary name is taken whole, while a phase field adds its letter:
                    // "txtVrmsAvg" beside "txtVrmsA".
                    edit->setObjectName(summary ? QLatin1String(row.summary) : QLatin1String(row.stem) + column);
                    edit->setReadOnly(true);
                    edit->setFocusPolicy(Qt::NoFocus);
                    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    edit->setText(QLatin1String(row.stem) == QLatin1String("txtRatio") ? QStringLiteral("0.000:5")
                                                                                        : QStringLiteral("0.000"));
                    edit->setGeometry(fieldX, firstRowY + r * band.step, 140, 40);
                    fields.insert(edit->objectName(), edit);
                }
            }
            for (int r = 0; r < band.rows.size(); ++r) {
                const Row& row = band.rows[r];
                // Captions are children of the sub-page, so the band's top is added: row 2 of
                // "Cur" lies at 140 + 32 + 92 = 264, level with the field at 124 inside its group.
                const int y = band.y + firstRowY + r * band.step;
                auto* caption = new QLabel(QString::fromUtf8(row.caption), sub);
                caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Four pixels taller than the field above and below, which keeps the text centred
                // on it and gives a two-line caption room.
                caption->setGeometry(24, y - 4, 122, 48);
                ThemeRole::setRole(caption, QStringLiteral("rowCaption"));
                if (*row.summary) {
                    auto* summary = new QLabel(QLatin1String(row.summaryText), sub);
                    summary->setObjectName(QLatin1String(row.summaryLabel));
                    summary->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                    summary->setGeometry(920, y, 78, 40);
                    labels.insert(summary->objectName(), summary);
                }
            }
        }
    }

    // Needs page_1, which the loop above has set; the view name appears on the first sub-page
    // only.
    lblViewType = FormParts::named<QLabel>(page_1, QStringLiteral("lblViewType"));
    lblViewType->setAlignment(Qt::AlignCenter);
    lblViewType->setGeometry(2, 25, 20, 450);
}
