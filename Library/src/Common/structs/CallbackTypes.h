#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QMetaType>
#include <QVector>

#include <functional>

// Completion callbacks carried by queued requests between threads. Each takes
// its value by copy, so the answer owns what it is given.
using eLambda = std::function<void(ErrorCodeString)>;
using ByteArrayLambda = std::function<void(QByteArray)>;
// Filled by the callee in place (a whole file handed to a transfer).
using ByteArrayRefLambda = std::function<void(QByteArray&)>;
using IntLambda = std::function<void(qint32)>;
using IntArrayLambda = std::function<void(QVector<qint32>)>;
using DoubleArrayLambda = std::function<void(QVector<double>)>;

Q_DECLARE_METATYPE(eLambda)
Q_DECLARE_METATYPE(ByteArrayLambda)
Q_DECLARE_METATYPE(IntLambda)
Q_DECLARE_METATYPE(IntArrayLambda)
Q_DECLARE_METATYPE(DoubleArrayLambda)
