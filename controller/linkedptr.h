// A global pointer of the controller that a lower layer sees too: every assignment also hands the
// object to the lower layer's view of it, so the two never disagree.
#pragma once

namespace controller {

template <typename T>
class TLinkedPtr {
public:
  using Link = void (*)(T*);
  explicit constexpr TLinkedPtr(Link link) : link(link) {}
  TLinkedPtr(const TLinkedPtr&) = delete;
  TLinkedPtr& operator=(const TLinkedPtr&) = delete;
  TLinkedPtr& operator=(T* object) {
    current = object;
    link(object);
    return *this;
  }
  operator T*() const { return current; }
  T* operator->() const { return current; }

private:
  T* current = nullptr;
  Link link;
};

} // namespace controller
