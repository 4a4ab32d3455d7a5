/*
 * Fills a string of fixed capacity: an append larger than the room left keeps what fits, then
 * reports the overflow through FailStringTooLong.
 */
#include "bounded_string.h"

#include <cstring>

#include "failure.h"

// Clamped before the cast, as a capacity of 300 would otherwise narrow to 44.
BoundedString::BoundedString(std::size_t capacity)
    : capacity_(static_cast<std::uint8_t>(capacity > kMaxCapacity ? kMaxCapacity : capacity)) {}

void BoundedString::Overflow() { FailStringTooLong(); }

// What fits is appended before the run ends, as one Append at a time would.
void BoundedString::AppendRepeated(unsigned char c, std::size_t n) {
  const std::size_t room = capacity_ - size_;
  std::memset(data_ + size_, c, n < room ? n : room);
  size_ = static_cast<std::uint8_t>(size_ + (n < room ? n : room));
  // Comes last, so the size already counts what was kept.
  if (n > room) Overflow();
}

void BoundedString::AppendRun(const unsigned char* p, std::size_t n) {
  const std::size_t room = capacity_ - size_;
  AppendUnchecked(p, n < room ? n : room);
  if (n > room) Overflow();
}

void BoundedString::Assign(std::string_view text) {
  Clear();
  for (char c : text) Append(static_cast<unsigned char>(c));
}
