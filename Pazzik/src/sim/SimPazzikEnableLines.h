#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

// The amplifiers' enable lines as the companion core reads them, every few
// milliseconds of its time: each line's value file under the path root is
// held open and read again in place (the program writes it in place too), so
// a read costs no path look-up; and only a file the kernel says was written
// since its last read is read at all, so a round of unchanged lines costs one
// look at the watch instead of a read per line. A line without a file reads
// low, and its file is looked for again at the next read; a file deleted or
// moved is looked for again too. Read from one thread at a time.
class SimPazzikEnableLines
{
public:
    static constexpr std::size_t channels = 6;

    // Pin 0 stands for a channel without a line.
    explicit SimPazzikEnableLines(const std::array<qint32, channels>& pins);
    ~SimPazzikEnableLines();
    SimPazzikEnableLines(const SimPazzikEnableLines&) = delete;
    SimPazzikEnableLines& operator=(const SimPazzikEnableLines&) = delete;

    // Every channel's level, as the files stand now.
    std::array<bool, channels> levels();
    bool isHigh(std::size_t channel);

private:
    struct Line
    {
        int file = -1;
        int watch = -1;
        bool high = false;
        bool stale = true; // written since it was last read, or never read
    };
    void takeEvents();
    void forget(Line& line);
    bool refresh(std::size_t channel);

    std::array<qint32, channels> pins;
    std::array<Line, channels> lines{};
    // The kernel's notices of writes to the files; -1 where it gives none:
    // every read reads the file then.
    int watcher = -1;
};
