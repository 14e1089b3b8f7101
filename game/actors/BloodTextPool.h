#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/text/Label.h"

namespace vellmoor {

// The damage numbers of the battle, made once and shown again. A number whose
// rise is over leaves the tree (its action removes it) and, once nothing but
// this pool holds it, the next hit takes it back: the label restarted from a
// new label's state with the new text, and the very action it ran, which
// starts over when it is run again. So hits allocate nothing once as many
// numbers as ever rise at once have been made.
class BloodTextPool {
public:
    struct Entry {
        engine::RefPtr<engine::Label> label;
        engine::RefPtr<engine::Action> rise;
    };

    // More than this many numbers rising at once are made afresh and not kept
    // (a ring of arrows over 160 enemies raises some three thousand).
    static constexpr std::size_t _capacity = 8192;
    // Idle numbers looked for from the oldest on; when these are all still
    // rising, so (nearly always) is every younger one.
    static constexpr std::size_t _searched = 8;

    static BloodTextPool& shared();

    // An idle number made what Label::createWithBMFont(font, text) makes, with
    // the action it ran before (not running); nullptr when none is idle (or
    // the font file is missing). The entry stays valid until keep or clear.
    Entry* take(const std::string& font, const std::string& text);
    // Keeps a new number and the action it runs, while there is room: in the
    // ring as the youngest, just before the oldest.
    void keep(engine::Label* label, engine::Action* rise);
    // Drops every number (a new start-up of the game).
    void clear();
    std::size_t size() const { return _entries.size(); }

private:
    static bool idle(const Entry& entry);

    std::vector<Entry> _entries;
    // A ring in the order the numbers were shown, which is the order their
    // rises end: _next is the oldest, just after the one taken last.
    std::size_t _next = 0;
};

}  // namespace vellmoor
