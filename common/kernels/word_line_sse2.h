#pragma once

// The word line on SSE2: eight items, a whole line's worth, from 16 bytes of
// records at once; the digits of all eight values side by side, then turned
// into eight texts. Writes kWordLineSlack bytes beyond the 72 of the items.
// A template over the including level's tag, so that each level's file
// has a copy of its own, built for that level alone.

#include <emmintrin.h>

#include "kernels/kernels.h"

namespace word_line {

template <class Tag>
void WordLineSse2(char* p, const unsigned char* records) {
  const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(records));
  const __m128i zero = _mm_setzero_si128();
  const __m128i negative = _mm_cmpgt_epi16(zero, value);
  const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(value, negative), negative);  // 32768 fits unsigned

  // x / 10 is (x * 0xCCCD) >> 19 for every 16-bit x.
  const __m128i tenth = _mm_set1_epi16(static_cast<short>(0xCCCD));
  const __m128i ten = _mm_set1_epi16(10);
  const __m128i zeroChar = _mm_set1_epi16('0');
  __m128i digit[5];
  __m128i rest = magnitude;
  for (int k = 0; k < 4; ++k) {
    const __m128i next = _mm_srli_epi16(_mm_mulhi_epu16(rest, tenth), 3);
    digit[k] = _mm_add_epi16(_mm_sub_epi16(rest, _mm_mullo_epi16(next, ten)), zeroChar);
    rest = next;
  }
  digit[4] = _mm_add_epi16(rest, zeroChar);

  // below[k]: the magnitude is below 10 to the power k + 1.
  __m128i below[4];
  const short kLimits[4] = {9, 99, 999, 9999};
  for (int k = 0; k < 4; ++k) below[k] = _mm_cmpeq_epi16(_mm_subs_epu16(magnitude, _mm_set1_epi16(kLimits[k])), zero);

  // Where a digit is missing: a blank, or the minus sign right in front of the first digit.
  const __m128i blank = _mm_set1_epi16(' ');
  const __m128i toMinus = _mm_and_si128(negative, _mm_set1_epi16(' ' ^ '-'));
  auto character = [&](const __m128i& digitChar, const __m128i& missing, const __m128i& minusHere) {
    const __m128i lead = _mm_xor_si128(blank, _mm_and_si128(toMinus, minusHere));
    return _mm_or_si128(_mm_andnot_si128(missing, digitChar), _mm_and_si128(missing, lead));
  };
  const __m128i all = _mm_cmpeq_epi16(zero, zero);
  // Field characters from the left: c0 is never a digit.
  const __m128i c5 = digit[0];
  const __m128i c4 = character(digit[1], below[0], all);
  const __m128i c3 = character(digit[2], below[1], _mm_andnot_si128(below[0], all));
  const __m128i c2 = character(digit[3], below[2], _mm_andnot_si128(below[1], all));
  const __m128i c1 = character(digit[4], below[3], _mm_andnot_si128(below[2], all));
  const __m128i c0 = _mm_xor_si128(blank, _mm_andnot_si128(below[3], toMinus));

  const __m128i printable =
      _mm_and_si128(_mm_cmpgt_epi16(value, _mm_set1_epi16(31)), _mm_cmplt_epi16(value, _mm_set1_epi16(127)));
  const __m128i view = _mm_or_si128(_mm_and_si128(printable, value), _mm_andnot_si128(printable, _mm_set1_epi16('.')));

  // Eight rows of eight characters (view, c0 .. c5, blank) turned into eight
  // items of eight characters.
  const __m128i r0 = _mm_packus_epi16(view, c0);
  const __m128i r1 = _mm_packus_epi16(c1, c2);
  const __m128i r2 = _mm_packus_epi16(c3, c4);
  const __m128i r3 = _mm_packus_epi16(c5, blank);
  const __m128i t0 = _mm_unpacklo_epi8(r0, _mm_srli_si128(r0, 8));
  const __m128i t1 = _mm_unpacklo_epi8(r1, _mm_srli_si128(r1, 8));
  const __m128i t2 = _mm_unpacklo_epi8(r2, _mm_srli_si128(r2, 8));
  const __m128i t3 = _mm_unpacklo_epi8(r3, _mm_srli_si128(r3, 8));
  const __m128i u0 = _mm_unpacklo_epi16(t0, t1);
  const __m128i u1 = _mm_unpackhi_epi16(t0, t1);
  const __m128i u2 = _mm_unpacklo_epi16(t2, t3);
  const __m128i u3 = _mm_unpackhi_epi16(t2, t3);
  const __m128i items[4] = {_mm_unpacklo_epi32(u0, u2), _mm_unpackhi_epi32(u0, u2), _mm_unpacklo_epi32(u1, u3),
                            _mm_unpackhi_epi32(u1, u3)};
  const __m128i blanks = _mm_set1_epi8(' ');
  for (int i = 0; i < 4; ++i) {
    // Each item's eight characters and its ninth, a blank.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 18 * i), _mm_unpacklo_epi64(items[i], blanks));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 18 * i + 9), _mm_unpackhi_epi64(items[i], blanks));
  }
}

}  // namespace word_line
