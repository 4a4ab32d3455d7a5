/* Benchmark inputs, the same bytes on every machine for a given seed.
 *
 *   gen random SIZE SEED OUT         SIZE random bytes
 *   gen text SIZE SEED CRLF LF       DOS text of exactly SIZE bytes, and the
 *                                    same lines ended by LF alone; prints
 *                                    the size of the LF file
 *   gen tabs SIZE SEED CRLF LF       the same for a tab-heavy text: words
 *                                    between runs of one or two tabs, lines
 *                                    of up to 120 characters
 *   gen short SIZE SEED CRLF LF      the same for short lines: 0 to 12 words
 *                                    of 1 to 21 characters, about 29 bytes
 *                                    and 1.6 tabs a line
 *
 * The text has lines under 132 characters (the expander's line capacity)
 * whose expansion at width 8 stays far below its 249-column limit, so that
 * the expander and GNU expand do the same work and give the same lines. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static uint64_t state;

static uint64_t Next(void) { /* splitmix64 */
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static unsigned Below(unsigned n) { return (unsigned)(Next() % n); }

static FILE *Create(const char *path) {
  FILE *f = fopen(path, "wb");
  if (!f) {
    perror(path);
    exit(1);
  }
  setvbuf(f, NULL, _IOFBF, 1 << 20);
  return f;
}

static void Close(FILE *f, const char *path) {
  if (ferror(f) || fclose(f) != 0) {
    perror(path);
    exit(1);
  }
}

static void Random(long long size, const char *path) {
  FILE *f = Create(path);
  unsigned char block[1 << 16];
  while (size > 0) {
    size_t n = size < (long long)sizeof block ? (size_t)size : sizeof block;
    for (size_t i = 0; i < n; i += 8) {
      uint64_t v = Next();
      memcpy(block + i, &v, n - i < 8 ? n - i : 8);
    }
    fwrite(block, 1, n, f);
    size -= (long long)n;
  }
  Close(f, path);
}

enum { kMaxChars = 131, kMaxColumn = 200 };

/* One line of words separated by blanks and tabs, some indented by tabs.
 * Returns its length; the line end is not included. */
static int Line(char *line) {
  unsigned kind = Below(100);
  if (kind < 6) return 0;
  int target = kind < 16 ? 1 + (int)Below(20) : kind < 86 ? 20 + (int)Below(70) : 90 + (int)Below(42);
  int len = 0, column = 0;
  for (unsigned indent = Below(4); indent > 0 && len < target; --indent) {
    line[len++] = '\t';
    column += 8 - column % 8;
  }
  while (len < target) {
    int word = 1 + (int)Below(10);
    if (len + word > kMaxChars || column + word > kMaxColumn) break;
    for (int i = 0; i < word; ++i) line[len++] = (char)(33 + Below(94));
    column += word;
    if (len >= target) break;
    unsigned gap = Below(10);
    int tabs = gap < 6 ? 0 : gap < 9 ? 1 : 2;
    if (tabs == 0) {
      if (len + 1 > kMaxChars) break;
      line[len++] = ' ';
      ++column;
    }
    for (; tabs > 0; --tabs) {
      int next = column + 8 - column % 8;
      if (len + 1 > kMaxChars || next > kMaxColumn) break;
      line[len++] = '\t';
      column = next;
    }
  }
  return len;
}

/* Words of one to eight characters, each followed by one or two tabs. */
static int TabLine(char *line) {
  enum { kMaxTabChars = 120 };
  int target = 1 + (int)Below(kMaxTabChars);
  int len = 0, column = 0;
  while (len < target) {
    int word = 1 + (int)Below(8);
    if (len + word > kMaxTabChars || column + word > kMaxColumn) break;
    for (int i = 0; i < word; ++i) line[len++] = (char)(33 + Below(94));
    column += word;
    for (int tabs = 1 + (int)Below(2); tabs > 0 && len < target; --tabs) {
      int next = column + 8 - column % 8;
      if (len + 1 > kMaxTabChars || next > kMaxColumn) break;
      line[len++] = '\t';
      column = next;
    }
  }
  return len;
}

/* Short lines, as in source code and lists: mostly few and short words,
 * some indented, words parted by a blank or a tab. */
static int ShortLine(char *line) {
  int words = (int)(Below(12) + Below(1 + Below(13))) / 2;
  int len = 0, column = 0;
  for (unsigned indent = Below(5); indent > 2; --indent) {
    line[len++] = '\t';
    column += 8 - column % 8;
  }
  for (int w = 0; w < words; ++w) {
    int word = 1 + (int)Below(1 + Below(21));
    if (len + 1 + word > kMaxChars || column + 8 + word > kMaxColumn) break;
    if (w > 0) {
      int tab = Below(3) == 0;
      line[len++] = tab ? '\t' : ' ';
      column = tab ? column + 8 - column % 8 : column + 1;
    }
    for (int i = 0; i < word; ++i) line[len++] = (char)(33 + Below(94));
    column += word;
  }
  return len;
}

static void Text(long long size, int (*make)(char *), const char *crlf_path, const char *lf_path) {
  FILE *crlf = Create(crlf_path), *lf = Create(lf_path);
  long long left = size, lf_size = 0;
  char line[kMaxChars + 2];
  while (left > 0) {
    int n;
    if (left > 2 * (kMaxChars + 2)) {
      n = make(line);
    } else {
      /* The tail: plain lines that make the size come out exact. */
      n = left - 2 > 100 ? 100 : (int)(left - 2);
      if (left - (n + 2) == 1) --n;
      memset(line, 'x', (size_t)n);
    }
    fwrite(line, 1, (size_t)n, crlf);
    fwrite("\r\n", 1, 2, crlf);
    fwrite(line, 1, (size_t)n, lf);
    fwrite("\n", 1, 1, lf);
    left -= n + 2;
    lf_size += n + 1;
  }
  Close(crlf, crlf_path);
  Close(lf, lf_path);
  printf("%lld\n", lf_size);
}

int main(int argc, char **argv) {
  if (argc >= 5) {
    long long size = atoll(argv[2]);
    state = strtoull(argv[3], NULL, 10);
    if (strcmp(argv[1], "random") == 0 && argc == 5) {
      Random(size, argv[4]);
      return 0;
    }
    int (*make)(char *) = strcmp(argv[1], "tabs") == 0    ? TabLine
                          : strcmp(argv[1], "short") == 0 ? ShortLine
                          : strcmp(argv[1], "text") == 0  ? Line
                                                          : NULL;
    if (make && argc == 6 && size >= 2) {
      Text(size, make, argv[4], argv[5]);
      return 0;
    }
  }
  fprintf(stderr, "usage: gen random SIZE SEED OUT | gen text|tabs|short SIZE SEED CRLF LF\n");
  return 2;
}
