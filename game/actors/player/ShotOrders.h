#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

namespace vellmoor {

// The hero's shots waiting for their moment: each one a small callable
// (what to launch, given the hit number it carries) kept by value in a slot,
// so that the timer waiting for it needs to hold no more than the slot's
// number. Slots of shots gone are reused, so ordering a shot allocates
// nothing once as many have waited at once as the fight ever needs.
class ShotOrders {
public:
    // Room for a callable: the hero and a few numbers.
    static constexpr std::size_t _capacity = 40;

    // Keeps fire until run; the slot's number for run. fire must be small
    // and trivially copyable (a lambda capturing a pointer and numbers).
    template <class Fire>
    int add(Fire fire)
    {
        static_assert(sizeof(Fire) <= _capacity, "a shot order keeps a few numbers at most");
        static_assert(alignof(Fire) <= alignof(std::max_align_t));
        static_assert(std::is_trivially_copyable_v<Fire> && std::is_trivially_destructible_v<Fire>);
        Order order;
        ::new (static_cast<void*>(order.storage)) Fire(fire);
        order.call = [](const unsigned char* storage, int hit) {
            (*std::launder(reinterpret_cast<const Fire*>(storage)))(hit);
        };
        if (_free.empty()) {
            _orders.push_back(order);
            return static_cast<int>(_orders.size() - 1);
        }
        const int slot = _free.back();
        _free.pop_back();
        _orders[static_cast<std::size_t>(slot)] = order;
        return slot;
    }

    // Frees the slot, then runs what it held with hit (which may order more
    // shots). Nothing happens for a slot that holds nothing.
    void run(int slot, int hit)
    {
        if (slot < 0 || static_cast<std::size_t>(slot) >= _orders.size()) return;
        const Order order = _orders[static_cast<std::size_t>(slot)];
        if (order.call == nullptr) return;
        _orders[static_cast<std::size_t>(slot)].call = nullptr;
        _free.push_back(slot);
        order.call(order.storage, hit);
    }

    // Forgets every waiting shot (their timers are gone), keeping the storage.
    void clear()
    {
        _free.clear();
        for (std::size_t i = _orders.size(); i-- > 0;) {
            _orders[i].call = nullptr;
            _free.push_back(static_cast<int>(i));
        }
    }

    // Shots waiting.
    std::size_t pending() const { return _orders.size() - _free.size(); }

private:
    struct Order {
        alignas(std::max_align_t) unsigned char storage[_capacity];
        void (*call)(const unsigned char* storage, int hit) = nullptr;
    };

    std::vector<Order> _orders;
    std::vector<int> _free;
};

}  // namespace vellmoor
