#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

// The amplifiers' enable lines as the companion core reads them, every few
// milliseconds of its time: each line's value file under the path root is
// held open and read again in place (the program writes it in place too), so
// a read costs no path look-up. A line without a file reads low, and its
// file is looked for again at the next read. Read from one thread at a time.
class SimPazzikEnableLines
{
public:
    static constexpr std::size_t channels = 6;

    // Pin 0 stands for a channel without a line.
    explicit SimPazzikEnableLines(const std::array<qint32, channels>& pins);
    ~SimPazzikEnableLines();
    SimPazzikEnableLines(const SimPazzikEnableLines&) = delete;
    SimPazzikEnableLines& operator=(const SimPazzikEnableLines&) = delete;

    bool isHigh(std::size_t channel);

private:
    std::array<qint32, channels> pins;
    std::array<int, channels> files;
};
