#pragma once

#include <utility>

// A page or popup on its base that owns its generated form: made before the
// widget's own members, set up by the widget's constructor
// (ui->setupUi(this), so slots by name find the whole class) and deleted
// with the widget. The header of a widget only names its form; the deleter is
// taken where the form is made, so the widget needs no destructor of its own.
template <class Base, class Form>
class FormOwner : public Base
{
public:
    const Form* form() const { return ui; }

protected:
    template <class... Args>
    explicit FormOwner(Args&&... args)
        : Base(std::forward<Args>(args)...), ui(new Form), deleteForm([](Form* form) { delete form; })
    {
    }
    ~FormOwner() override { deleteForm(ui); }

    Form* const ui;

private:
    void (*const deleteForm)(Form*);
};
