#include "UiElapsedTimer.h"

#include <QElapsedTimer>

#include <limits>

namespace {
UiElapsedTimer::Source& source()
{
    static UiElapsedTimer::Source current;
    return current;
}

qint64 steadyNow()
{
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}
}

qint64 UiElapsedTimer::elapsed() const
{
    return isValid() ? now() - startMs : std::numeric_limits<qint64>::max();
}

qint64 UiElapsedTimer::now()
{
    return source() ? source()() : steadyNow();
}

void UiElapsedTimer::setSource(Source newSource)
{
    source() = std::move(newSource);
}
