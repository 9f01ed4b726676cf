/*
 * Runs a templated list query through the pager against a seeded database under a temporary root,
 * and compares the total and the rows of the page it fills. The seeding has to come before a test
 * asks for the database. The data rows share one page size of two, so the offset and the search
 * pattern alone decide what is shown.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "ui/u_Page.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Five names; a search template as the list pages' templates are written.
const QString fiveNames = QStringLiteral(
    "SELECT ${COLUMNS_LIST} FROM (SELECT 'ann' AS \"Name\" UNION ALL SELECT 'bob' UNION ALL SELECT 'bea' "
    "UNION ALL SELECT 'cid' UNION ALL SELECT 'ben') WHERE \"Name\" LIKE ? ORDER BY \"Name\" "
    "LIMIT ${LIMIT_NUM} OFFSET ${OFFSET_NUM}");
}

class tst_PagedListQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void refusedQueryLeavesNoPage();

private:
    QTemporaryDir root;
};

void tst_PagedListQuery::initTestCase()
{
    // The root is set first, so that the folder and the seeded copy below are resolved under the
    // temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
}

// Sorted, the names are ann, bea, ben, bob, cid. The total counts matches, not rows shown: "b%"
// matches three but its page holds two, and offset 6 gives no rows while the total stays 5.
void tst_PagedListQuery::pages_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first page") << "%" << 0 << 5 << QStringList{"ann", "bea"};
    QTest::newRow("last page, short") << "%" << 4 << 5 << QStringList{"cid"};
    QTest::newRow("past the end") << "%" << 6 << 5 << QStringList{};
    QTest::newRow("search") << "b%" << 0 << 3 << QStringList{"bea", "ben"};
    QTest::newRow("nothing found") << "z%" << 0 << 0 << QStringList{};
}

void tst_PagedListQuery::pages()
{
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    QFETCH(int, total);
    QFETCH(QStringList, names);
    PagedListQuery::Page page;
    const ErrorCodeString result = PagedListQuery::read(u_Page::myDB(), fiveNames, {pattern},
                                                        {QStringLiteral("Name")}, 2, offset, &page, "names");
    QCOMPARE(result.errorCode, 0);
    QCOMPARE(page.total, total);
    QStringList shown;
    for (const KeyValues& row : page.rows)
        shown << row.value(QStringLiteral("Name"));
    QCOMPARE(shown, names);
}

void tst_PagedListQuery::refusedQueryLeavesNoPage()
{
    PagedListQuery::Page page;
    // A stale total, so that the 0 expected below shows that a failed read clears the page.
    page.total = 7;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to count names in DB")));
    const ErrorCodeString result =
        PagedListQuery::read(u_Page::myDB(), QStringLiteral("SELECT ${COLUMNS_LIST} FROM noSuchTable"), {},
                             {QStringLiteral("Name")}, 2, 0, &page, "names");
    QVERIFY(result.errorCode != 0);
    QCOMPARE(page.total, 0);
    QVERIFY(page.rows.isEmpty());
}

ORVANE_TEST_MAIN(tst_PagedListQuery)
#include "tst_PagedListQuery.moc"
