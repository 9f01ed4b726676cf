/*
 * Checks with a small hand-written form that FormOwner creates the form early enough, deletes it
 * with the widget and lets slots be connected by name. A counter of living forms shows creation
 * and deletion.
 */
#include "Linux/ui/FormOwner.h"
#include "helpers/TestRegistry.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {
int formsAlive = 0;

// A generated form as the programs have them: widgets made by setupUi,
// slots reached by name.
class Ui_DemoForm
{
public:
    Ui_DemoForm() { ++formsAlive; }
    ~Ui_DemoForm() { --formsAlive; }

    void setupUi(QWidget* widget)
    {
        btnOk = new QPushButton(widget);
        btnOk->setObjectName(QStringLiteral("btnOk"));
        // Links the button's clicked signal to on_btnOk_clicked() by object name, so the name has
        // to be set before this call.
        QMetaObject::connectSlotsByName(widget);
    }

    QPushButton* btnOk = nullptr;
};

class DemoWidget : public FormOwner<QWidget, Ui_DemoForm>
{
    Q_OBJECT

public:
    // Members are initialised after the base class, so this records whether the form already
    // exists at that point.
    explicit DemoWidget(QWidget* parent = nullptr) : FormOwner(parent), formAtMembers(ui != nullptr)
    {
        ui->setupUi(this);
    }

    const bool formAtMembers;
    int clicks = 0;

public slots:
    void on_btnOk_clicked() { ++clicks; }
};
}

class tst_FormOwner : public QObject
{
    Q_OBJECT

private slots:
    void formLivesWithTheWidget();
    void slotsByNameReachTheWidget();
};

void tst_FormOwner::formLivesWithTheWidget()
{
    auto* widget = new DemoWidget;
    QVERIFY(widget->formAtMembers);
    QCOMPARE(formsAlive, 1);
    delete widget;
    QCOMPARE(formsAlive, 0);

    {
        QWidget parent;
        // No delete is needed: the parent deletes its child at the end of the block.
        new DemoWidget(&parent);
        QCOMPARE(formsAlive, 1);
    }
    // A child page goes with its window, and its form with it.
    QCOMPARE(formsAlive, 0);
}

void tst_FormOwner::slotsByNameReachTheWidget()
{
    DemoWidget widget;
    widget.form()->btnOk->click();
    QCOMPARE(widget.clicks, 1);
}

ORVANE_TEST_MAIN(tst_FormOwner)
#include "tst_FormOwner.moc"
