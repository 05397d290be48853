#!/usr/bin/env bash
# Checks a Debian package of Ambrel as a user's machine would take it:
# lintian finds no error or warning in it, its fields are whole, and once
# unpacked into a folder of its own (dpkg -x) its programs run from there,
# its desktop and AppStream entries validate where they are installed, its
# icons have the sizes their folders say, and a *.amb file is a document of
# type application/x-ambrel that opens in Ambrel.
#   check-package.sh PACKAGE.deb [EMULATOR...]
# EMULATOR runs a program of the package's processor (qemu-aarch64 for arm64).
set -uo pipefail
deb=$(realpath "$1")
shift
emulator=("$@")
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "-- lintian"
lintian --fail-on error,warning "$deb" ||
  fail "lintian reports errors or warnings"

echo "-- fields"
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>= ' <<<"$depends" || fail "Depends lacks the C library the programs link: $depends"
if [ "$package" = ambrel ]; then
  grep -q 'libqt6widgets6 (>= ' <<<"$depends" || fail "Depends lacks Qt's widgets: $depends"
fi
# The description is the AppStream entry's: its summary and first sentence.
[ "$(dpkg-deb -f "$deb" Description | head -1)" = "Keep named dice throws, roll them and test them" ] ||
  fail "the summary is not the AppStream entry's"
dpkg-deb -f "$deb" Description | grep -q '^ Ambrel is a dice roller for people who run tabletop games' ||
  fail "the description is not the AppStream entry's"

echo "-- contents"
dpkg -x "$deb" "$root" || fail "dpkg -x"
usr=$root/usr
expected=(bin/ambrel-cli share/man/man1/ambrel-cli.1.gz share/bash-completion/completions/ambrel-cli
  "share/doc/$package/copyright" "share/doc/$package/changelog.gz")
if [ "$package" = ambrel ]; then
  # The ready documents, one per game system, which File > New from Template lists.
  for name in fifth-edition-fantasy percentile-horror d10-pools gothic-pools cyberpunk-pools heist-pools pulp-trait-dice \
    survival-pools fudge-ladder 2d6-moves; do
    expected+=("share/ambrel/templates/$name.amb")
  done
  expected+=(bin/ambrel share/man/man1/ambrel.1.gz share/applications/ambrel.desktop
    share/metainfo/io.github.ambrel.Ambrel.metainfo.xml share/mime/packages/ambrel.xml
    share/icons/hicolor/scalable/apps/ambrel.svg share/icons/hicolor/scalable/mimetypes/application-x-ambrel.svg)
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/ambrel.png"
      "share/icons/hicolor/${size}x$size/mimetypes/application-x-ambrel.png")
  done
fi
for file in "${expected[@]}"; do
  [ -s "$usr/$file" ] || fail "the package lacks /usr/$file"
done
for png in "$usr"/share/icons/hicolor/*x*/*/*.png; do
  [ -e "$png" ] || continue
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not $size: $(file -b "$png")"
done
for program in "$usr"/bin/*; do
  file -b "$program" | grep -q ', stripped' || fail "$program is not stripped"
done

echo "-- the installed programs"
cli_version=$("${emulator[@]}" "$usr/bin/ambrel-cli" --version) || fail "ambrel-cli --version"
echo "$cli_version"
grep -qw -- "$version" <<<"$cli_version" || fail "ambrel-cli --version does not say the package's $version"
"${emulator[@]}" "$usr/bin/ambrel-cli" roll --notation 3d6 --seed 1 | grep -q 'Total' ||
  fail "ambrel-cli cannot roll"
if [ "$package" = ambrel ]; then
  "$usr/bin/ambrel-cli" list "$usr/share/ambrel/templates/heist-pools.amb" | grep -q 'Partial Success' ||
    fail "the installed ambrel-cli cannot read a ready document"
  help=$(env -i PATH=/usr/bin:/bin HOME="$root" QT_QPA_PLATFORM=offscreen "$usr/bin/ambrel" --help 2>&1) ||
    fail "ambrel --help: $help"
  grep -q 'Usage: ' <<<"$help" || fail "ambrel --help says no usage: $help"
  grep -qw -- "$version" <<<"$(env -i PATH=/usr/bin:/bin HOME="$root" QT_QPA_PLATFORM=offscreen "$usr/bin/ambrel" --version 2>&1)" ||
    fail "ambrel --version does not say the package's $version"

  echo "-- the entries where they are installed"
  desktop-file-validate "$usr/share/applications/ambrel.desktop" || fail "desktop-file-validate"
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

  echo "-- *.amb opens in Ambrel"
  # Both say that the folder is not among this machine's: it is not meant to be.
  out=$(update-mime-database "$usr/share/mime" 2>&1) || fail "update-mime-database: $out"
  out=$(update-desktop-database "$usr/share/applications" 2>&1) || fail "update-desktop-database: $out"
  home=$root/home
  mkdir -p "$home"
  printf '\x01\x00\x00\x00\xff\xff\xff\xff' >"$home/party.amb"
  # Only the package's folders: none of this machine's or its user's own.
  desktop=(env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$home" XDG_DATA_DIRS="$usr/share"
    XDG_DATA_HOME="$home/none" XDG_CONFIG_HOME="$home/none" XDG_CONFIG_DIRS="$home/none")
  type=$("${desktop[@]}" gio info -a standard::content-type "$home/party.amb" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = application/x-ambrel ] || fail "party.amb is of type \"$type\", not application/x-ambrel"
  "${desktop[@]}" gio mime application/x-ambrel | grep -q '^Default application for .*: ambrel.desktop$' ||
    fail "application/x-ambrel does not open in ambrel.desktop: $("${desktop[@]}" gio mime application/x-ambrel)"
fi

[ $status -eq 0 ] && echo "$package $version: all checks passed"
exit $status
