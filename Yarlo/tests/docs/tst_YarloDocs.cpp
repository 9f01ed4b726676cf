#include "sim/SimBenchScenario.h"

#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// docs/yarlo.md against the simulated console: every scenario key and named fault
// has its row there, and the page lists none the program lacks.
class tst_YarloDocs : public QObject
{
    Q_OBJECT

private slots:
    void scenarioKeysHaveTheirRows();
    void namedFaultsHaveTheirRows();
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

ORVANE_TEST_GUILESS_MAIN(tst_YarloDocs)
#include "tst_YarloDocs.moc"
