// spral's notice at the end of a run names lines by their number in the
// whole run, which may pass 2^32 lines. (Some seconds of the plain level:
// the suite is one of the huge ones.)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kernels/kernel_choice.h"
#include "line_notice.h"

namespace {

constexpr std::uint64_t k4Gi = std::uint64_t{1} << 32;

// A notice told of 2^32 lines, each a CR alone, as the block walk tells
// them: a MiB at a time.
spral::LineNotice AfterFourGiLines() {
  static const std::vector<unsigned char> lines(std::size_t{1} << 20, '\r');
  const Kernels& kernels = DefaultKernels();
  spral::LineNotice notice;
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t told = 0; told < k4Gi; told += lines.size())
    notice.WholeUncut(kernels, lines.data(), lines.size(), lines.size());
  std::printf("2^32 lines told at the %s level in %.1f s\n", kernels.name,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return notice;
}

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// Line 2^32 + 1 holds a line feed without a CR before it, or is cut: each
// way a line reaches the notice names it so.
TEST(LineNoticeHuge, NamesLinesPastTheFirst4Gi) {
  struct Way {
    const char* what;
    std::uint64_t cut, lineFeeds;  // told of line 2^32 + 1
    std::function<void(spral::LineNotice&)> tell;
  };
  const std::string longLine(200, 'x');
  const Way ways[] = {
      {"a lone line feed in lines the block walk wrote", 0, 1,
       [](spral::LineNotice& n) { n.WholeUncut(DefaultKernels(), Bytes("ab\ncd\r\r"), 7, 2); }},
      {"a lone line feed in a line taken whole", 0, 1, [](spral::LineNotice& n) { n.Whole(Bytes("ab\ncd"), 5, 5, 8); }},
      {"a lone line feed in a line read", 0, 1, [](spral::LineNotice& n) { n.Read(Bytes("ab\ncd"), 5, {}, 5, 8); }},
      {"a line feed among the characters a read dropped", 1, 1,
       [](spral::LineNotice& n) { n.Read(Bytes("ab"), 2, {true, 1}, 2, 8); }},
      {"a line taken whole and cut", 1, 0,
       [&longLine](spral::LineNotice& n) { n.Whole(Bytes(longLine.c_str()), longLine.size(), 132, 8); }},
  };
  const spral::LineNotice before = AfterFourGiLines();
  ASSERT_EQ(before.LineFeeds(), 0u);
  ASSERT_EQ(before.Cut(), 0u);
  const Host::Conventions shell{};
  for (const Way& way : ways) {
    spral::LineNotice notice = before;
    way.tell(notice);
    const std::string text = notice.Text(shell);
    EXPECT_EQ(notice.Cut(), way.cut) << way.what;
    EXPECT_EQ(notice.LineFeeds(), way.lineFeeds) << way.what;
    if (way.cut != 0) {
      EXPECT_EQ(notice.FirstCut(), k4Gi + 1) << way.what;
      EXPECT_NE(text.find("the first is line 4294967297"), std::string::npos) << way.what << ": " << text;
    }
    if (way.lineFeeds != 0) {
      EXPECT_EQ(notice.FirstLineFeed(), k4Gi + 1) << way.what;
      EXPECT_NE(text.find("the first in line 4294967297"), std::string::npos) << way.what << ": " << text;
    }
  }
}

}  // namespace
