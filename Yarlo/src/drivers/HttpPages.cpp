/*
 * Builds the diagnostics pages as strings from the status it is given; nothing here keeps state or
 * sends a command. The cell, header and button helpers escape their text, so callers hand them
 * plain text and must not escape it first. Tables are put together in order: tableHead() opens
 * one, row() adds lines, and the caller writes the closing tag. The paths, parameter names and
 * limits written into buttons and forms are the ones HttpClient looks up, so both sides change
 * together.
 */
#include "HttpPages.h"

#include "Common/structs/FigureText.h"

#include <cmath>

namespace {
// Shared by the index, the record pages and the utility screen. The th and td rules also style the
// live fragments, which arrive as bare tables without a head of their own.
const char kHeadElements[] = R"HTML(<meta charset="UTF-8">
<meta name="viewport" content="width=device-width, initial-scale=1.0">
<style>
th, td { border: 1px solid black; }
table tr:first-child > :first-child { background-color: white; border: 1px solid white; }
th { background-color: #d8202f; color: white; }
td { background-color: #f9f9f9; color: black; }
.right-align { text-align: right; }
.left-align { text-align: left; }
.center-align { text-align: center; }
body { display: flex; flex-direction: column; align-items: center; justify-content: center; height: auto; }
button { display: block; width: 200px; padding: 10px; margin: 10px; font-size: 16px; cursor: pointer; }
</style>
)HTML";

// %1 title, %2 head elements, %3 live path, %4 refresh period in ms.
const char kRecordPage[] = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<title>%1</title>
<script>
function updateData() {
    fetch('%3')
        .then(response => {
            if (!response.ok)
                throw new Error('HTTP ' + response.status);
            return response.text();
        })
        .then(data => { document.getElementById('data-container').innerHTML = data; })
        .catch(error => console.error('Error fetching data:', error));
}
setInterval(updateData, %4);
</script>
%2</head>
<body>
<h1>%1</h1>
<button onclick="window.location.href='/'">RETURN HOME</button>
<div id="data-container">Loading...</div>
</body>
</html>
)HTML";

// Each path has to be one HttpClient answers, or the button leads to an empty page. /activeBurden2
// is served too but has no button here.
const struct
{
    const char* label;
    const char* path;
} kIndexButtons[] = {
    {"STATUS", "/status"},
    {"PREFERENCES", "/prefs"},
    {"CONFIGURATION", "/config"},
    {"FIXED CONFIGURATION", "/fixedConfig"},
    {"ACTIVE COMP", "/activeComp"},
    {"ACTIVE BURDEN", "/activeBurden"},
    {"UTILITY SCREEN", "/utilityScreen"},
};

// The position is the index sent to the board, so the order matters: choosing B0_1 sends
// setTargetBurdenIndex=3. The thirteen entries match the range 0 to 12 that HttpClient accepts.
const char* const kBurdenChoices[] = {"BYP", "E0_04", "E0_2", "B0_1", "B0_2", "B0_5", "B0_9",
                                      "B1_8", "B1",    "B2",   "B4",   "B8",   "EXT"};

// Indexed by subState; subStateText() checks against 3, the last position, so a new name needs a
// new bound there.
const char* const kActiveSubStates[] = {"WAIT", "ADJUSTING MOTOR", "ADJUSTING RESISTORSS", "STABLE"};

QString button(const QString& label, const QString& target)
{
    return QStringLiteral("<button onclick=\"window.location.href='%1'\">%2</button>\n")
        .arg(target.toHtmlEscaped(), label.toHtmlEscaped());
}

// A figure that does not exist (no target to compare with) reads "-", as
// on the screens and the printout, without its unit.
QString number(double value)
{
    // Six significant digits: 0.0123456789 reads 0.0123457. Infinity and NaN both count as
    // missing.
    return std::isfinite(value) ? QString::number(value, 'g', 6) : FigureText::missing();
}

QString withUnit(double value, const QString& unit)
{
    return std::isfinite(value) ? number(value) + unit : FigureText::missing();
}

QString percentDifference(double actual, double target)
{
    // Compares magnitudes: an actual of -0.95 against a target of -1 gives (0.95 - 1) / 1 x 100 =
    // -5%. A target of zero needs no check of its own, as the division gives infinity or NaN and
    // withUnit() turns both into the missing mark.
    return withUnit((std::fabs(actual) - std::fabs(target)) / std::fabs(target) * 100.0, QStringLiteral("%"));
}

QString cell(const QString& text, const char* alignment)
{
    return QStringLiteral("<td class=\"%1\">%2</td>").arg(QLatin1String(alignment), text.toHtmlEscaped());
}

QString row(const QStringList& cells)
{
    // The first cell is the label, so the list must hold at least one entry; first() has nothing
    // to give on an empty list.
    QString html = QStringLiteral("<tr>") + cell(cells.first(), "left-align");
    for (int i = 1; i < cells.size(); ++i)
        html += cell(cells.at(i), "center-align");
    return html + QStringLiteral("</tr>\n");
}

QString tableHead(const QStringList& headers)
{
    // The table is left open for the rows to follow. Widths are set for the first two columns; a
    // four-column table leaves the others to the browser.
    QString html = QStringLiteral("<table>\n<colgroup><col style=\"width: 200px;\"><col style=\"width: 300px;\">"
                                  "</colgroup>\n<tr>");
    for (const QString& header : headers)
        html += QStringLiteral("<th>") + header.toHtmlEscaped() + QStringLiteral("</th>");
    return html + QStringLiteral("</tr>\n");
}

QString subStateText(const ActiveBurdenStatus& board)
{
    // Names apply in active mode only: substate 1 reads ADJUSTING MOTOR there and plain 1 in
    // another mode. The bound stops a read past the end of the names, so 4 in active mode reads 4.
    if (board.operatingMode == ActiveBurdenStatus::ActiveMode && board.subState <= 3)
        return QLatin1String(kActiveSubStates[board.subState]);
    return QString::number(board.subState);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
}

QString HttpPages::headElements()
{
    return QString::fromUtf8(kHeadElements);
}

QString HttpPages::index()
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>Yarlo Web Diagnostics</title>\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\n")
                   + headElements() + QStringLiteral("</head>\n<body>\n<h1>Yarlo Web Diagnostics</h1>\n");
    for (const auto& entry : kIndexButtons)
        html += button(QLatin1String(entry.label), QLatin1String(entry.path));
    return html + QStringLiteral("</body>\n</html>\n");
}

