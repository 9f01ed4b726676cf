#pragma once

#include <QVector>
#include <QtGlobal>

#include <algorithm>

// The per-test results of a sequence result, known by (testIndex,
// testIteration). Shared by every sequence result and by the station's
// site-scan list.
namespace TestResultList {
// Position of the first result with that pair, -1 when there is none.
template<typename R>
qint32 indexOf(const QVector<R>& results, qint32 testIndex, qint32 testIteration)
{
    for (qint32 i = 0; i < results.size(); ++i) {
        if (results.at(i).testIndex == testIndex && results.at(i).testIteration == testIteration)
            return i;
    }
    return -1;
}

template<typename R>
bool contains(const QVector<R>& results, qint32 testIndex, qint32 testIteration)
{
    return indexOf(results, testIndex, testIteration) >= 0;
}

// A copy of the first result with that pair; a default result (type
// TestTypeUnknown) when there is none.
template<typename R>
R get(const QVector<R>& results, qint32 testIndex, qint32 testIteration)
{
    const qint32 i = indexOf(results, testIndex, testIteration);
    return i < 0 ? R() : results.at(i);
}

// The last result of that type that ended without error; a default result
// when there is none.
template<typename R, typename Type>
R lastWithoutError(const QVector<R>& results, Type testType)
{
    for (auto it = results.crbegin(); it != results.crend(); ++it) {
        if (it->testType == testType && it->testError.isEmpty())
            return *it;
    }
    return R();
}

// A repeated test replaces its earlier result where it stands; a new one goes
// to the end, whatever its index.
template<typename R>
void appendOrReplace(QVector<R>& results, const R& result)
{
    const qint32 i = indexOf(results, result.testIndex, result.testIteration);
    if (i < 0)
        results.append(result);
    else
        results[i] = result;
}

// By testIndex, then testIteration.
template<typename R>
void sortByTest(QVector<R>& results)
{
    std::sort(results.begin(), results.end(), [](const R& a, const R& b) {
        return a.testIndex != b.testIndex ? a.testIndex < b.testIndex : a.testIteration < b.testIteration;
    });
}

// The burden-and-ratio points of a CT or VT result, in the order the database
// layer reads them back: ascending target burden, equal burdens as they came.
template<typename M>
void sortByTargetBurden(QVector<M>& points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const M& a, const M& b) { return a.targetBurden < b.targetBurden; });
}

// The channel results of a site scan, by channel number.
template<typename C>
void sortByChannel(QVector<C>& channels)
{
    std::sort(channels.begin(), channels.end(),
              [](const C& a, const C& b) { return a.channelNumber < b.channelNumber; });
}
}
