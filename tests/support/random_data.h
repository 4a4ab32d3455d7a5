#pragma once

// Random input for tests, made to reach the paths under test: text keeps
// byte 26 (the end of text) out unless a test places it, and sizes are the
// caller's, so that runs can cross the 4096- and 65536-byte blocks.

#include <cstddef>
#include <random>
#include <string>

// Any byte values.
inline std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A random byte that is not byte 26.
inline char RandomTextByte(std::mt19937& random) {
  unsigned char c;
  do c = static_cast<unsigned char>(random() & 0xFF);
  while (c == 26);
  return static_cast<char>(c);
}

// Text lines ended by CR LF, with now and then a lone CR or LF: short and
// long lines, runs of tabs that reach the column limit, lines beyond the
// 132 characters that the line input keeps, and every byte but 26.
inline std::string RandomText(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  static const char kCommon[] = "abcdefgh   \t\t\t";
  std::string text;
  text.reserve(size + 400);
  while (text.size() < size) {
    const unsigned pick = random() % 100;
    if (pick < 2) text.append(random() % 300, 'x');
    else if (pick < 5) text.append(random() % 40, '\t');
    else if (pick < 20) text += "\r\n";
    else if (pick < 22) text += random() % 2 ? '\r' : '\n';
    else if (pick < 30) text += RandomTextByte(random);
    else text += kCommon[random() % (sizeof kCommon - 1)];
  }
  text.resize(size);
  return text;
}

// One line of `size` characters without a line end: letters, tabs at about
// one place in `tabEvery`, and other bytes but CR, LF and 26.
inline std::string RandomLine(std::mt19937& random, std::size_t size, unsigned tabEvery = 4) {
  std::string line(size, 'a');
  for (char& c : line) {
    if (random() % tabEvery == 0) {
      c = '\t';
      continue;
    }
    do c = random() % 2 ? static_cast<char>('a' + random() % 26) : RandomTextByte(random);
    while (c == '\r' || c == '\n' || c == '\t');
  }
  return line;
}
