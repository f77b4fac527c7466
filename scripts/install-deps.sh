#!/usr/bin/env bash
# Installs the Debian packages of a list (scripts/packages.txt unless another
# is named) that are missing.
# Quiet and quick when everything is already there; as root it calls apt-get
# directly, otherwise through sudo.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
list="${1:-$here/packages.txt}"
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$list")
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "installing: ${missing[*]}"
run=()
[[ $(id -u) -eq 0 ]] || run=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another install on the machine (a second make, a parallel one) holds apt's
# locks for a while; wait for it rather than fail the run.
wait_for_locks=(-o DPkg::Lock::Timeout=600)
"${run[@]}" apt-get "${wait_for_locks[@]}" update -qq
"${run[@]}" apt-get "${wait_for_locks[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
