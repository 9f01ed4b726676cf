#include "sim/SimDromilScenario.h"

#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// docs/dromil.md against the simulated charger tester: every scenario key and named fault
// has its row there, and the page lists none the program lacks.
class tst_DromilDocs : public QObject
{
    Q_OBJECT

private slots:
    void scenarioKeysHaveTheirRows();
    void namedFaultsHaveTheirRows();
};

namespace {
const QString pagePath = QStringLiteral("docs/dromil.md");
}

void tst_DromilDocs::scenarioKeysHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::scenarioDifferences(page, SimDromilScenario().writeJson());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void tst_DromilDocs::namedFaultsHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::faultDifferences(page, SimDromilScenario().faultCatalogue());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilDocs)
#include "tst_DromilDocs.moc"
