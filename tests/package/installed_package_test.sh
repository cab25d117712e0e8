#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root as dpkg would install it, run by two users
# with fresh homes: the command line and the workstation work from there, each user's settings
# and chart tables are made in the user's own folders and kept apart, nothing under the root
# changes, the desktop entry and the AppStream metadata validate, and the package depends on
# exactly the runtime packages that scripts/install-deps names.
#   installed_package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/velorin_*_amd64.deb)
[[ $(basename "$deb") == velorin_*_amd64.deb ]] || fail "package name $deb"
root=$work/root
dpkg -x "$deb" "$root"
snapshot() { (cd "$root" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

velorin=$root/usr/bin/velorin
as() {  # as USER COMMAND...: the installed program run by USER, with a fresh home of its own
  local user=$1
  shift
  mkdir -p "$work/$user"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u VELORIN_HOME HOME="$work/$user" QT_QPA_PLATFORM=offscreen \
    "$velorin" "$@"
}

for user in ana bruno; do
  json=$(as $user chart --place Lisboa --date +01.01.2000 --time 12:00:00 --json)
  [[ $json == *'"jdUT":2451545'* ]] || fail "$user: chart of Lisbon at noon 1 January 2000: ${json:0:200}"
  as $user render --place Lisboa --date +01.01.2000 --time 12:00:00 --png "$work/$user.png"
  [[ -s $work/$user.png ]] || fail "$user: no picture"
  as $user --screenshot "$work/$user-screen.png" >/dev/null 2>&1 || fail "$user: the workstation did not start"
  [[ -s $work/$user-screen.png ]] || fail "$user: no screenshot"
  [[ -f $work/$user/.config/velorin/V0.INI ]] || fail "$user: no settings in ~/.config/velorin"
  [[ -f $work/$user/.local/share/velorin/_MPP/Mapas.DB ]] || fail "$user: no chart table in ~/.local/share/velorin"
done

# A chart imported by one user is that user's alone.
printf '#A93:Nova,*,*,1.2.1990,10:00,Lisboa,P\n#B93:*,38n43,9w08,0hw00,0\n' > "$work/one.aaf"
as ana charts import --format aaf "$work/one.aaf" >/dev/null
[[ $(as ana charts list --json) == *'"Nova"'* ]] || fail "ana's chart table lacks the imported chart"
[[ $(as bruno charts list --json) != *'"Nova"'* ]] || fail "bruno sees ana's chart"

[[ $(snapshot) == "$before" ]] || fail "files under the install root changed: $(diff <(echo "$before") <(snapshot) | head -5)"

desktop-file-validate "$root/usr/share/applications/velorin.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/velorin.metainfo.xml" >/dev/null || fail "AppStream metadata"
[[ -f $root/usr/share/doc/velorin/copyright && -f $root/usr/share/man/man1/velorin.1.gz ]] || fail "copyright or man page"
depends=$(dpkg-deb -f "$deb" Depends)
expected=$(bash "$source/scripts/install-deps" --runtime | paste -sd, | sed 's/,/, /g')
[[ $depends == "$expected" ]] || fail "Depends: $depends (expected $expected)"
echo "installed package: ok"
