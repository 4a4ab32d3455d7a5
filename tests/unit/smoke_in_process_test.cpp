/*
 * Runs niblo on a nine-byte file in a fake host and compares the whole dump: eight bytes fill the
 * first row, the ninth opens the row at offset 8.
 */
#include <gtest/gtest.h>

#include "crlf.h"
#include "in_process.h"
#include "niblo.h"
#include "program_bodies.h"

TEST(InProcess, NibloDumpsANamedFile) {
  FakeHost host;
  host.AddFile("NINE", std::string("AB\n\xff\0~\x7f a", 9));
  RunResult r = RunInProcess(host, " NINE", NibloRun, &niblo::Location());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Crlf("Byte File Dump program -- output in base 10 and base 16\n\n\n"
                        "    0 :0000|   A 65:41 B 66:42 . 10:0A .255:FF .  0:00 ~126:7E .127:7F   32:20\n"
                        "    8 :0008|   a 97:61\n\n"));
}
