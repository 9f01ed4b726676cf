#include "Complex.h"

#include <cmath>

Complex::Complex(const QJsonValue& json)
{
    if (!json.isArray())
        return;
    const QJsonArray pair = json.toArray();
    if (pair.size() != 2)
        return;
    fromQJsonVal(pair.at(0), a);
    fromQJsonVal(pair.at(1), b);
}

double Complex::magnitude() const
{
    return std::sqrt(sumOfSquares());
}

double Complex::phase360() const
{
    const double degrees = std::atan2(b, a) * 180.0 / M_PI;
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

double Complex::realComponent() const
{
    return a * std::cos(b * M_PI / 180.0);
}

double Complex::imagComponent() const
{
    return a * std::sin(b * M_PI / 180.0);
}

Complex& Complex::operator+=(const Complex& other)
{
    a += other.a;
    b += other.b;
    return *this;
}

Complex& Complex::operator-=(const Complex& other)
{
    a -= other.a;
    b -= other.b;
    return *this;
}

Complex& Complex::operator*=(double factor)
{
    a *= factor;
    b *= factor;
    return *this;
}

Complex& Complex::operator/=(double divisor)
{
    a /= divisor;
    b /= divisor;
    return *this;
}
