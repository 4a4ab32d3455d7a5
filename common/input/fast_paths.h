#pragma once

// One switch for every program's fast paths. They must write exactly what the
// plain paths write; tests turn them off to run the plain paths alone.
namespace fast_paths_detail {
inline bool on = true;
}

inline bool FastPathsOn() { return fast_paths_detail::on; }
inline void UseFastPaths(bool on) { fast_paths_detail::on = on; }

