#pragma once

#include <QtGlobal>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// While one lives, the process can write no file beyond `bytes`: a write
// past it fails as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

// While one lives, the process can open no more files: an open fails as a
// folder the program may not write to does (even for root, whom permissions
// do not stop).
class NoMoreFiles
{
public:
    NoMoreFiles()
    {
        getrlimit(RLIMIT_NOFILE, &previous);
        const int lowestFree = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lowestFree >= 0)
            ::close(lowestFree);
        rlimit limited = previous;
        limited.rlim_cur = rlim_t(qMax(lowestFree, 0));
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    ~NoMoreFiles() { setrlimit(RLIMIT_NOFILE, &previous); }
    NoMoreFiles(const NoMoreFiles&) = delete;
    NoMoreFiles& operator=(const NoMoreFiles&) = delete;

private:
    rlimit previous{};
};
