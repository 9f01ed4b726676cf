#include "sim/SimKevaruScenario.h"

#include "helpers/DocDrift.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// docs/kevaru.md against the simulated field tester: every scenario key and named fault
// has its row there, and the page lists none the program lacks.
class tst_KevaruDocs : public QObject
{
    Q_OBJECT

private slots:
    void scenarioKeysHaveTheirRows();
    void namedFaultsHaveTheirRows();
};

namespace {
const QString pagePath = QStringLiteral("docs/kevaru.md");
}

void tst_KevaruDocs::scenarioKeysHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::scenarioDifferences(page, SimKevaruScenario().writeJson());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void tst_KevaruDocs::namedFaultsHaveTheirRows()
{
    const DocPage page(pagePath);
    QVERIFY2(page.isRead(), qPrintable(pagePath));
    const QStringList differences = DocDrift::faultDifferences(page, SimKevaruScenario().faultCatalogue());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruDocs)
#include "tst_KevaruDocs.moc"
