#pragma once

#include <utility>

// The one object of a program's worker that its launcher and core reach by
// getInstance(): made by the first call, with that call's arguments, and
// forgotten when it is destroyed, so that a later call makes a new one.
template <typename Worker>
class SoleInstance
{
public:
    template <typename... Args>
    static Worker* getInstance(Args&&... args)
    {
        if (!instance) {
            instance = new Worker(std::forward<Args>(args)...);
            registered = instance;
        }
        return instance;
    }

protected:
    SoleInstance() = default;
    // Makes a worker made by hand the one getInstance returns.
    static void adopt(Worker* worker)
    {
        instance = worker;
        registered = worker;
    }
    ~SoleInstance()
    {
        if (registered == this) {
            registered = nullptr;
            instance = nullptr;
        }
    }

private:
    static inline Worker* instance = nullptr;
    // The same object seen from here, compared without a cast in destruction.
    static inline SoleInstance* registered = nullptr;
};
