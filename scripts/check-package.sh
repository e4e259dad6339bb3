#!/usr/bin/env bash
# Builds the Debian package of the default build and checks it without
# touching the machine: lintian finds no error and no warning in it, its
# dependencies resolve (apt-get's simulation), its desktop entry and its
# AppStream metadata are valid, the files a desktop and man look for are in
# it, and the program in it starts.
set -euo pipefail
cd "$(dirname "$0")/../build/default"

rm -f rudder-loads_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
deb=$(ls rudder-loads_*.deb)
echo "Package: $deb"
dpkg-deb -f "$deb" Depends

# Lintian's informational notes are not counted: only E: and W: lines fail.
# It warns when run as root, which the test command may be.
# Its cache in the build folder, not the machine's /tmp; in the C locale,
# as its warning is told by its words.
mkdir -p lintian-tmp
LC_ALL=C TMPDIR=$PWD/lintian-tmp lintian --fail-on error,warning "$deb" \
    2> >(grep -v 'running with root privileges' >&2)

apt-get install --simulate --no-install-recommends "./$deb" >/dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
desktop-file-validate "$share/applications/rudder-loads.desktop"
# The tree as a software centre reads it: the metadata, and the desktop
# entry its launchable names; no network, so no screenshot is fetched.
appstreamcli validate-tree --no-net "$root" >appstream.log || { cat appstream.log >&2; exit 1; }
test -s "$share/icons/hicolor/256x256/apps/rudder-loads.png"
test -s "$share/icons/hicolor/scalable/apps/rudder-loads.svg"
test -s "$share/icons/hicolor/scalable/mimetypes/application-x-rudder-design.svg"
grep -q '^License: GPL-3.0-or-later$' "$share/doc/rudder-loads/copyright"
grep -q '/usr/share/common-licenses/GPL-3' "$share/doc/rudder-loads/copyright"
zcat "$share/doc/rudder-loads/changelog.Debian.gz" | head -n 1 |
    grep -q "^rudder-loads ($(dpkg-deb -f "$deb" Version)) "
grep -q 'type="application/x-rudder-design"' "$share/mime/packages/rudder-loads.xml"
grep -q '<icon name="application-x-rudder-design"/>' "$share/mime/packages/rudder-loads.xml"
# Each manual page, English and Russian, is there and is roff.
for page in man/man1 man/ru/man1; do
    zcat "$share/$page/rudder-loads.1.gz" | grep -q '^\.SH '
done

# The modules and the faces are in the package, where the program looks for
# them: the calculation note, whose chart is the diagram module's, comes out
# of the packaged program.
test -s "$root/usr/lib/rudder-loads/modules/librudder_diagram.so"
test -s "$root/usr/lib/rudder-loads/modules/librudder_print.so"
test -s "$root/usr/share/rudder-loads/faces.rcc"
awk '/^```json$/ {inside = 1; next} inside && /^```$/ {exit} inside' ../../docs/design-file.md \
    >"$root/design.rudder"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$root/xdg-runtime" \
    "$root/usr/bin/rudder-loads" --note "$root/note.pdf" "$root/design.rudder"
pdftotext "$root/note.pdf" - | grep -q 'Диаграмма моментов'

# Started headless, it must still be running when stopped after 3 s.
status=0
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$root/xdg-runtime" \
    timeout 3 "$root/usr/bin/rudder-loads" 2>/dev/null || status=$?
if [ "$status" -ne 124 ]; then
    echo "the packaged program did not keep running (exit status $status)" >&2
    exit 1
fi
echo "Package: lintian-clean, installs (simulated), validates and starts"
