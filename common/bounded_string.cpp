#include "bounded_string.h"

#include <cstring>

#include "failure.h"

BoundedString::BoundedString(std::size_t capacity)
    : capacity_(static_cast<std::uint8_t>(capacity > kMaxCapacity ? kMaxCapacity : capacity)) {}

void BoundedString::Append(unsigned char c) {
  if (size_ >= capacity_) FailStringTooLong();
  data_[size_++] = c;
}

void BoundedString::AppendUnchecked(const unsigned char* p, std::size_t n) {
  std::memcpy(data_ + size_, p, n);
  size_ = static_cast<std::uint8_t>(size_ + n);
}

void BoundedString::Assign(std::string_view text) {
  Clear();
  for (char c : text) Append(static_cast<unsigned char>(c));
}
