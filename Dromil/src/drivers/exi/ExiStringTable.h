#pragma once

#include <cstddef>
#include <cstdint>

// The string table of one stream: every non-empty value string met, in
// order (the global partition), each also counted in the partition of its
// element or attribute name (the local one; the grammar class numbers its
// names). A value met again is sent as a hit, its index in the local
// partition if there, else in the global one. Entries point at the strings
// where they are kept (the document), so the table copies nothing; it holds
// at most `capacity` entries, more than the fixed documents can carry.
class ExiStringTable
{
public:
    static constexpr size_t capacity = 64;

    struct Entry
    {
        const uint32_t* characters = nullptr;
        uint16_t count = 0;
        uint16_t partition = 0;
    };

    // Index of an equal string, or -1.
    int findLocal(unsigned partition, const uint32_t* characters, size_t count) const;
    int findGlobal(const uint32_t* characters, size_t count) const;
    // False when the table is full (an empty string is never added).
    bool add(unsigned partition, const uint32_t* characters, size_t count);

    size_t globalSize() const { return m_size; }
    size_t localSize(unsigned partition) const;
    const Entry& global(size_t index) const { return m_entries[index]; }
    // The entry of a local index, which must be below localSize(partition).
    const Entry& local(unsigned partition, size_t index) const;

private:
    static bool equal(const Entry& entry, const uint32_t* characters, size_t count);

    Entry m_entries[capacity];
    size_t m_size = 0;
};
