#!/usr/bin/env bash
# Builds the Debian package of the default build and checks it without
# touching the machine: its dependencies resolve (apt-get's simulation),
# its .desktop entry is valid, and the program in it starts.
set -euo pipefail
cd "$(dirname "$0")/../build/default"

rm -f rudder-loads_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log >&2; exit 1; }
deb=$(ls rudder-loads_*.deb)
echo "Package: $deb"
dpkg-deb -f "$deb" Depends

apt-get install --simulate --no-install-recommends "./$deb" >/dev/null

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/rudder-loads.desktop"
test -s "$root/usr/share/icons/hicolor/256x256/apps/rudder-loads.png"
grep -q '^License: GPL-3.0-or-later$' "$root/usr/share/doc/rudder-loads/copyright"
grep -q '/usr/share/common-licenses/GPL-3' "$root/usr/share/doc/rudder-loads/copyright"
grep -q 'type="application/x-rudder-design"' "$root/usr/share/mime/packages/rudder-loads.xml"

# The diagram module is in the package, where the program looks for it: the
# calculation note, whose chart is the module's, comes out of the packaged
# program.
test -s "$root/usr/lib/rudder-loads/librudder_diagram.so"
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
echo "Package: installs (simulated), validates and starts"
