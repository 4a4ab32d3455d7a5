# cmake -DFROM=file -DTO=file -P CrLfText.cmake: FROM with CR LF line ends,
# as Windows' own text files have them.
file(READ ${FROM} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
