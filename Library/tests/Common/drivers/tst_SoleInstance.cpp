/*
 * Checks how the single instance of a class is made, adopted and forgotten. Worker counts as the
 * instance whether getInstance() built it or adopt() was handed it, and destroying it clears that
 * record, so the next call builds a new one. Whoever receives the pointer owns it: the tests
 * delete it or hold it in a unique_ptr, which also leaves no worker behind for the following test.
 */
#include "Common/drivers/SoleInstance.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

namespace {
class Worker : public SoleInstance<Worker>
{
public:
    explicit Worker(int made = 0) : setting(made) {}
    static void adoptNew(std::unique_ptr<Worker>& owner, int made)
    {
        owner = std::make_unique<Worker>(made);
        adopt(owner.get());
    }
    int setting;
};
}

class tst_SoleInstance : public QObject
{
    Q_OBJECT

private slots:
    void firstCallMakesItWithItsArguments();
    void destroyedIsForgotten();
    void adoptedIsReturnedAndForgotten();
};

void tst_SoleInstance::firstCallMakesItWithItsArguments()
{
    std::unique_ptr<Worker> first(Worker::getInstance(7));
    QCOMPARE(first->setting, 7);
    // A worker exists, so the 9 is ignored and setting stays 7.
    QCOMPARE(Worker::getInstance(9), first.get());
    QCOMPARE(Worker::getInstance()->setting, 7);
}

// A later call after the worker went makes a new one, never hands out the
// destroyed one.
void tst_SoleInstance::destroyedIsForgotten()
{
    delete Worker::getInstance(1);
    std::unique_ptr<Worker> second(Worker::getInstance(2));
    QCOMPARE(second->setting, 2);
}

void tst_SoleInstance::adoptedIsReturnedAndForgotten()
{
    std::unique_ptr<Worker> byHand;
    Worker::adoptNew(byHand, 5);
    QCOMPARE(Worker::getInstance(6), byHand.get());
    byHand.reset();
    std::unique_ptr<Worker> next(Worker::getInstance(6));
    QCOMPARE(next->setting, 6);
}

ORVANE_TEST_GUILESS_MAIN(tst_SoleInstance)
#include "tst_SoleInstance.moc"
