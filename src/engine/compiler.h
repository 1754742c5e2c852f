// The compiler-specific macros of the library, in one place.
#pragma once

// KAVREL_ALWAYS_INLINE: every family's get and set inline the element engine and its name
// lookup, so that the compiler folds the family's probes, multiplier and bounds, all
// constants of its table, into the code of that get and set.
// KAVREL_UNROLL_PROBES: the probe loop of the name lookup is unrolled so that each probe's
// position becomes a constant of the code.
// KAVREL_UNROLL_MEASURE: so is the byte-by-byte measure of a short name, one test per byte:
// its KAVREL_MEASURE_PASSES passes, name_index::kInlineMeasure + 1 (name_index.h checks).
#define KAVREL_MEASURE_PASSES 25
#define KAVREL_PRAGMA(text) _Pragma(#text)
#define KAVREL_UNROLL(count) KAVREL_PRAGMA(GCC unroll count)
// KAVREL_NOINLINE: a routine kept out of its callers, where inlining it costs them more than
// the call (ale/record_codec.cpp says why).
#if defined(__GNUC__) || defined(__clang__)
#define KAVREL_ALWAYS_INLINE [[gnu::always_inline]] inline
#define KAVREL_NOINLINE [[gnu::noinline]]
#if defined(__OPTIMIZE__)  // an unoptimised build warns that it ignores the request
#define KAVREL_UNROLL_PROBES _Pragma("GCC unroll 8")
#define KAVREL_UNROLL_MEASURE KAVREL_UNROLL(KAVREL_MEASURE_PASSES)
#else
#define KAVREL_UNROLL_PROBES
#define KAVREL_UNROLL_MEASURE
#endif
#elif defined(_MSC_VER)
#define KAVREL_ALWAYS_INLINE __forceinline
#define KAVREL_NOINLINE __declspec(noinline)
#define KAVREL_UNROLL_PROBES
#define KAVREL_UNROLL_MEASURE
#else
#define KAVREL_ALWAYS_INLINE inline
#define KAVREL_NOINLINE
#define KAVREL_UNROLL_PROBES
#define KAVREL_UNROLL_MEASURE
#endif
