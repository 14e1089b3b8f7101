/*
 * Keeps the hits an actor has taken in one vector split at _live, with records in use in front and
 * emptied ones behind. Adding claims the slot at the split; dropping a record's last hit, or the
 * whole attacker, moves it back behind. Lookups scan the front part only, so spare slots never
 * match. Adding, removing or clearing may shift or reuse slots, so pointers and spans handed out
 * earlier must not be kept across such calls.
 */
#include "game/actors/AttackerTable.h"

#include <algorithm>

namespace vellmoor {

namespace {

// Hits an attacker has open at once are few: room for them up front.
constexpr std::size_t _hitsReserved = 4;

}  // namespace

AttackerTable::Record* AttackerTable::findRecord(std::uint64_t serial)
{
    for (std::size_t i = 0; i < _live; ++i) {
        if (_records[i].serial == serial) return &_records[i];
    }
    return nullptr;
}

const AttackerTable::Record* AttackerTable::find(std::uint64_t serial) const
{
    for (std::size_t i = 0; i < _live; ++i) {
        if (_records[i].serial == serial) return &_records[i];
    }
    return nullptr;
}

void AttackerTable::add(std::uint64_t serial, Character* attacker, int attack, int hit)
{
    Record* record = findRecord(serial);
    // For a serial already listed, the stored attacker pointer stays and the argument is ignored.
    if (record == nullptr) {
        // Grows only when no spare slot is left; this may relocate the records, so the pointer is
        // taken afterwards.
        if (_live == _records.size()) {
            _records.emplace_back();
            _records.back().hits.reserve(_hitsReserved);
        }
        record = &_records[_live++];
        record->serial = serial;
        record->attacker = attacker;
        record->hits.clear();
    }
    for (const Hit& taken : record->hits) {
        if (taken.attack == attack && taken.hit == hit) return;
    }
    record->hits.push_back(Hit{attack, hit});
}

bool AttackerTable::contains(std::uint64_t serial, int attack, int hit) const
{
    const Record* record = find(serial);
    if (record == nullptr) return false;
    return std::any_of(record->hits.begin(), record->hits.end(),
                       [&](const Hit& taken) { return taken.attack == attack && taken.hit == hit; });
}

void AttackerTable::retire(Record* record)
{
    // Rotating keeps the order of the others and moves the slot, storage and
    // all, just past them.
    const auto at = _records.begin() + (record - _records.data());
    // With A, B, C live, retiring A gives B, C, A; _live drops to 2 and A's slot becomes the first
    // spare.
    std::rotate(at, at + 1, _records.begin() + static_cast<std::ptrdiff_t>(_live));
    --_live;
    Record& spare = _records[_live];
    spare.serial = 0;
    spare.attacker = nullptr;
    spare.hits.clear();
}

void AttackerTable::remove(std::uint64_t serial, int attack, int hit)
{
    Record* record = findRecord(serial);
    if (record == nullptr) return;
    std::vector<Hit>& hits = record->hits;
    const auto taken =
        std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.attack == attack && h.hit == hit; });
    if (taken == hits.end()) return;
    hits.erase(taken);
    // Must come last: after the rotation, record and hits may refer to another attacker's slot.
    if (hits.empty()) retire(record);
}

void AttackerTable::remove(std::uint64_t serial)
{
    if (Record* record = findRecord(serial)) retire(record);
}

void AttackerTable::clear()
{
    for (std::size_t i = 0; i < _live; ++i) {
        _records[i].serial = 0;
        _records[i].attacker = nullptr;
        _records[i].hits.clear();
    }
    _live = 0;
}

}  // namespace vellmoor
