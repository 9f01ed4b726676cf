#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QMetaType>
#include <QVector>

#include <functional>

// Completion callbacks that requests carry across threads; the receiver calls
// one exactly once, and the value arrives on the requester's thread. Records
// with a callback of their own declare it next to the record.
using Lambda = std::function<void()>;
using eLambda = std::function<void(ErrorCodeString)>;
using ByteArrayLambda = std::function<void(QByteArray)>;
// Filled by the callee in place (a whole file handed to a transfer).
using ByteArrayRefLambda = std::function<void(QByteArray&)>;
using IntLambda = std::function<void(qint32)>;
using IntArrayLambda = std::function<void(QVector<qint32>)>;
using DoubleLambda = std::function<void(double)>;
using DoubleArrayLambda = std::function<void(QVector<double>)>;
// A board's answer to a raw packet: the result and the body it returned.
using ErrorByteArrayLambda = std::function<void(ErrorCodeString, QByteArray)>;

Q_DECLARE_METATYPE(Lambda)
Q_DECLARE_METATYPE(eLambda)
Q_DECLARE_METATYPE(ByteArrayLambda)
Q_DECLARE_METATYPE(IntLambda)
Q_DECLARE_METATYPE(IntArrayLambda)
Q_DECLARE_METATYPE(DoubleLambda)
Q_DECLARE_METATYPE(DoubleArrayLambda)
Q_DECLARE_METATYPE(ErrorByteArrayLambda)
