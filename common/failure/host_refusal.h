#pragma once

#include "failure/error_codes.h"

// Why the host refused what it was asked, in the one language of every
// host: the MS-DOS status that stands for it, and the system's own code,
// which only the host that gave it reads back (to say it in its words).
struct HostRefusal {
  int status = dos_status::kNone;
  int systemCode = 0;

  // Refused at all.
  constexpr explicit operator bool() const { return status != dos_status::kNone; }
  constexpr bool operator==(const HostRefusal&) const = default;
};
