#include "game/actors/AttackerTable.h"

#include <algorithm>

namespace vellmoor {

std::vector<AttackerTable::Record>::iterator AttackerTable::findRecord(std::uint64_t serial)
{
    return std::find_if(_records.begin(), _records.end(), [serial](const Record& r) { return r.serial == serial; });
}

const AttackerTable::Record* AttackerTable::find(std::uint64_t serial) const
{
    for (const Record& record : _records) {
        if (record.serial == serial) return &record;
    }
    return nullptr;
}

void AttackerTable::add(std::uint64_t serial, Character* attacker, int attack, int hit)
{
    auto it = findRecord(serial);
    if (it == _records.end()) {
        _records.push_back(Record{serial, attacker, {}});
        it = std::prev(_records.end());
    }
    it->hits[attack].insert(hit);
}

bool AttackerTable::contains(std::uint64_t serial, int attack, int hit) const
{
    const Record* record = find(serial);
    if (record == nullptr) return false;
    const auto attackHits = record->hits.find(attack);
    return attackHits != record->hits.end() && attackHits->second.count(hit) != 0;
}

void AttackerTable::remove(std::uint64_t serial, int attack, int hit)
{
    auto it = findRecord(serial);
    if (it == _records.end()) return;
    auto attackHits = it->hits.find(attack);
    if (attackHits == it->hits.end()) return;
    attackHits->second.erase(hit);
    if (attackHits->second.empty()) it->hits.erase(attackHits);
    if (it->hits.empty()) _records.erase(it);
}

void AttackerTable::remove(std::uint64_t serial)
{
    auto it = findRecord(serial);
    if (it != _records.end()) _records.erase(it);
}

}  // namespace vellmoor
