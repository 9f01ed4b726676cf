#pragma once

#include <QTest>

#include <functional>

// The test classes of one test folder share one executable. Each registers
// itself under the name of its source file without "tst_", and the executable
// runs the one named by its first argument:
//   Library_Common_database_tests DbSchemaCheck -silent
// so that CTest still runs, times and selects every class on its own.
class TestRegistry
{
public:
    using Runner = std::function<int(int argc, char** argv)>;

    // <sourceFile> is the test's __FILE__; returns true so that a static can hold it.
    static bool add(const char* sourceFile, Runner runner);
    // Runs the class named by argv[1] with the rest of the arguments; with no
    // name, runs the only class registered, or lists them all.
    static int run(int argc, char** argv);
    static QString nameOf(const char* sourceFile);
};

// In place of QTEST_MAIN and QTEST_GUILESS_MAIN: the same application object
// and set-up, but registered instead of owning main().
#define ORVANE_TEST_MAIN(TestObject) \
    static const bool TestObject##_registered = TestRegistry::add(__FILE__, [](int argc, char** argv) { \
        QTEST_MAIN_IMPL(TestObject) \
    });

#define ORVANE_TEST_GUILESS_MAIN(TestObject) \
    static const bool TestObject##_registered = TestRegistry::add(__FILE__, [](int argc, char** argv) { \
        QCoreApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    });
