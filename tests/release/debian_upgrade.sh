#!/usr/bin/env bash
# The Debian packages' promise to hosts, and a package build that what is installed cannot
# taint, tried as a packager and a user meet them. V is the release in DIST, N the next
# version (V with its patch number raised), built from V's source tarball as scripts/release
# builds it:
#   1. N is built on this machine without the packages, then rebuilt (the same tree, every
#      packaging step again) with V's three packages installed: each package's control
#      fields are the same both times;
#   2. a host package (tests/consumer/project, built by debhelper against V's installed
#      libkavreldll-dev) depends on libkavreldll1 (>= 1.0.0), the first version with every
#      export, not on V alone;
#   3. the host runs against V's library, and again once libkavreldll1 is upgraded to N under
#      it, with dpkg and apt finding nothing broken.
#   tests/release/debian_upgrade.sh DIST WORK     WORK: an empty scratch folder
# Run as root by scripts/check-release under its lock. Every package that it installs is
# purged again, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
dist=$(realpath "$1")
work=$(realpath "$2")
source scripts/lib/run_dpkg.sh
ours=(kavrel-consumer-host kavrel libkavreldll-dev libkavreldll1)

fail() {
  echo "debian_upgrade: $*" >&2
  exit 1
}
installed() {
  dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^.[^n]'
}
clean_up() {
  local package
  for package in "${ours[@]}"; do
    if installed "$package"; then run_dpkg --purge "$package" || echo "debian_upgrade: could not purge $package" >&2; fi
  done
}
trap clean_up EXIT

version=$(ls "$dist" | sed -n 's/^KavrelDLL-\([0-9]*\.[0-9]*\.[0-9]*\)\.tar\.gz$/\1/p')
next="${version%.*}.$((${version##*.} + 1))"
debs=("$dist/libkavreldll1_$version-1_amd64.deb" "$dist/libkavreldll-dev_$version-1_amd64.deb" "$dist/kavrel_$version-1_amd64.deb")
for package in "${ours[@]}"; do
  ! installed "$package" || fail "$package is installed on this machine already"
done

echo "debian_upgrade: $next built from the source tarball of $version"
tar -C "$work" -xzf "$dist/KavrelDLL-$version.tar.gz"
tree="$work/KavrelDLL-$next"
mv "$work/KavrelDLL-$version" "$tree"
sed -i "s/^project(KavrelDLL VERSION $version /project(KavrelDLL VERSION $next /" "$tree/CMakeLists.txt"
grep -q "^project(KavrelDLL VERSION $next " "$tree/CMakeLists.txt" || fail "cannot raise the version in CMakeLists.txt"
{
  printf 'kavreldll (%s-1) unstable; urgency=medium\n\n  * Release %s.\n\n -- %s  %s\n\n' "$next" "$next" \
    "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Maintainer)" "$(date -u -R -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}")"
  cat "$tree/debian/changelog"
} > "$work/changelog" && mv "$work/changelog" "$tree/debian/changelog"
(cd "$tree" && DEB_BUILD_OPTIONS=noautodbgsym dpkg-buildpackage -us -uc -b > "$work/next.log" 2>&1) ||
  { cat "$work/next.log"; fail "$next does not build"; }
control_fields() {
  local deb
  for deb in "$work"/*_"$next"-1_amd64.deb; do
    echo "== $(basename "$deb")"
    dpkg-deb -f "$deb"
    dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./shlibs ./symbols 2>/dev/null || true
  done
}
control_fields > "$work/clean.fields"

echo "debian_upgrade: $next rebuilt with $version installed"
run_dpkg -i "${debs[@]}"
# Every packaging step again (dh keeps a log of the steps done; without it, it redoes them).
(cd "$tree" && rm -f debian/*.debhelper.log debian/*.substvars debian/debhelper-build-stamp &&
  DEB_BUILD_OPTIONS=noautodbgsym dpkg-buildpackage -us -uc -b -nc > "$work/next-again.log" 2>&1) ||
  { cat "$work/next-again.log"; fail "$next does not build again with $version installed"; }
control_fields > "$work/tainted.fields"
diff -u "$work/clean.fields" "$work/tainted.fields" ||
  fail "the packages of $next built with $version installed differ from those built without it"
grep -q "^Depends: .*libkavreldll1 (>= 1.0.0)" <(grep -A20 "^== kavrel_" "$work/clean.fields") ||
  fail "kavrel $next does not depend on libkavreldll1 (>= 1.0.0)"

echo "debian_upgrade: a host package built against $version"
host="$work/host/kavrel-consumer-host-1.0"
mkdir -p "$host/debian/source"
cp -r tests/consumer/project/. "$host/"
echo "3.0 (native)" > "$host/debian/source/format"
cat > "$host/debian/control" << 'EOF'
Source: kavrel-consumer-host
Section: misc
Priority: optional
Maintainer: The KavrelDLL developers <kavreldll-developers@users.noreply.invalid>
Build-Depends: debhelper-compat (= 13), cmake, libkavreldll-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: kavrel-consumer-host
Architecture: any
Depends: ${misc:Depends}, ${shlibs:Depends}
Description: host of the KavrelDLL library for its packages' tests
 A C program that edits a channel of an image through the library.
EOF
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\noverride_dh_auto_install:\n\tinstall -D obj-$(DEB_HOST_GNU_TYPE)/channel_edit_consumer debian/kavrel-consumer-host/usr/bin/channel_edit_consumer\n' > "$host/debian/rules"
chmod +x "$host/debian/rules"
printf 'kavrel-consumer-host (1.0) unstable; urgency=medium\n\n  * Test host.\n\n -- The KavrelDLL developers <kavreldll-developers@users.noreply.invalid>  %s\n' \
  "$(date -u -R)" > "$host/debian/changelog"
(cd "$host" && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b > "$work/host.log" 2>&1) ||
  { cat "$work/host.log"; fail "the host package does not build against $version"; }
host_deb="$work/host/kavrel-consumer-host_1.0_amd64.deb"
depends=$(dpkg-deb -f "$host_deb" Depends)
echo "debian_upgrade: the host package depends on: $depends"
[[ ", $depends," == *", libkavreldll1 (>= 1.0.0),"* ]] || fail "the host package does not depend on libkavreldll1 (>= 1.0.0)"

echo "debian_upgrade: the host on $version, then on $next"
# libkavreldll-dev and kavrel ask for exactly their library's version; a user upgrades them
# with it. The host alone stays on the library.
run_dpkg -r kavrel libkavreldll-dev
run_dpkg -i "$host_deb"
/usr/bin/channel_edit_consumer || fail "the host does not run against $version"
run_dpkg -i "$work/libkavreldll1_$next-1_amd64.deb"
[ "$(dpkg-query -W -f='${Version} ${db:Status-Abbrev}' libkavreldll1)" = "$next-1 ii " ] || fail "libkavreldll1 $next is not installed"
[ -z "$(dpkg --audit)" ] || { dpkg --audit; fail "dpkg finds packages broken after the upgrade"; }
apt-get check -qq || fail "apt finds broken dependencies after the upgrade"
/usr/bin/channel_edit_consumer || fail "the host does not run once the library is $next"
echo "debian_upgrade: control fields the same with and without $version installed; the host runs on $version and on $next"