// The page holds no record data: its script fetches livePath every refreshMs and swaps the
// container's contents. The first fetch waits one period, so "Loading..." shows until then, and a
// failed fetch leaves the last table in place.
QString HttpPages::recordPage(const QString& title, const QString& livePath)
{
    // One pass: a title holding "%2" must stay text.
    return QString::fromUtf8(kRecordPage)
        .arg(title.toHtmlEscaped(), headElements(), livePath.toHtmlEscaped(), QString::number(refreshMs));
}

QString HttpPages::burdenTables(const ActiveBurdenStatus& board)
{
    const Complex targetAdmit = board.getTargetAdmitRect();
    const Complex& actualAdmit = board.compAdmitAvgRect;
    const Complex& targetBurden = board.targetBurdenPolar;
    const Complex& actualBurden = board.compBurdenAvgPolar;

    QString html = tableHead({QStringLiteral("Parameter"), QStringLiteral("Target"), QStringLiteral("Actual"),
                              QStringLiteral("Difference")});
    html += row({QStringLiteral("Comp Admittance Real:"), number(targetAdmit.a), number(actualAdmit.a),
                 percentDifference(actualAdmit.a, targetAdmit.a)});
    html += row({QStringLiteral("Comp Admittance Imag:"), number(targetAdmit.b), number(actualAdmit.b),
                 percentDifference(actualAdmit.b, targetAdmit.b)});
    html += row({QStringLiteral("Burden Magnitude:"), number(targetBurden.a), number(actualBurden.a),
                 percentDifference(actualBurden.a, targetBurden.a)});
    // Phases are subtracted, not divided: 29.5 against 30 reads -0.5 degrees, and a target of 0
    // still gives a figure.
    html += row({QStringLiteral("Burden Phase:"), number(targetBurden.b), number(actualBurden.b),
                 withUnit(actualBurden.b - targetBurden.b, QString(QChar(0x00B0)))});
    html += QStringLiteral("</table>\n");

    html += tableHead({QStringLiteral("Parameter"), QStringLiteral("Value")});
    html += row({QStringLiteral("Operating Mode:"),
                 board.operatingMode == ActiveBurdenStatus::PassiveMode ? QStringLiteral("PASSIVE")
                                                                        : QStringLiteral("ACTIVE")});
    html += row({QStringLiteral("Substate:"), subStateText(board)});
    html += row({QStringLiteral("Status:"), board.getActiveBurdenStatus()});
    html += row({QStringLiteral("Current RMS:"), number(board.compStatus.currentRms)});
    html += row({QStringLiteral("Resistor Index:"), QString::number(board.resistorIndex)});
    html += row({QStringLiteral("Inductor Index:"), QString::number(board.inductorIndex)});
    html += row({QStringLiteral("Upper Travel Limit:"), boolText(board.upperTravel1SenseOn)});
    html += row({QStringLiteral("Lower Travel Limit:"), boolText(board.lowerTravel1SenseOn)});
    return html + QStringLiteral("</table>\n");
}

