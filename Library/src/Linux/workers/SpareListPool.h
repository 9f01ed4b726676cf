#pragma once

#include <QVector>

#include <algorithm>
#include <array>
#include <utility>

// Storage for a list that is rewritten after copies of it were handed to
// other threads. Written while a receiver still holds the last one, a QVector
// copies itself first, allocating; here the list is swapped with a spare that
// no receiver holds any longer, and the handed one waits among the spares
// until its receivers let it go. A list allocates only while every spare is
// still held (at the start, or behind a receiver that keeps many).
template<typename T, int Spares = 5>
class SpareListPool
{
public:
    // Unshares `list` whose every element is about to be overwritten: what it
    // holds afterwards is a spare's old contents.
    void unshare(QVector<T>& list)
    {
        if (!list.isDetached())
            std::swap(list, freeSpare());
    }

    // Unshares `list` keeping its contents.
    void unshareKeeping(QVector<T>& list)
    {
        if (list.isDetached())
            return;
        QVector<T>& spare = freeSpare();
        spare.resize(list.size());
        std::copy(list.cbegin(), list.cend(), spare.begin());
        std::swap(list, spare);
    }

    // Takes `storage`, a list its holder has let go of, as a spare in the
    // place of one a receiver still holds: a later unshare rewrites it
    // instead of allocating. Dropped when every spare is free, or when
    // another holder still reads it.
    void recycle(QVector<T>& storage)
    {
        for (QVector<T>& spare : spares) {
            if (!storage.isDetached())
                break; // someone else still reads it: no spare
            if (!spare.isDetached()) {
                std::swap(spare, storage);
                break;
            }
        }
        storage = QVector<T>();
    }

private:
    QVector<T>& freeSpare()
    {
        for (QVector<T>& spare : spares) {
            if (spare.isDetached())
                return spare;
        }
        // Every spare is held: the oldest lets its list go to the receivers.
        QVector<T>& spare = spares[size_t(next)];
        next = (next + 1) % Spares;
        spare = QVector<T>();
        return spare;
    }

    std::array<QVector<T>, Spares> spares;
    int next = 0;
};
