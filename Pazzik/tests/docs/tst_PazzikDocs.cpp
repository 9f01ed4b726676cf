#include "sim/SimPazzikScenario.h"

#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// docs/pazzik.md against the simulated meter test board: every scenario key and named fault
// has its row there, and the page lists none the program lacks.
class tst_PazzikDocs : public QObject
{
    Q_OBJECT

private slots:
    void scenarioKeysHaveTheirRows();
    void namedFaultsHaveTheirRows();
};

namespace {
const QString pagePath = QStringLiteral("docs/pazzik.md");
}

void tst_PazzikDocs::scenarioKeysHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::scenarioDifferences(page, SimPazzikScenario().writeJson());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void tst_PazzikDocs::namedFaultsHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::faultDifferences(page, SimPazzikScenario().faultCatalogue());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikDocs)
#include "tst_PazzikDocs.moc"
