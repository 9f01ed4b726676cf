#pragma once

#include <QTabWidget>

// A program's configuration info on its own page base: what the unit is,
// read-only on tabs that NEXT (F5) walks round, opening on the first; Page
// Up leaves. Form is the program's form with its tabWidget; the program
// fills the fields and says where Page Up goes.
template <class Page, class Form>
class ConfigurationPage : public Page
{
public:
    ~ConfigurationPage() override { delete ui; }

    const Form* form() const { return ui; }

    void gotoNextTab() { ui->tabWidget->setCurrentIndex((ui->tabWidget->currentIndex() + 1) % ui->tabWidget->count()); }

protected:
    template <class Window>
    ConfigurationPage(Window* window, const QString& name) : Page(window), ui(new Form)
    {
        this->setObjectName(name);
        ui->setupUi(this);
        this->pageState.pageTitle = QStringLiteral("CONFIGURATION INFO");
        this->pageState.btnTxt[Page::F5] = QStringLiteral("NEXT");
        this->pageState.btnEna[Page::F5] = true;
        this->installKeypadFilter();
        ui->tabWidget->setCurrentIndex(0);
    }

    bool processKeyEvent(qint32 key) override
    {
        switch (key) {
        case Qt::Key_PageUp:
            leave();
            return true;
        case Qt::Key_F5:
            gotoNextTab();
            return true;
        default:
            return false;
        }
    }

    virtual void leave() = 0;

    Form* ui;
};
