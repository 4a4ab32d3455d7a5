#pragma once

// Each dump's text kernel beside its plain writers, for tests and fuzz
// targets that hold the two to the same texts.

#include <cstdint>

#include "niblo_text_fast.h"
#include "output/output.h"
#include "niblo_text_plain.h"
#include "worve_text_fast.h"
#include "worve_text_plain.h"

struct WorveTexts {
  using Text = worve::FastText;
  static constexpr const char* kName = "worve";
  static void PlainItem(Output& out, const unsigned char* record) { worve::WriteItem(out, worve::ValueOf(record)); }
  static void PlainLabel(Output& out, std::uint16_t first) { worve::WriteLabel(out, first); }
};

struct NibloTexts {
  using Text = niblo::FastText;
  static constexpr const char* kName = "niblo";
  static void PlainItem(Output& out, const unsigned char* byte) { niblo::WriteItem(out, *byte); }
  static void PlainLabel(Output& out, std::uint16_t offset) { niblo::WriteLabel(out, offset); }
};
