#include "KeypadMultiTap.h"

#include <QCompleter>
#include <QLineEdit>

namespace {
struct TableKey
{
    int key;
    const char* cycle;
};

// Capitals only; the 0 key gives 0, blank, 0.
const TableKey keyTable[] = {
    {Qt::Key_Minus, "-@*%"}, {Qt::Key_Period, ".+$#"}, {Qt::Key_0, "0 0"},  {Qt::Key_1, "1&\\?"},
    {Qt::Key_2, "2ABC"},     {Qt::Key_3, "3DEF"},      {Qt::Key_4, "4GHI"}, {Qt::Key_5, "5JKL"},
    {Qt::Key_6, "6MNO"},     {Qt::Key_7, "7PQRS"},     {Qt::Key_8, "8TUV"}, {Qt::Key_9, "9WXYZ"},
};

bool isTapDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}
}

int KeypadMultiTap::tableIndex(int key)
{
    for (int i = 0; i < tableSize; ++i) {
        if (keyTable[i].key == key)
            return i;
    }
    return -1;
}

QString KeypadMultiTap::cycleOf(int key)
{
    const int index = tableIndex(key);
    return index < 0 ? QString() : QString::fromLatin1(keyTable[index].cycle);
}

QChar KeypadMultiTap::nextChar(int key)
{
    const int index = tableIndex(key);
    const QString cycle = cycleOf(key);
    if (pressTimers[index].hasExpired(repeatWindowMs)) {
        pressCounters[index] = 0;
        lastKey = 0;
    }
    pressTimers[index].start();
    const QChar ch = cycle.at(pressCounters[index]);
    pressCounters[index] = (pressCounters[index] + 1) % cycle.size();
    return ch;
}

bool KeypadMultiTap::edit(QLineEdit* lineEdit, int key)
{
    QString text = lineEdit->text();
    int pos = lineEdit->cursorPosition();
    if (isTapDigitKey(key) && lineEdit->selectedText() == text) {
        text.clear();
        pos = 0;
    }

    const bool tableKey = isTableKey(key);
    if (tableKey) {
        const QChar ch = nextChar(key);
        // A repetition replaces the character it typed; with nothing before the
        // cursor (a cleared selection) there is nothing to replace.
        if (key == lastKey && pos > 0) {
            text[pos - 1] = ch;
        } else {
            text.insert(pos, ch);
            ++pos;
        }
    }
    lastKey = key;
    if (!tableKey)
        return false;

    lineEdit->setText(text);
    lineEdit->setCursorPosition(pos);
    if (QCompleter* completer = lineEdit->completer()) {
        completer->setCompletionPrefix(text);
        completer->complete();
    }
    return true;
}
