#pragma once

// Each dump's text kernel beside its plain writers, for tests and fuzz
// targets that hold the two to the same texts.

#include <cstdint>
#include <utility>
#include <vector>

#include "dump/fast_items.h"
#include "kernels/kernels.h"
#include "machine_levels.h"
#include "niblo_text_fast.h"
#include "niblo_text_plain.h"
#include "worve_text_fast.h"
#include "worve_text_plain.h"

struct WorveTexts {
  using Text = worve::FastText;
  static constexpr const char* kName = "worve";
  // Its line of eight items: each level's word line the machine runs.
  static std::vector<std::pair<const char*, FastItems<Text>::Line>> Lines() {
    std::vector<std::pair<const char*, FastItems<Text>::Line>> lines;
    for (const Kernels* level : MachineLevels()) lines.emplace_back(level->name, level->wordLine);
    return lines;
  }
  static void PlainItem(const unsigned char* record) { worve::WriteItem(worve::ValueOf(record)); }
  static void PlainLabel(std::uint16_t first) { worve::WriteLabel(first); }
};

struct NibloTexts {
  using Text = niblo::FastText;
  static constexpr const char* kName = "niblo";
  static std::vector<std::pair<const char*, FastItems<Text>::Line>> Lines() { return {{"niblo", Text::Line}}; }
  static void PlainItem(const unsigned char* byte) { niblo::WriteItem(*byte); }
  static void PlainLabel(std::uint16_t offset) { niblo::WriteLabel(offset); }
};
