#pragma once

#include <cstddef>
#include <cstdint>

// Texts of fixed-width output pieces, made once on first use and copied out
// from then on: the dumps' fast path, whose texts come from the same
// formatting as the plain path.
template <std::size_t Count, std::size_t Width>
class TextCache {
 public:
  struct CachedText {
    std::uint8_t length;  // 0 until made
    char text[Width];
  };

  // `make(index, text)` writes the text and gives its length (1 to Width).
  template <typename Make>
  const CachedText& Get(std::size_t index, Make&& make) {
    CachedText& cached = texts_[index];
    if (cached.length == 0) cached.length = static_cast<std::uint8_t>(make(index, cached.text));
    return cached;
  }

 private:
  CachedText texts_[Count] = {};
};
