#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count shared by every node and engine object.
// A fresh object has a count of zero; RefPtr takes the first reference.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_referenceCount; }
    void release()
    {
        if (--_referenceCount == 0) delete this;
    }
    int referenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int _referenceCount = 0;
};

// Owning smart pointer over a Ref. Copying retains, destruction releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : _object(object)
    {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get()))
    {
    }
    ~RefPtr()
    {
        if (_object) _object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(_object, other._object);
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(_object, other._object); }

private:
    T* _object = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
