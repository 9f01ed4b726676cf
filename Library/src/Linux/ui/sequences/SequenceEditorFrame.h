#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

class Iu_Page;
class QLineEdit;
class QWidget;
struct Sequence;

// What the sequence editors (and selectors) of every program do alike
// around their rows: the page's title and save key, the name field it
// opens on, the TAB chain from the sequence's fields over the rows' buttons
// to the add button, and the modal test setup.
class SequenceEditorFrame
{
public:
    SequenceEditorFrame() = delete;

    static void setWindowKeys(Iu_Page* page, bool enabled);

    // UPDATE on the key for a stored sequence, SAVE for a new one.
    static void showSaveKey(Iu_Page* page, bool stored, qint32 key);
    // "EDIT SEQUENCE LIBRARY" for a stored sequence, "NEW SEQUENCE LIBRARY" else.
    static void showTitle(Iu_Page* page, bool stored);
    // The name field focused with its text selected and its start in view.
    static void openOn(QLineEdit* name);
    // Titles the page for the sequence, puts the program's default in place
    // of a new one (record key 0), loads it and opens on the name field.
    static void openSequence(Iu_Page* page, Sequence& sequence, const std::function<Sequence()>& makeDefault,
                             const std::function<void(const Sequence&)>& load, QLineEdit* name);
    // TAB walks the fields, then the rows' buttons, then the add button (a
    // selector has none); the groups are the first field and the first row.
    static void chainTabs(Iu_Page* page, const QVector<QWidget*>& fields, const QVector<QWidget*>& rowButtons,
                          QWidget* addButton);
    // Runs a modal test setup; the window's keys are the popup's meanwhile.
    template <class Run>
    static auto runModal(Iu_Page* page, Run run) -> decltype(run());
};

template <class Run>
auto SequenceEditorFrame::runModal(Iu_Page* page, Run run) -> decltype(run())
{
    setWindowKeys(page, false);
    const auto outcome = run();
    setWindowKeys(page, true);
    return outcome;
}
