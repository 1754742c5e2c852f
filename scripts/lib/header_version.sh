# shellcheck shell=bash
# header_version BUILD: the version that the CMake build BUILD wrote into its public header
# (KAVREL_VERSION_MAJOR.MINOR.PATCH), which is the project's version. Sourced by
# scripts/release and scripts/check-release.
header_version() {
  sed -n 's/^#define KAVREL_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' "$1/include/KavrelDLL.h" | paste -sd.
}
