# Sourced by scripts/test-windows and scripts/package-windows, from the top of the source
# tree: installs the MinGW-w64 cross toolchains, Wine and the LLVM tools when they are
# missing, finds the Wine loaders, builds a Windows preset, and runs programs in throwaway
# Wine prefixes that are removed when the script exits, as are the folders named in
# windows_scratch_dirs. The 32-bit Wine comes from Debian's
# i386 architecture, which this adds to dpkg (installing it also upgrades the amd64 packages
# that share a version with their i386 twins). llvm-dlltool makes the import library for
# Microsoft's linker; clang and lld-link build a host with that library as Microsoft's
# tools would.

windows_install_tools() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "${0##*/}: adding the i386 architecture to dpkg for the 32-bit Wine"
    local run=()
    [ "$(id -u)" -eq 0 ] || run=(sudo)
    "${run[@]}" dpkg --add-architecture i386
  fi
  scripts/install-deps g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 wine64 wine32:i386 \
    llvm clang lld

  # Debian keeps the Wine loaders and servers off PATH: wine64 and wineserver64 come with
  # wine64, wine and wineserver32 with wine32.
  local wine64_files wine32_files
  wine64_files=$(dpkg -L wine64)
  wine32_files=$(dpkg -L wine32:i386)
  wine64_loader=$(grep -m1 '/wine64$' <<<"$wine64_files")
  wine64_server=$(grep -m1 '/wineserver64$' <<<"$wine64_files")
  wine32_loader=$(grep -m1 '/wine/wine$' <<<"$wine32_files")
  wine32_server=$(grep -m1 '/wineserver32$' <<<"$wine32_files")
  windows_prefixes=()
  windows_scratch_dirs=()
  trap windows_clean_up EXIT
}

# windows_preset_tools PRESET: sets wine_architecture, wine_loader and wine_server for the
# word size of the preset (windows-x64 or windows-x86).
windows_preset_tools() {
  case "$1" in
    windows-x64) wine_architecture=win64 wine_loader=$wine64_loader wine_server=$wine64_server ;;
    windows-x86) wine_architecture=win32 wine_loader=$wine32_loader wine_server=$wine32_server ;;
    *) echo "${0##*/}: no Windows preset $1" >&2; return 2 ;;
  esac
}

# windows_build PRESET: configures (warnings as errors, tests run by the preset's Wine) and
# builds the preset in its build directory; a build that is up to date costs seconds.
windows_build() {
  windows_preset_tools "$1"
  cmake --preset "$1" -DKAVREL_WERROR=ON -DKAVREL_WINE="$wine_loader" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}

# windows_new_prefix: sets wine_prefix to a new, empty folder for a Wine prefix of the word
# size that windows_preset_tools chose last; it is removed when the script exits.
windows_new_prefix() {
  wine_prefix=$(mktemp -d)
  windows_prefixes+=("$wine_prefix:$wine_server")
}

# windows_wine COMMAND...: runs COMMAND with Wine's environment set for the prefix of
# windows_new_prefix. The prefix raises no dialogs (the .NET and HTML engines that a new
# prefix would offer to install are switched off) and Wine prints no debug output.
windows_wine() {
  WINEPREFIX=$wine_prefix WINEARCH=$wine_architecture WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

# windows_stop_prefix: ends the Wine server of the prefix of windows_new_prefix.
windows_stop_prefix() {
  WINEPREFIX=$wine_prefix "$wine_server" -k 2>/dev/null || true
}

# On exit: ends the Wine server of every prefix, removes the prefixes and every folder that
# the script put in windows_scratch_dirs.
windows_clean_up() {
  local entry
  for entry in "${windows_prefixes[@]}"; do
    WINEPREFIX=${entry%%:*} "${entry#*:}" -k 2>/dev/null || true
    rm -rf "${entry%%:*}"
  done
  rm -rf "${windows_scratch_dirs[@]}"
}
