#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Text of 8-bit characters with a fixed capacity of at most 255; appending to a
// full string ends the run with the failure report, it never cuts silently.
class BoundedString {
 public:
  static constexpr std::size_t kMaxCapacity = 255;

  explicit BoundedString(std::size_t capacity);

  std::size_t Capacity() const { return capacity_; }
  std::size_t Size() const { return size_; }
  const unsigned char* Data() const { return data_; }
  unsigned char operator[](std::size_t i) const { return data_[i]; }

  void Clear() { size_ = 0; }
  // Appends one character; a full string ends the run (code 2151).
  void Append(unsigned char c) {
    if (size_ >= capacity_) Overflow();
    data_[size_++] = c;
  }
  // Appends characters that the caller has already fitted to the capacity.
  void AppendUnchecked(const unsigned char* p, std::size_t n) {
    std::memcpy(data_ + size_, p, n);
    size_ = static_cast<std::uint8_t>(size_ + n);
  }
  void Assign(std::string_view text);  // Append, one character at a time

  std::string_view View() const { return {reinterpret_cast<const char*>(data_), size_}; }
  std::string Str() const { return std::string(View()); }

 private:
  [[noreturn]] static void Overflow();

  unsigned char data_[kMaxCapacity];
  std::uint8_t size_ = 0;
  std::uint8_t capacity_;
};
