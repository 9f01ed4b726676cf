#pragma once

#include <QString>
#include <QStringList>

// The supported countries and the codes of their states, provinces, regions,
// parishes, districts or municipalities. A location stores the country by its
// display name and the state by its code.
class LocationArea
{
public:
    enum OrvaneSupportedCountry : quint32 {
        UNITED_STATES = 0,
        CANADA = 1,
        MEXICO = 2,
        PHILIPPINES = 3,
        TRINIDAD_AND_TOBAGO = 4,
        SAINT_VINCENT_AND_THE_GRENADINES = 5,
        CUBA = 6,
        DOMINICAN_REPUBLIC = 7,
        PUERTO_RICO = 8,
        SAINT_LUCIA = 9,
        BAHAMAS = 10,
        BARBADOS = 11,
    };

    LocationArea() = default;

    static QStringList getAllCountries();
    // Empty for a value that is no country.
    static QStringList getStates(OrvaneSupportedCountry country);
    // An unknown country name gives the United States codes.
    static QStringList getStates(const QString& country);
    // So an unknown country validates exactly the United States codes.
    static bool isValid(const QString& country, const QString& state);
};
