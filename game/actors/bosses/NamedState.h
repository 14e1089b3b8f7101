#pragma once

namespace vellmoor {

// A state that can say its name (the bosses' states do, so that a trace of a
// fight can tell which of them a boss went through).
class NamedState {
public:
    virtual ~NamedState() = default;
    virtual const char* getName() const = 0;
};

// The name of state when it has one, else nullptr.
template <class S>
const char* stateName(const S* state)
{
    const auto* named = dynamic_cast<const NamedState*>(state);
    return named != nullptr ? named->getName() : nullptr;
}

}  // namespace vellmoor
