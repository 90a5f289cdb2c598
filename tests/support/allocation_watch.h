#pragma once
// The largest block SDL and the libraries over it (image decoders, the mixer)
// ask for while a watch is installed. Blocks above kRefused are refused, so a
// fault shows as a number, not as gigabytes taken from the machine.

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

class AllocationWatch {
 public:
  static constexpr size_t kRefused = size_t{256} << 20;

  AllocationWatch() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, free_);
  }
  ~AllocationWatch() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  size_t Largest() const { return largest_; }

 private:
  static bool Allowed(size_t n) {
    largest_ = std::max(largest_, n);
    return n <= kRefused;
  }
  static void* Malloc(size_t n) { return Allowed(n) ? malloc_(n) : nullptr; }
  static void* Calloc(size_t count, size_t n) {
    return Allowed(n && count > SIZE_MAX / n ? SIZE_MAX : count * n) ? calloc_(count, n) : nullptr;
  }
  static void* Realloc(void* p, size_t n) { return Allowed(n) ? realloc_(p, n) : nullptr; }

  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
  static inline size_t largest_ = 0;
};
