/*
 * Walks the tables from the class itself to its bases, so a derived entry hides a base entry of
 * the same id and kind.
 */
#include "CCmdMap.h"

const CCmdEntry* CCmdMap::Find(int id, CCmdEntry::Kind kind) const {
    for (const CCmdMap* map = this; map != nullptr; map = map->m_pBase) {
        for (const CCmdEntry& entry : map->m_entries) {
            if (entry.kind == kind && entry.Covers(id)) return &entry;
        }
    }
    return nullptr;
}
