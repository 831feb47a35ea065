// States the program cannot reach, said where the code relies on them. A broken invariant is a
// fault of the program, not of the user or the desktop: the debug and sanitizer builds stop at
// once with the condition and its place, the release builds take the invariant as given.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(NDEBUG)
#define ORV_INVARIANT(condition, why) ((void)0)
#else
#define ORV_INVARIANT(condition, why)                                                       \
  ((condition) ? (void)0                                                                    \
               : (std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", __FILE__,      \
                               __LINE__, #condition, why),                                   \
                  std::abort()))
#endif
