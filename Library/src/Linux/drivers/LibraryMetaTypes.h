#pragma once

// The library's types that cross threads in queued signals (the records and
// completion callbacks of the JSON requests, the metrology engine's queries),
// registered under the names the signal signatures spell. Every program calls
// it once at start-up and registers only its own types besides; a JSON
// connection and the library's engines call it too, so that a test without
// a program has them.
class LibraryMetaTypes
{
public:
    LibraryMetaTypes() = delete;

    // Registers on the first call only; safe from any thread.
    static void registerAll();
};
