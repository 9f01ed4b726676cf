#pragma once

#include <csignal>
#include <sys/resource.h>

// A medium that refuses to grow a file past a size until lifted: the process's
// file size limit, with its signal ignored so that writes just fail (EFBIG).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        lift();
        std::signal(SIGXFSZ, previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void lift() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved = {};
    void (*previous)(int) = nullptr;
};
