// Input that may wait (a FIFO without a writer, a terminal opened by name):
// what the program wrote before must be out before it waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "dump_banners.h"
#ifndef _WIN32
#include "fifo_writer.h"
#endif
#include "program_runner.h"

namespace {


TEST(WaitingInput, BannerComesBeforeAFifoIsOpened) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder holds no FIFO";
#else
  ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir / "FIFO").c_str(), 0600), 0);
  ProgramRun run;
  run.program = "niblo";
  run.args = {"FIFO"};
  run.directory = dir.Path();
  run.inputFrom = InputFrom::kDevNull;
  bool written = false;
  // Only once the banner is out is there a writer for the FIFO.
  run.then = {{kNibloBanner, "", [&] {
                 EXPECT_TRUE(FeedFifo(dir / "FIFO", {"AB"}, 10)) << "the program never opened the FIFO";
                 written = true;
               }}};
  run.timeoutSeconds = 10;
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_FALSE(r.timedOut) << "the banner stayed in the buffer while the program waited";
  EXPECT_TRUE(written);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kNibloBanner + "\r\n    0 :0000|   A 65:41 B 66:42\r\n\r\n");
#endif
}

// At a terminal opened by name, the banner shows at once, and each line's
// dump after Enter, before the next line is typed.
TEST(WaitingInput, TerminalByNameShowsEachLinesDump) {
#ifdef _WIN32
  GTEST_SKIP() << "a terminal by path name is POSIX's; on Windows the console is CON, standard input";
#else
  ProgramRun run;
  run.program = "niblo";
  run.args = {"\\dev\\tty"};
  run.inputFrom = InputFrom::kTerminal;
  run.then = {{kNibloBanner, "AB\n"}, {"B 66:42", "C\n"}, {"C 67:43", "\x04"}};
  run.timeoutSeconds = 10;
  ProgramResult r = RunBuiltProgram(run);
  EXPECT_FALSE(r.timedOut) << "output waited behind the read: " << r.out;
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kNibloBanner +
                       "\r\n    0 :0000|   A 65:41 B 66:42 . 13:0D . 10:0A C 67:43 . 13:0D . 10:0A\r\n\r\n");
#endif
}

}  // namespace
