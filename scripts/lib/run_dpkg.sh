# shellcheck shell=bash
# run_dpkg ARGS...: dpkg ARGS, waiting up to ten minutes while another install on this
# machine holds dpkg's lock; its errors are printed only when it fails. Sourced by
# scripts/check-release and tests/release/debian_upgrade.sh.
run_dpkg() {
  local waited=0 errors
  errors=$(mktemp)
  until dpkg "$@" > /dev/null 2> "$errors"; do
    if ! grep -q 'lock' "$errors" || [ $waited -ge 600 ]; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
  rm -f "$errors"
}
