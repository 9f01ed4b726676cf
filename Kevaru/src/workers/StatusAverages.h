#pragma once

class KevaruStatus;
class MetFdResults;
class MetTdResults;

// The averages the status publishes, taken field by field from the
// metrology engine's frequency-domain and time-domain results: each result
// fills its own half of the same records.
class StatusAverages
{
public:
    StatusAverages() = delete;

    static void takeFd(KevaruStatus& status, const MetFdResults& results);
    static void takeTd(KevaruStatus& status, const MetTdResults& results);
};
