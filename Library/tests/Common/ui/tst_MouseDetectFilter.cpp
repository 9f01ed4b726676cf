/*
 * Sends made-up events to a widget carrying the filter and checks that mouse activity shows an
 * arrow and that a pause blanks it. Delivery is synchronous, so the widget's record and the
 * application's override cursor can be read straight after a send. The hide delay and that cursor
 * outlive a single widget, so each test starts by setting the delay and ends with no override
 * cursor.
 */
#include "Common/ui/MouseDetectFilter.h"
#include "helpers/TestRegistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
class Watched : public QWidget
{
public:
    QList<int> received;

protected:
    bool event(QEvent* event) override
    {
        // Event filters run before event(), so an entry here proves that the filter passed the
        // event on.
        received << event->type();
        return QWidget::event(event);
    }
};

std::unique_ptr<QEvent> makeEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return std::make_unique<QMouseEvent>(type, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    case QEvent::HoverMove:
        return std::make_unique<QHoverEvent>(type, QPointF(1, 1), QPointF(0, 0));
    case QEvent::KeyPress:
        return std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier);
    default:
        return std::make_unique<QEvent>(type);
    }
}

int pointerShape()
{
    // Null means that no override is in force; -1 cannot be mistaken for a shape, as the arrow is
    // 0.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}
}

class tst_MouseDetectFilter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsOnMouseActivity_data();
    void showsOnMouseActivity();
    void hidesAfterDelay();

private:
    void send(QEvent::Type type);

    std::unique_ptr<Watched> widget;
};

void tst_MouseDetectFilter::init()
{
    // Far longer than a test that only sends events, so the pointer cannot blank before it is
    // checked.
    MouseDetectFilter::setHideDelay(10000);
    widget = std::make_unique<Watched>();
    widget->installEventFilter(new MouseDetectFilter(widget.get()));
}

void tst_MouseDetectFilter::cleanup()
{
    widget.reset();
    // Overrides form a stack and each call pops one; a leftover would reach the next test.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void tst_MouseDetectFilter::send(QEvent::Type type)
{
    const std::unique_ptr<QEvent> event = makeEvent(type);
    QCoreApplication::sendEvent(widget.get(), event.get());
}

void tst_MouseDetectFilter::showsOnMouseActivity_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shape");

    QTest::newRow("button press") << int(QEvent::MouseButtonPress) << int(Qt::ArrowCursor);
    QTest::newRow("button release") << int(QEvent::MouseButtonRelease) << int(Qt::ArrowCursor);
    QTest::newRow("move") << int(QEvent::MouseMove) << int(Qt::ArrowCursor);
    QTest::newRow("enter") << int(QEvent::Enter) << int(Qt::ArrowCursor);
    QTest::newRow("leave") << int(QEvent::Leave) << int(Qt::ArrowCursor);
    QTest::newRow("hover move") << int(QEvent::HoverMove) << int(Qt::ArrowCursor);
    QTest::newRow("key press leaves it") << int(QEvent::KeyPress) << -1;
}

void tst_MouseDetectFilter::showsOnMouseActivity()
{
    QFETCH(int, type);
    QFETCH(int, shape);
    send(QEvent::Type(type));
    QCOMPARE(pointerShape(), shape);
    // The filter only watches: the widget still gets its event.
    QCOMPARE(widget->received.count(type), 1);
}

void tst_MouseDetectFilter::hidesAfterDelay()
{
    MouseDetectFilter::setHideDelay(20);
    for (int round = 0; round < 2; ++round) {
        send(QEvent::MouseMove);
        send(QEvent::MouseMove);
        QCOMPARE(pointerShape(), int(Qt::ArrowCursor));
        // Waits in the event loop, so that the hide can happen. The second round then starts from
        // a blank pointer.
        QTRY_COMPARE(pointerShape(), int(Qt::BlankCursor));
    }
    // One override cursor in force, however many events came.
    QGuiApplication::restoreOverrideCursor();
    // Four moves and two hides have run; had any of them pushed a second cursor, one pop would
    // leave a shape here.
    QCOMPARE(pointerShape(), -1);
}

ORVANE_TEST_MAIN(tst_MouseDetectFilter)
#include "tst_MouseDetectFilter.moc"
