/*
 * Answers which countries are supported, which region codes each one has, and whether a code
 * belongs to a country. Two private maps share the country enum as key, one leading to the display
 * name and the other to the list of codes. A lookup by name first turns the name into its enum
 * value and then takes the same path as a lookup by enum. All data is constant after static
 * initialization.
 */
#include "LocationArea.h"

#include <QMap>

namespace {
// clang-format off
const QStringList allUsStatesList = {
    "AL", "AK", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY", "LA",
    "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NY", "NM", "NC", "ND", "OH", "OK",
    "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY",
};
const QStringList allCanadianProvinces = {
    "AB", "BC", "MB", "NB", "NL", "NT", "NS", "NU", "ON", "PE", "QC", "SK", "YT",
};
// Not in alphabetical order ("DIF" precedes "COA"). getStates() returns the codes as written here,
// so a caller that needs them sorted has to sort them.
const QStringList allMexicanStates = {
    "AGU", "BCN", "BCS", "CAM", "CHP", "CHH", "DIF", "COA", "COL", "DUR", "GUA", "GRO", "HID", "JAL", "MEX",
    "MIC", "MOR", "NAY", "NLE", "OAX", "PUE", "QUE", "ROO", "SLP", "SIN", "SON", "TAB", "TAM", "TLA", "VER",
    "YUC", "ZAC",
};
// "CAM" and "QUE" are in the Mexican list too, so a code identifies a region only together with
// its country. The last entry, "00", is accepted like the letter codes.
const QStringList allPhilippineProvinces = {
    "ABR", "AGN", "AGS", "AKL", "ALB", "ANT", "APA", "AUR", "BAS", "BAN", "BTN", "BTG", "BEN", "BIL", "BOH",
    "BUK", "BUL", "CAG", "CAN", "CAS", "CAM", "CAP", "CAT", "CAV", "CEB", "NCO", "COM", "DAV", "DAS", "DVO",
    "DAO", "DIN", "EAS", "GUI", "IFU", "ILN", "ILS", "ILI", "ISA", "KAL", "LUN", "LAG", "LAN", "LAS", "LEY",
    "MAG", "MAD", "MAS", "MDC", "MDR", "MSC", "MSR", "MOU", "NEC", "NER", "NSA", "NUE", "NUV", "PLW", "PAM",
    "PAN", "QUE", "QUI", "RIZ", "ROM", "WSA", "SAR", "SIG", "SOR", "SCO", "SLE", "SUK", "SLU", "SUN", "SUR",
    "TAR", "TAW", "ZMB", "ZAN", "ZAS", "ZSI", "00",
};
const QStringList allTrinidadTobagoRegions = {
    "AR", "CH", "CT", "DM", "MR", "PD", "PF", "PS", "PT", "SF", "SN", "SL", "SI", "TO", "TP",
};
const QStringList allStVincentGrenadinesParishes = {
    "CH", "GT", "AN", "DA", "GE", "PA",
};
const QStringList allCubaProvinces = {
    "AR", "CM", "CA", "CF", "GR", "GU", "HO", "IJ", "CH", "LT", "MA", "MQ", "PD", "SS", "SC", "VC",
};
const QStringList allDominicanRepublicProvinces = {
    "AZ", "BR", "BH", "DA", "NC", "DU", "EP", "SE", "ES", "HM", "SC", "IN", "AL", "RO", "VE", "MT", "MN", "MC",
    "MP", "PN", "PV", "PP", "SM", "SZ", "CR", "JO", "JU", "PM", "ST", "SR", "SD", "VA",
};
// Puerto Rico is handled as a country of its own with municipality codes; "PR" is not in the list
// of US states.
const QStringList allPuertoRicanMunicipalities = {
    "AJ", "AD", "AL", "AB", "AI", "AN", "AC", "AR", "BC", "BQ", "BY", "CR", "CG", "CA", "CV", "CN", "CT", "CY",
    "CB", "CL", "CD", "CO", "CM", "CZ", "CU", "DO", "FJ", "FL", "GC", "GM", "GL", "GB", "GR", "HA", "HO", "HU",
    "IS", "JY", "JD", "JC", "LJ", "LR", "LM", "LP", "LZ", "LQ", "MT", "MR", "MB", "MG", "MC", "MV", "NG", "NR",
    "OR", "PT", "PN", "PO", "QB", "RC", "RG", "SB", "SA", "SG", "SJ", "SL", "SS", "SI", "TA", "TB", "TJ", "UT",
    "VA", "VB", "VQ", "VL", "YB", "YU",
};
const QStringList allSaintLuciaDistricts = {
    "AR", "CN", "CS", "CH", "DE", "GI", "LB", "MI", "CO", "VF",
};
const QStringList allBahamasDistrict = {
    "AK", "BR", "BI", "BP", "CI", "CB", "CN", "CE", "FP", "CK", "EB", "EM", "GC", "GT", "HB", "HT", "IN", "LI",
    "MC", "MG", "MI", "NW", "NA", "NN", "NE", "RI", "RC", "SS", "SB", "SN", "SE", "SW", "WB",
};
const QStringList allBarbadosParishes = {
    "AN", "CC", "GE", "JM", "JN", "JS", "LU", "MI", "PE", "PH", "TH",
};
// clang-format on

const QMap<LocationArea::OrvaneSupportedCountry, QString> supportedCountries = {
    {LocationArea::UNITED_STATES,                    "United States"},
    {LocationArea::CANADA,                           "Canada"},
    {LocationArea::MEXICO,                           "Mexico"},
    {LocationArea::PHILIPPINES,                      "Philippines"},
    {LocationArea::TRINIDAD_AND_TOBAGO,              "Trinidad And Tobago"},
    {LocationArea::SAINT_VINCENT_AND_THE_GRENADINES, "Saint Vincent And The Grenadines"},
    {LocationArea::CUBA,                             "Cuba"},
    {LocationArea::DOMINICAN_REPUBLIC,               "Dominican Republic"},
    {LocationArea::PUERTO_RICO,                      "Puerto Rico"},
    {LocationArea::SAINT_LUCIA,                      "Saint Lucia"},
    {LocationArea::BAHAMAS,                          "Bahamas"},
    {LocationArea::BARBADOS,                         "Barbados"},
};

// Must stay below the lists, which have to be constructed before they are copied in here. The keys
// have to match those of supportedCountries: a country present only there would be offered by
// getAllCountries() but have no states, and one present only here could not be reached by name.
const QMap<LocationArea::OrvaneSupportedCountry, QStringList> countriesAndTheirStates = {
    {LocationArea::UNITED_STATES,                    allUsStatesList},
    {LocationArea::CANADA,                           allCanadianProvinces},
    {LocationArea::MEXICO,                           allMexicanStates},
    {LocationArea::PHILIPPINES,                      allPhilippineProvinces},
    {LocationArea::TRINIDAD_AND_TOBAGO,              allTrinidadTobagoRegions},
    {LocationArea::SAINT_VINCENT_AND_THE_GRENADINES, allStVincentGrenadinesParishes},
    {LocationArea::CUBA,                             allCubaProvinces},
    {LocationArea::DOMINICAN_REPUBLIC,               allDominicanRepublicProvinces},
    {LocationArea::PUERTO_RICO,                      allPuertoRicanMunicipalities},
    {LocationArea::SAINT_LUCIA,                      allSaintLuciaDistricts},
    {LocationArea::BAHAMAS,                          allBahamasDistrict},
    {LocationArea::BARBADOS,                         allBarbadosParishes},
};
}

// QMap orders its values by key, so the names come in the order of the enum values, not
// alphabetically. They are the spellings that getStates() and isValid() expect back.
QStringList LocationArea::getAllCountries()
{
    return supportedCountries.values();
}

// A value without an entry gives an empty list.
QStringList LocationArea::getStates(OrvaneSupportedCountry country)
{
    return countriesAndTheirStates.value(country);
}

// Searches the map backwards, from display name to enum value, and needs the exact spelling
// including case. "Canada" gives the Canadian list, while "canada" or an empty name has no entry
// and gives the US list.
QStringList LocationArea::getStates(const QString& country)
{
    return getStates(supportedCountries.key(country, UNITED_STATES));
}

// Compares the code exactly, so "TX" is valid for "United States" and "tx" is not. The country
// goes through the name lookup with its US default, so a country name without an entry is checked
// against the US states. A caller that must tell such names apart has to compare the country with
// getAllCountries() first.
bool LocationArea::isValid(const QString& country, const QString& state)
{
    return getStates(country).contains(state);
}
