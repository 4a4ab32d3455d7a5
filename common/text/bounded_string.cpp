/*
 * Caps a requested capacity, so 300 becomes 255, and fails an overlong Assign only once the string
 * is full.
 */
#include "text/bounded_string.h"

#include "failure/failure.h"

BoundedString::BoundedString(std::size_t capacity)
    : capacity_(static_cast<std::uint8_t>(capacity > kMaxCapacity ? kMaxCapacity : capacity)) {}

void BoundedString::Overflow() { FailStringTooLong(); }

void BoundedString::Assign(std::string_view text) {
  Clear();
  for (char c : text) Append(static_cast<unsigned char>(c));
}
