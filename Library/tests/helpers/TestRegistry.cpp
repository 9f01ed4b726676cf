/*
 * Maps test names to runners and starts the one that the command line asks for. Static
 * registrations fill the map before main() calls run(), which removes the test name from the
 * arguments before the runner sees them. A command line that selects no test prints the usage and
 * returns 2.
 */
#include "TestRegistry.h"

#include <QFileInfo>
#include <QMap>

#include <cstdio>

namespace {

// Filled by static initialisers: a function-local static is built before its first use.
QMap<QString, TestRegistry::Runner>& runners()
{
    static QMap<QString, TestRegistry::Runner> all;
    return all;
}

void listTests(FILE* out)
{
    // QMap keeps its keys sorted, so the list does not depend on the order of registration.
    for (const QString& name : runners().keys())
        std::fprintf(out, "%s\n", qPrintable(name));
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s <test> [QtTest arguments...]\n       %s --list\ntests:\n", program, program);
    listTests(stderr);
    return 2;
}

} // namespace

QString TestRegistry::nameOf(const char* sourceFile)
{
    // Cuts at the last dot only: "tst_Db.Check.cpp" gives "Db.Check".
    QString name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    if (name.startsWith(QLatin1String("tst_")))
        name.remove(0, 4);
    return name;
}

bool TestRegistry::add(const char* sourceFile, Runner runner)
{
    const QString name = nameOf(sourceFile);
    // insert() would silently replace the first runner, and its tests would no longer run.
    if (runners().contains(name))
        qFatal("two test classes are named %s", qPrintable(name));
    runners().insert(name, std::move(runner));
    return true;
}

int TestRegistry::run(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--list") == 0) {
        listTests(stdout);
        return 0;
    }
    // A first argument with a dash is an option for QtTest, so "-silent" alone still runs a sole
    // registered class.
    const bool named = argc > 1 && argv[1][0] != '-';
    if (!named)
        return runners().size() == 1 ? runners().first()(argc, argv) : usage(argv[0]);
    const auto runner = runners().constFind(QString::fromLocal8Bit(argv[1]));
    if (runner == runners().cend()) {
        std::fprintf(stderr, "no test named %s\n", argv[1]);
        return usage(argv[0]);
    }
    // QtTest reads argv[0] as the program and the rest as its own options.
    argv[1] = argv[0];
    // "prog Foo -silent" reaches the runner as "prog -silent", with argc down from 3 to 2.
    return (*runner)(argc - 1, argv + 1);
}