QString HttpPages::utilityScreen(const ActiveBurdenStatus& board, const QStringList& refusals)
{
    const QString title = QStringLiteral("Utility Screen Page");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<title>") + title
                   + QStringLiteral("</title>\n") + headElements()
                   + QStringLiteral("<style>\n"
                                    "form { border: 2px solid black; padding: 10px; }\n"
                                    "input[type=submit] { display: inline; background-color: #4CAF50; color: white;"
                                    " border: none; font-size: 14px; border-radius: 1px; }\n"
                                    ".refused { color: #d8202f; font-weight: bold; }\n"
                                    "</style>\n</head>\n<body>\n<h1>")
                   + title + QStringLiteral("</h1>\n");
    // A refusal quotes the value as it came in the query, so it is escaped here to show as text.
    for (const QString& refusal : refusals)
        html += QStringLiteral("<p class=\"refused\">") + refusal.toHtmlEscaped() + QStringLiteral("</p>\n");
    html += QStringLiteral("<button style=\"margin-bottom: 40px;\" onclick=\"window.location.href='/'\">"
                           "RETURN HOME</button>\n");

    // One form per setting, so that a submission carries that one command and leaves the others as
    // they are.
    html += QStringLiteral("<form action=\"/utilityScreen\" method=\"get\">\n<label>Select Burden Index:</label>\n"
                           "<select name=\"setTargetBurdenIndex\" value=\"%1\">\n")
                .arg(board.configuredBurdenIndex);
    for (int index = 0; index < int(sizeof(kBurdenChoices) / sizeof(kBurdenChoices[0])); ++index) {
        // The board's configured index is preselected. If it lies outside 0 to 12 no option is
        // marked, and a browser then shows the first, BYP.
        html += QStringLiteral("<option value=\"%1\"%2>%3</option>\n")
                    .arg(index)
                    .arg(index == board.configuredBurdenIndex ? QStringLiteral(" selected") : QString())
                    .arg(QLatin1String(kBurdenChoices[index]));
    }
    html += QStringLiteral("</select>\n<input type=\"submit\" value=\"Send Command\">\n</form>\n<br>\n");

    const struct
    {
        const char* label;
        const char* name;
        quint32 maximum;
        quint32 value;
        const char* submit;
    } fields[] = {
        {"Set Inductor Index:", "setInductorIndex", 65535, board.inductorIndex, "Send Passive Inductor Index"},
        {"Set Resistor Index:", "setResistorIndex", 262143, board.resistorIndex, "Send Passive Resistor Index"},
    };
    // min and max act in the browser; processCommand() applies the same limits on arrival, so a
    // limit has to change in both places.
    for (const auto& field : fields) {
        html += QStringLiteral("<form action=\"/utilityScreen\" method=\"get\">\n<label>%1</label>\n"
                               "<input type=\"number\" name=\"%2\" min=\"0\" max=\"%3\" value=\"%4\" required>\n"
                               "<input type=\"submit\" value=\"%5\">\n</form>\n<br>\n")
                    .arg(QLatin1String(field.label), QLatin1String(field.name), QString::number(field.maximum),
                         QString::number(field.value), QLatin1String(field.submit));
    }

    // The parameter says disable, so 1 opens the relay and 0 closes it.
    html += button(QStringLiteral("Open AL6 Relay"), QStringLiteral("/utilityScreen?disableAL6Relay=1"));
    html += button(QStringLiteral("Close AL6 Relay"), QStringLiteral("/utilityScreen?disableAL6Relay=0"));
    // This button and the two below work by the parameter's name alone; processCommand() ignores
    // the number after it.
    html += button(QStringLiteral("Start Inductor Cal Test"), QStringLiteral("/utilityScreen?startInductorCalTest=0"));
    html += button(QStringLiteral("Start Resistor Cal Test"), QStringLiteral("/utilityScreen?startResistorCalTest=0"));
    html += button(QStringLiteral("Get Results"), QStringLiteral("/utilityScreen?getResults=1"));
    return html + QStringLiteral("</body>\n</html>\n");
}
