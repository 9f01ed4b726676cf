/*
 * Keeps the strings of all partitions in one array in order of arrival, so a global index is the
 * array position, while a local index comes from counting the entries of one partition.
 */
#include "drivers/exi/ExiStringTable.h"

bool ExiStringTable::equal(const Entry& entry, const uint32_t* characters, size_t count)
{
    if (entry.count != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (entry.characters[i] != characters[i])
            return false;
    }
    return true;
}

int ExiStringTable::findLocal(unsigned partition, const uint32_t* characters, size_t count) const
{
    // With partitions 2, 5, 2 stored, a match on the third entry gives local index 1.
    int local = 0;
    for (size_t i = 0; i < m_size; ++i) {
        if (m_entries[i].partition != partition)
            continue;
        if (equal(m_entries[i], characters, count))
            return local;
        ++local;
    }
    return -1;
}

int ExiStringTable::findGlobal(const uint32_t* characters, size_t count) const
{
    for (size_t i = 0; i < m_size; ++i) {
        if (equal(m_entries[i], characters, count))
            return int(i);
    }
    return -1;
}

bool ExiStringTable::add(unsigned partition, const uint32_t* characters, size_t count)
{
    // An empty string counts as success, so false means a full table and nothing else.
    if (count == 0)
        return true;
    if (m_size == capacity)
        return false;
    m_entries[m_size++] = Entry{characters, uint16_t(count), uint16_t(partition)};
    return true;
}

size_t ExiStringTable::localSize(unsigned partition) const
{
    size_t size = 0;
    for (size_t i = 0; i < m_size; ++i)
        size += m_entries[i].partition == partition;
    return size;
}

const ExiStringTable::Entry& ExiStringTable::local(unsigned partition, size_t index) const
{
    for (size_t i = 0; i < m_size; ++i) {
        if (m_entries[i].partition != partition)
            continue;
        if (index == 0)
            return m_entries[i];
        --index;
    }
    // Reached when index is not below localSize(partition); a reference has to name some entry.
    return m_entries[0];
}
