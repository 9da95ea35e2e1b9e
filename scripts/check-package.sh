#!/usr/bin/env bash
# Builds the Debian package from a Release build and checks it as a packager
# would: lintian --pedantic must report no error and no warning (the other
# tags are listed), desktop-file-validate and appstreamcli validate --pedantic
# must pass on the files it installs, and its programs must carry Debian's
# hardening (PIE, stack protector, fortified functions, full RELRO, no
# .comment section).
# Usage: scripts/check-package.sh [build folder]   (default: build-package)
# With OBTURON3_WEB_PREBUILT naming an obturon3-web.html already built, the
# package takes that page instead of building it again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}

"$root/scripts/install-deps.sh"
web_page=${OBTURON3_WEB_PREBUILT:-}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOBTURON3_WITH_TESTS=OFF -DOBTURON3_WERROR=ON \
  -DOBTURON3_WEB_PREBUILT="$web_page" >/dev/null
web_target=()
[ -n "$web_page" ] || web_target=(obturon3-web)
cmake --build "$build" -j"$(nproc)" --target obturon3 obturon3-history obturon3-report obturon3-chart obturon3_packaging_docs "${web_target[@]}"
rm -f "$build"/obturon3_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/obturon3_*.deb)
deb=${debs[0]}
echo "== package: $deb"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

echo "== lintian --pedantic"
if ! lintian --pedantic --display-info --display-experimental --fail-on error,warning \
      --tag-display-limit 0 "$deb"; then
  fail "lintian reports errors or warnings"
fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"

echo "== dependencies"
# The report tool reads cameras through libgphoto2, which it opens when it
# reads one (so the package names it: no link of the programs does).
dpkg-deb -f "$deb" Depends | grep -q 'libgphoto2-6' || fail "the package does not depend on libgphoto2-6"

echo "== desktop-file-validate"
desktops=("$tree"/usr/share/applications/*.desktop)
for desktop in "${desktops[@]}"; do
  desktop-file-validate "$desktop" || fail "desktop-file-validate $(basename "$desktop")"
done

# Offered for JPEG only: a type no other program opens would make it the default.
for desktop in "${desktops[@]}"; do
  grep -qx 'MimeType=image/jpeg;' "$desktop" || fail "$(basename "$desktop") registers for more than JPEG"
done

echo "== appstreamcli validate --pedantic --no-net"
metainfos=("$tree"/usr/share/metainfo/*.metainfo.xml)
for metainfo in "${metainfos[@]}"; do
  appstreamcli validate --pedantic --no-net "$metainfo" ||
    fail "appstreamcli validate $(basename "$metainfo")"
done
# The metadata, the desktop entry and the icons must carry the same id.
appstreamcli validate-tree --pedantic --no-net "$tree" || fail "appstreamcli validate-tree"
id=$(basename "${metainfos[0]}" .metainfo.xml)
[ ${#desktops[@]} -eq 1 ] && [ "$(basename "${desktops[0]}")" = "$id.desktop" ] ||
  fail "the desktop entry is not named $id.desktop"
grep -qx "Icon=$id" "${desktops[0]}" || fail "the desktop entry's icon is not $id"
for icon in scalable/apps/$id.svg {16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [ -s "$tree/usr/share/icons/hicolor/$icon" ] || fail "icon $icon missing"
done
grep -qF "$id" "$tree/usr/bin/obturon3" || fail "the program does not name its desktop entry $id"
# Every program the package installs is one the metadata provides.
for program in "$tree"/usr/bin/*; do
  grep -qx "    <binary>$(basename "$program")</binary>" "${metainfos[0]}" ||
    fail "the metadata does not provide $(basename "$program")"
done
# The windows' pictures the metadata names (AppStream takes screenshots only
# from the web).
for shot in obturon3-reading.png obturon3-history.png; do
  [ "$(head -c 4 "$tree/usr/share/obturon3/screenshots/$shot" 2>/dev/null | tail -c 3)" = PNG ] ||
    fail "screenshot $shot missing"
  grep -qF "$shot" "${metainfos[0]}" || fail "the metadata does not name $shot"
done

echo "== the web page"
page="$tree/usr/share/obturon3/obturon3-web.html"
[ -s "$page" ] || fail "the web page obturon3-web.html is missing"
grep -q "connect-src 'none'" "$page" || fail "the web page does not forbid connections"

echo "== hardening of the programs and of the history window's module"
modules=("$tree"/usr/lib/obturon3/modules/*.so)
[ -f "${modules[0]}" ] || fail "the history window's module is missing"
for file in "$tree"/usr/bin/obturon3 "$tree"/usr/bin/obturon3-report "$tree"/usr/bin/obturon3-chart \
            "${modules[@]}"; do
  program=$(basename "$file")
  header=$(readelf --file-header --program-headers --dynamic --sections --wide "$file")
  symbols=$(readelf --dyn-syms --wide "$file")
  grep -q 'Type: *DYN' <<<"$header" || fail "$program is not PIE"
  grep -q 'GNU_RELRO' <<<"$header" || fail "$program has no RELRO"
  grep -Eq 'BIND_NOW|FLAGS.*\bNOW\b' <<<"$header" || fail "$program is not bound now"
  grep -q '\.comment' <<<"$header" && fail "$program keeps its .comment section"
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
done
# Fortified calls show only where the compiler knows the size of the buffer:
# the flags are checked on every compile command instead.
commands=$(grep -c '"command":' "$build/compile_commands.json")
hardened=$(grep '"command":' "$build/compile_commands.json" |
  grep -e '-D_FORTIFY_SOURCE=2' | grep -e '-fstack-protector-strong' |
  grep -ce '-Werror=format-security')
[ "$commands" -gt 0 ] && [ "$hardened" -eq "$commands" ] ||
  fail "$((commands - hardened)) of $commands compile commands lack the hardening flags"

if [ "$failures" -ne 0 ]; then
  echo "== package check: $failures failure(s)" >&2
  exit 1
fi
echo "== package check: ok"
