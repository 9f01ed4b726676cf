#include "sim/SimBenchScenario.h"

#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

// docs/yarlo.md against the simulated console: every scenario key and named fault
// has its row there, the page lists none the program lacks, and its
// example scenarios are read.
class tst_YarloDocs : public QObject
{
    Q_OBJECT

private slots:
    void scenarioKeysHaveTheirRows();
    void namedFaultsHaveTheirRows();
    void scenarioExamplesAreRead();
};

namespace {
const QString pagePath = QStringLiteral("docs/yarlo.md");
}

void tst_YarloDocs::scenarioKeysHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::scenarioDifferences(page, SimBenchScenario().writeJson());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void tst_YarloDocs::namedFaultsHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::faultDifferences(page, SimBenchScenario().faultCatalogue());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// An example a reader copies must still be a scenario the program takes.
void tst_YarloDocs::scenarioExamplesAreRead()
{
    const DocPage page(pagePath);
    const QStringList examples = page.codeBlocks(QStringLiteral("Scenario keys"), QStringLiteral("json"));
    QVERIFY(!examples.isEmpty());
    for (const QString& example : examples) {
        QJsonParseError parsed;
        const QJsonObject object = QJsonDocument::fromJson(example.toUtf8(), &parsed).object();
        QVERIFY2(parsed.error == QJsonParseError::NoError, qPrintable(parsed.errorString() + QLatin1Char('\n') + example));
        SimBenchScenario scenario;
        const ErrorCodeString error = scenario.readJson(object);
        QVERIFY2(error.errorCode == 0, qPrintable(error.errorString + QLatin1Char('\n') + example));
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloDocs)
#include "tst_YarloDocs.moc"
