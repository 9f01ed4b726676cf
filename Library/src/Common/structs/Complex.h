#pragma once

#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaType>

// A pair of doubles: real and imaginary parts, or amplitude and phase in
// degrees for values in amplitude-phase form. JSON form [a, b].
struct Complex
{
    Complex() = default;
    Complex(double real, double imaginary) : a(real), b(imaginary) {}
    explicit Complex(const QJsonValue& json);

    QJsonArray toJsonArray() const { return QJsonArray{toQJsonValue(a), toQJsonValue(b)}; }
    QJsonValue toJsonVal() const { return toJsonArray(); }
    operator QJsonValue() const { return toJsonVal(); }

    double sumOfSquares() const { return a * a + b * b; }
    double magnitude() const;
    double phase360() const;

    // For a value in amplitude-phase form.
    double realComponent() const;
    double imagComponent() const;
    Complex toRealImaginary() const { return Complex(realComponent(), imagComponent()); }

    Complex operator+(const Complex& other) const { return Complex(a + other.a, b + other.b); }
    Complex operator-(const Complex& other) const { return Complex(a - other.a, b - other.b); }
    Complex& operator+=(const Complex& other);
    Complex& operator-=(const Complex& other);
    Complex operator*(double factor) const { return Complex(a * factor, b * factor); }
    Complex operator/(double divisor) const { return Complex(a / divisor, b / divisor); }
    Complex& operator*=(double factor);
    Complex& operator/=(double divisor);

    bool operator==(const Complex& other) const
    {
        return JsonConvert::sameDouble(a, other.a) && JsonConvert::sameDouble(b, other.b);
    }
    bool operator!=(const Complex& other) const { return !(*this == other); }

    double a = 0;
    double b = 0;
};

// Two doubles and nothing else: lists of it may move the bytes.
Q_DECLARE_TYPEINFO(Complex, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Complex)
