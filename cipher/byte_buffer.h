#pragma once
// The byte buffer every part of the program passes around: a std::vector of bytes whose
// allocator leaves new elements uninitialised, so sizing a buffer that is about to be
// overwritten costs no pass of zeros. Elements given a value (resize(n, 0), a copy, an
// initializer list) get it as usual.

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace cipher {

template <class T>
struct default_init_allocator : std::allocator<T> {
  using std::allocator<T>::allocator;

  template <class U>
  struct rebind {
    using other = default_init_allocator<U>;
  };

  // Value-initialisation becomes default-initialisation: a byte keeps what the memory held.
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }

  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    std::construct_at(p, std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<std::uint8_t, default_init_allocator<std::uint8_t>>;

}  // namespace cipher
