#pragma once

struct SlacSession;

// The SLAC run's message routine: formats like printf into a bounded buffer
// and logs "slac: <function>: <message>" at debug level. A non-zero status
// marks a fatal error of the run, which the run ends on; the program goes
// on. Returns -1, as the steps that report a failure through it do.
int slac_debug(const SlacSession& session, int status, const char* function, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
