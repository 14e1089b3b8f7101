/*
 * Finds a finished damage number by its reference counts alone and hands it out again, so nothing
 * has to report a rise as over. take and keep share _next, the index of the oldest number: take
 * moves it past the one reused, and keep inserts at it and then steps over the newcomer.
 */
#include "game/actors/BloodTextPool.h"

#include <algorithm>

namespace vellmoor {

BloodTextPool& BloodTextPool::shared()
{
    static BloodTextPool pool;
    return pool;
}

bool BloodTextPool::idle(const Entry& entry)
{
    // Out of the tree and past the end-of-frame release.
    if (entry.label->referenceCount() != 1 || entry.label->getParent() != nullptr) return false;
    // A number made but never shown still has its action waiting to run.
    if (entry.rise->referenceCount() != 1) entry.label->stopAllActions();
    return entry.rise->referenceCount() == 1;
}

BloodTextPool::Entry* BloodTextPool::take(const std::string& font, const std::string& text)
{
    const std::size_t n = _entries.size();
    for (std::size_t k = 0; k < n && k < _searched; ++k) {
        const std::size_t i = (_next + k) % n;
        Entry& entry = _entries[i];
        if (!idle(entry)) continue;
        if (!entry.label->reuseWithBMFont(font, text)) return nullptr;
        _next = (i + 1) % n;
        return &entry;
    }
    return nullptr;
}

void BloodTextPool::keep(engine::Label* label, engine::Action* rise)
{
    if (label == nullptr || rise == nullptr || _entries.size() >= _capacity) return;
    // With three entries and _next at 1, the new number goes to index 1 and _next becomes 2, where
    // the old index 1 now stands.
    const std::size_t at = std::min(_next, _entries.size());
    _entries.insert(_entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{label, rise});
    _next = (at + 1) % _entries.size();
}

void BloodTextPool::clear()
{
    _entries.clear();
    _next = 0;
}

}  // namespace vellmoor
