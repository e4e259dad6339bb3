#!/usr/bin/env bash
# Builds the program for 64-bit Windows on this Debian machine: installs the
# Debian packages it needs and is missing, builds Qt for MinGW once into the
# cache folder (from Debian 13's Qt 6.8.2 sources, fetched through an apt
# configuration of its own there, so the machine's own apt setup is left as
# it was), then cross-builds the program from the same sources as on Linux
# and makes a portable zip and an installer in build-windows/.
#
#   scripts/windows.sh          build (Qt only when its recipe changed)
#   scripts/windows.sh --qt     build Qt for MinGW only
#   scripts/windows.sh --test   build, then run the tests under Wine
#   scripts/windows.sh --qt-ready   whether Qt for MinGW is built for the
#                                   current recipe (exit status 0) or not (1)
#
# The cache is ${XDG_CACHE_HOME:-~/.cache}/rudder-loads/. QT_JOBS is how
# many jobs build Qt at once, CMAKE_BUILD_PARALLEL_LEVEL how many build the
# program (both the number of processors when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

mode=build
case ${1:-} in
'') ;;
--qt) mode=qt ;;
--test) mode=test ;;
--qt-ready) mode=ready ;;
-h | --help)
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
    exit 0
    ;;
*)
    echo "windows.sh: unknown option $1 (try --help)" >&2
    exit 2
    ;;
esac

repo=$PWD
qt_version=6.8.2
qt_suite=trixie
cache=${XDG_CACHE_HOME:-$HOME/.cache}/rudder-loads
qt_root=$cache/qt-$qt_version
host_prefix=$qt_root/host
mingw_prefix=$qt_root/mingw
out=$repo/build-windows
qt_jobs=${QT_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export LC_ALL=C.UTF-8 # the tools' messages, read by this script, in English

windows_packages=(mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    libz-mingw-w64-dev nsis wine wine64 icoutils dpkg-dev zip unzip ninja-build cmake
    xvfb imagemagick googletest poppler-utils xdotool xclip locales cups-daemon cups-client
    ghostscript)

# ---------------------------------------------------------------- progress
steps=("packages" "Qt sources" "host Qt (tools)" "Qt for MinGW: qtbase" "Qt for MinGW: qtsvg"
    "Qt for MinGW: qtcharts" "Qt's Russian translations" "the program" "the portable zip"
    "the installer")
[ "$mode" = test ] && steps+=("tests under Wine")
[ "$mode" = qt ] && steps=("${steps[@]:0:7}")
step_number=0
step_start=0
finish_step() {
    [ "$step_number" -eq 0 ] && return 0
    echo "   ($(($(date +%s) - step_start)) s)"
}
step() {
    finish_step
    step_number=$((step_number + 1))
    step_start=$(date +%s)
    echo "== step $step_number of ${#steps[@]}: $1"
}
script_start=$(date +%s)

# ------------------------------------------------------------ the recipes
# Each part of Qt is rebuilt when its recipe (its configure line, the
# toolchain file, and the recipe of what it is built on) changes: the
# recipe's hash is kept beside what it built.
host_configure=(-release -nomake examples -nomake tests -no-opengl -no-dbus -no-xcb
    -no-feature-sql -no-feature-vulkan -no-feature-linuxfb -no-feature-vnc
    -no-feature-printsupport -no-feature-network -no-icu -no-sbom -no-feature-zstd)
# Debian's qtbase source lacks the tablet library (wintab). Bookworm's
# MinGW-w64 10 lacks parts of the UI Automation headers and the library that
# Qt's accessibility on Windows needs (screen readers, and the program's
# accessible names): those come from Debian 13's MinGW-w64 12 packages,
# unpacked into the cache (never installed) and put before the system's.
# GCC 12 for MinGW fails on Qt's hardening options.
uia=$qt_root/uia
mingw_configure=(-release -xplatform win32-g++ -nomake examples -nomake tests
    -no-opengl -no-dbus -no-feature-vulkan -no-feature-sql -no-feature-network
    -no-feature-tabletevent -no-sbom -no-icu -no-feature-zstd
    -system-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre)
mingw_cmake=(-DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF
    -DFEATURE_intelcet=OFF -DCMAKE_C_FLAGS="-I$uia/include" -DCMAKE_CXX_FLAGS="-I$uia/include"
    -DCMAKE_SHARED_LINKER_FLAGS="-L$uia/lib" -DCMAKE_MODULE_LINKER_FLAGS="-L$uia/lib"
    -DCMAKE_EXE_LINKER_FLAGS="-L$uia/lib")
module_cmake=(-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)

hash_of() { printf '%s\n' "$@" | sha256sum | cut -c1-16; }
host_recipe=$(hash_of "$qt_version" "${host_configure[@]}")
mingw_recipe=$(hash_of "$host_recipe" "${mingw_configure[@]}" "${mingw_cmake[@]}" \
    "$(cat cmake/mingw-w64.cmake)")
svg_recipe=$(hash_of "$mingw_recipe" svg "${module_cmake[@]}")
charts_recipe=$(hash_of "$svg_recipe" charts "${module_cmake[@]}")
built() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }
if [ "$mode" = ready ]; then
    built "$mingw_prefix/.recipe-qtcharts" "$charts_recipe"
    exit
fi

# ------------------------------------------------------------- the sources
# apt-get source through an apt configuration of its own: its own sources
# list (Debian 13's source packages), package lists and cache, all in the
# cache folder.
apt_private() {
    local apt=$qt_root/apt
    apt-get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" \
        -o Dir::State::status=/dev/null -o APT::Sandbox::User=root -q "$@"
}
qt_sources=(qt6-base qt6-svg qt6-charts qt6-translations)
fetched() { ls -d "$qt_root/src/$1-$qt_version"* >/dev/null 2>&1; }
fetch_sources() {
    local apt=$qt_root/apt package missing=()
    for package in "${qt_sources[@]}"; do
        fetched "$package" || missing+=("$package")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "   ${qt_sources[*]}: already fetched"
        return 0
    fi
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$qt_root/src"
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        http://deb.debian.org/debian "$qt_suite" >"$apt/sources.list"
    apt_private update >"$apt/update.log" 2>&1 || {
        tail -n 20 "$apt/update.log" >&2
        return 1
    }
    for package in "${missing[@]}"; do
        (cd "$qt_root/src" && apt_private source "$package" >"$apt/$package.log" 2>&1) ||
            {
                tail -n 20 "$apt/$package.log" >&2
                return 1
            }
        # Debian 13 keeps Qt at this version; a later one needs a new recipe.
        fetched "$package" || {
            echo "windows.sh: $qt_suite's $package is not Qt $qt_version" >&2
            return 1
        }
        echo "   $package: fetched"
    done
    # The package lists and the downloaded archives served once.
    rm -rf "$apt/lists" "$apt/cache"
}
# Debian 13's MinGW-w64 headers of UI Automation and its import library,
# through a second private apt configuration (binary packages).
fetch_ui_automation() {
    local apt=$qt_root/apt-bin deb
    [ -e "$uia/lib/libuiautomationcore.a" ] && [ -e "$uia/include/uiautomation.h" ] && return 0
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$uia/debs" "$uia/include" \
        "$uia/lib"
    printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        http://deb.debian.org/debian "$qt_suite" >"$apt/sources.list"
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
        -o Dir::State::status=/dev/null -o APT::Sandbox::User=root -o APT::Architectures::=amd64)
    apt-get "${options[@]}" -q update >"$apt/update.log" 2>&1 &&
        (cd "$uia/debs" && apt-get "${options[@]}" -q download mingw-w64-common \
            mingw-w64-x86-64-dev >"$apt/download.log" 2>&1) || {
        tail -n 20 "$apt/update.log" "$apt/download.log" >&2
        return 1
    }
    rm -rf "$uia/debs/x"
    for deb in "$uia"/debs/*.deb; do
        dpkg-deb -x "$deb" "$uia/debs/x"
    done
    cp "$uia"/debs/x/usr/share/mingw-w64/include/uiautomation{,client,core,coreapi}.h "$uia/include/"
    cp "$uia/debs/x/usr/x86_64-w64-mingw32/lib/libuiautomationcore.a" "$uia/lib/"
    rm -rf "$uia/debs" "$apt"
    echo "   UI Automation headers and library: from $qt_suite's MinGW-w64"
}
source_of() { ls -d "$qt_root/src/$1-$qt_version"*/ | head -n 1; }

# ---------------------------------------------------------------- Qt parts
# build_qt NAME PREFIX RECIPE CONFIGURE...: configures in a fresh build
# folder, builds and installs into PREFIX, notes the recipe, and removes the
# build folder.
build_qt() {
    local name=$1 prefix=$2 recipe=$3 build=$qt_root/build/$1 log=$qt_root/build/$1.log
    shift 3
    if built "$prefix/.recipe-$name" "$recipe"; then
        echo "   already built ($prefix)"
        return 0
    fi
    rm -rf "$build"
    mkdir -p "$build"
    echo "   building in $build (log: $log)"
    {
        (cd "$build" && "$@") &&
            cmake --build "$build" --parallel "$qt_jobs" &&
            cmake --install "$build"
    } >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "windows.sh: building $name failed; the whole log is $log" >&2
        return 1
    }
    echo "$recipe" >"$prefix/.recipe-$name"
    rm -rf "$build"
}

build_host_qt() {
    build_qt host "$host_prefix" "$host_recipe" \
        "$(source_of qt6-base)configure" -prefix "$host_prefix" "${host_configure[@]}" -- -G Ninja
}
build_mingw_qtbase() {
    # What the MinGW Qt is built on changed: everything above it goes too.
    built "$mingw_prefix/.recipe-qtbase" "$mingw_recipe" || rm -rf "$mingw_prefix"
    mkdir -p "$mingw_prefix"
    cp cmake/mingw-w64.cmake "$qt_root/mingw-w64.cmake"
    build_qt qtbase "$mingw_prefix" "$mingw_recipe" \
        "$(source_of qt6-base)configure" -prefix "$mingw_prefix" -qt-host-path "$host_prefix" \
        "${mingw_configure[@]}" -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_root/mingw-w64.cmake" \
        "${mingw_cmake[@]}"
}
build_mingw_module() { # NAME SOURCE-PACKAGE RECIPE
    build_qt "$1" "$mingw_prefix" "$3" \
        "$mingw_prefix/bin/qt-configure-module" "$(source_of "$2")" -- -G Ninja "${module_cmake[@]}"
}
# Qt's Russian texts: Debian's Qt 6.4 lrelease (qt6-l10n-tools) reads 6.8's
# .ts files as well.
make_qt_translations() {
    local ts qm lrelease=/usr/lib/qt6/bin/lrelease
    mkdir -p "$mingw_prefix/translations"
    for ts in qtbase_ru; do
        qm=$mingw_prefix/translations/$ts.qm
        [ "$qm" -nt "$(source_of qt6-translations)translations/$ts.ts" ] && continue
        "$lrelease" -silent "$(source_of qt6-translations)translations/$ts.ts" -qm "$qm"
    done
    ls -l "$mingw_prefix/translations"/*.qm | awk '{ print "   " $NF ": " $5 " bytes" }'
}

# ------------------------------------------------------------------- main
step "packages"
install_missing "${build_packages[@]}" "${windows_packages[@]}"
step "Qt sources"
fetch_sources
fetch_ui_automation
step "host Qt (tools)"
build_host_qt
step "Qt for MinGW: qtbase"
build_mingw_qtbase
step "Qt for MinGW: qtsvg"
build_mingw_module qtsvg qt6-svg "$svg_recipe"
step "Qt for MinGW: qtcharts"
build_mingw_module qtcharts qt6-charts "$charts_recipe"
step "Qt's Russian translations"
make_qt_translations
if [ "$mode" = qt ]; then
    finish_step
    echo "Qt for MinGW is in $mingw_prefix ($(($(date +%s) - script_start)) s in all)"
    exit 0
fi

# ------------------------------------------------------------ the program
version=$(sed -n 's/^project(rudder-loads VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
build=$out/build
stage=$out/stage
name=rudder-loads-$version
folder=$out/$name
mingw_bin=/usr/x86_64-w64-mingw32
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")

build_tests=OFF
host_targets=(rudder-make-icon)
if [ "$mode" = test ]; then
    build_tests=ON
    host_targets+=(rudder-loads) # the Linux program the Windows one is compared with
fi
build_program() {
    # The icons are rendered by the renderer built for this machine (and
    # the tests compare with the Linux program, built there as well).
    cmake --preset app >"$out/host.log" 2>&1 &&
        cmake --build build/app --target "${host_targets[@]}" >>"$out/host.log" 2>&1 || {
        tail -n 30 "$out/host.log" >&2
        return 1
    }
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$mingw_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_HOST_PATH="$host_prefix" -DRUDDER_BUILD_TESTS="$build_tests" -DRUDDER_BUILD_BENCH=OFF \
        -DRUDDER_HOST_MAKE_ICON="$repo/build/app/assets/rudder-make-icon" \
        -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_INSTALL_BINDIR=. >"$out/configure.log" 2>&1 || {
        tail -n 30 "$out/configure.log" >&2
        return 1
    }
    cmake --build "$build" >"$out/build.log" 2>&1 || {
        grep -B2 -A12 -m 5 'error' "$out/build.log" >&2 || tail -n 40 "$out/build.log" >&2
        echo "windows.sh: the program's build failed; the whole log is $out/build.log" >&2
        return 1
    }
    rm -rf "$stage"
    cmake --install "$build" >"$out/install.log" 2>&1
    echo "   built in $build"
}

# The DLLs a program or library imports, by name.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
# copy_dependencies FOLDER: every DLL the .exe and .dll files under FOLDER
# import, from Qt's or MinGW's folders (Windows' own are on every machine),
# copied beside the program, until nothing more is missing.
copy_dependencies() {
    local root=$1 changed=1 file dll found place
    while [ "$changed" -eq 1 ]; do
        changed=0
        while IFS= read -r file; do
            for dll in $(imports "$file"); do
                [ -e "$root/$dll" ] && continue
                found=
                for place in "$mingw_prefix/bin" "$gcc_runtime" "$mingw_bin/bin" "$mingw_bin/lib"; do
                    [ -e "$place/$dll" ] && found=$place/$dll && break
                done
                [ -n "$found" ] || continue
                cp "$found" "$root/$dll"
                changed=1
            done
        done < <(find "$root" -iname '*.exe' -o -iname '*.dll')
    done
}

make_folder() {
    rm -rf "$folder"
    cp -a "$stage" "$folder"
    # What only a Linux desktop reads; the icon for the installer's pages.
    rm -rf "$folder"/share/{applications,metainfo,mime,icons}
    cp "$build/assets/rudder-loads-program.ico" "$folder/rudder-loads.ico"
    # Qt's plugins: the Windows platform and the offscreen one (the PDFs
    # made without a window), the styles, the image formats and SVG icons.
    local plugins=$mingw_prefix/plugins kind
    for kind in platforms styles imageformats iconengines; do
        mkdir -p "$folder/plugins/$kind"
    done
    cp "$plugins"/platforms/{qwindows,qoffscreen}.dll "$folder/plugins/platforms/"
    cp "$plugins"/styles/*.dll "$folder/plugins/styles/"
    cp "$plugins"/imageformats/{qsvg,qico,qjpeg,qgif}.dll "$folder/plugins/imageformats/"
    cp "$plugins"/iconengines/qsvgicon.dll "$folder/plugins/iconengines/"
    printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' \
        >"$folder/qt.conf"
    mkdir -p "$folder/translations"
    cp "$mingw_prefix/translations/qtbase_ru.qm" "$folder/translations/"
    copy_dependencies "$folder"
    # The faces Qt's own font database finds without a window system: the
    # PDFs' Liberation and DejaVu, which has the note's ∇ and ∛.
    mkdir -p "$folder/lib/fonts"
    cp /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif}-*.ttf \
        /usr/share/fonts/truetype/dejavu/DejaVu{Sans,Sans-Bold,Serif,Serif-Bold}.ttf \
        "$folder/lib/fonts/"
    # The licences: the program's, Qt's, the MinGW runtime's and the faces'.
    local licences=$folder/licences qt_licences
    qt_licences=$(source_of qt6-base)LICENSES
    mkdir -p "$licences"
    cp /usr/share/common-licenses/GPL-3 "$licences/rudder-loads-GPL-3.txt"
    cp "$build/assets/copyright" "$licences/rudder-loads-copyright.txt"
    cp "$qt_licences"/{LGPL-3.0-only,GPL-3.0-only,GPL-2.0-only,Qt-GPL-exception-1.0}.txt "$licences/"
    cp "$qt_licences"/{BSD-3-Clause,MIT,Zlib,FTL,IJG,Libpng,Unicode-3.0}.txt "$licences/"
    cp /usr/share/doc/mingw-w64-common/copyright "$licences/mingw-w64-runtime-copyright.txt"
    cp /usr/share/doc/gcc-mingw-w64-base/copyright "$licences/gcc-runtime-copyright.txt"
    cp /usr/share/doc/libz-mingw-w64/copyright "$licences/zlib-copyright.txt"
    cp /usr/share/doc/fonts-liberation2/copyright "$licences/liberation-fonts-copyright.txt"
    cp /usr/share/doc/fonts-dejavu-core/copyright "$licences/dejavu-fonts-copyright.txt"
    find "$folder" -iname '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    x86_64-w64-mingw32-strip "$folder/rudder-loads.exe"
    rm -f "$out/$name-win64.zip"
    (cd "$out" && zip -qr9 "$name-win64.zip" "$name")
    echo "   $out/$name-win64.zip: $(du -k "$out/$name-win64.zip" | cut -f1) KiB" \
        "($(du -sk "$folder" | cut -f1) KiB unpacked)"
}

mkdir -p "$out"
step "the program"
build_program
step "the portable zip"
make_folder

# The installer: the portable folder, with lists of what the uninstaller
# removes (the files installed, then their folders, deepest first).
make_installer() {
    local lists=$out/installer
    rm -rf "$lists"
    mkdir -p "$lists"
    (cd "$folder" && find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|') \
        >"$lists/uninstall-files.nsh"
    (cd "$folder" && find . -mindepth 1 -depth -type d | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') \
        >"$lists/uninstall-folders.nsh"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$folder" -DLISTS="$lists" \
        -DOUTFILE="$out/$name-setup.exe" scripts/windows-installer.nsi >"$lists/makensis.log" 2>&1 || {
        tail -n 30 "$lists/makensis.log" >&2
        return 1
    }
    echo "   $out/$name-setup.exe: $(du -k "$out/$name-setup.exe" | cut -f1) KiB"
}

step "the installer"
make_installer

# --------------------------------------------------------- tests under Wine
# In a fresh Wine prefix with Russian regional settings, in a temporary
# folder, on an Xvfb display of its own: the Qt-free unit tests cross-built;
# the program unpacked from the zip into a folder with a Cyrillic name; its
# --calc output compared byte for byte with the Linux build's (in the
# Russian locale), its PDFs word for word; a case typed into its window and
# the results read back from the clipboard, the diagram window opened and
# photographed; the installer run in and out silently.
wine_dir=
xvfb_pid=
stop_wine() {
    if [ -n "$wine_dir" ]; then
        WINEPREFIX=$wine_dir/prefix wineserver -k 2>/dev/null || true
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
        # The wine server keeps its socket in a folder of /tmp named after
        # the prefix's device and inode; it outlives the prefix otherwise.
        if [ -d "$wine_dir/prefix" ]; then
            local server
            server=server-$(stat -c %D "$wine_dir/prefix")-$(printf %x "$(stat -c %i "$wine_dir/prefix")")
            for socket_dir in /tmp/wine-*/"$server" /tmp/.wine-"$(id -u)"/"$server"; do
                [ -d "$socket_dir" ] || continue
                rm -rf "$socket_dir"
                rmdir "$(dirname "$socket_dir")" 2>/dev/null || true
            done
        fi
        [ -z "${CUPS_SERVER:-}" ] || stop_print_service || true
        rm -rf "$wine_dir"
    fi
}

# The print service's stop, which fails where a file of the machine's own
# print service changed.
stop_print_service() {
    "$repo/scripts/cups-test-server.sh" stop "$wine_dir/cups" && unset CUPS_SERVER
}

# check LABEL COMMAND...: runs one check, counts it, says how it went.
passed=0
failed=0
check() {
    local label=$1
    shift
    if "$@" >"$wine_dir/check.log" 2>&1; then
        passed=$((passed + 1))
        echo "   ok: $label"
    else
        failed=$((failed + 1))
        echo "   FAILED: $label"
        tail -n 15 "$wine_dir/check.log" | sed 's/^/      /'
    fi
}

# The Linux program in the Russian locale, as the Windows one runs with
# Russian regional settings.
linux_program() { "${linux_command[@]}" "$@"; }

# same_run ARGS...: the Linux program's output, error text and exit status
# against the Windows program's under Wine, for the same arguments (paths
# given as Linux paths, handed to Wine as its Z: paths).
same_run() {
    local linux_status=0 windows_status=0 argument windows_args=()
    for argument in "$@"; do
        if [ -e "$argument" ]; then
            windows_args+=("$(winepath -w "$argument" 2>/dev/null)")
        else
            windows_args+=("$argument")
        fi
    done
    linux_program "$@" >"$wine_dir/linux.out" 2>"$wine_dir/linux.err" ||
        linux_status=$?
    wine "$windows_program" "${windows_args[@]}" >"$wine_dir/windows.out" \
        2>"$wine_dir/windows.err" || windows_status=$?
    # The file names in the messages are the systems' own.
    sed -i 's|Z:\\|/|g; s|\\|/|g' "$wine_dir/windows.err"
    echo "exit status: Linux $linux_status, Windows $windows_status"
    [ "$linux_status" -eq "$windows_status" ] &&
        cmp "$wine_dir/linux.out" "$wine_dir/windows.out" &&
        diff "$wine_dir/linux.err" "$wine_dir/windows.err"
}

run_unit_tests() {
    WINEPATH=$(winepath -w "$folder") wine "$1" --gtest_brief=1
}

# The calculation notes of a whole table, as PDFs: the exit status and the
# notes' names as the Linux build's, and every note with the same words and
# signs (the lines may break elsewhere: Windows measures the faces with its
# own hinting).
same_notes() {
    local linux=$wine_dir/notes-linux windows=$wine_dir/notes-windows note
    local linux_status=0 windows_status=0
    mkdir -p "$linux" "$windows"
    linux_program --note "$linux/" "$1" --note-format pdf 2>/dev/null ||
        linux_status=$?
    wine "$windows_program" --note "$(winepath -w "$windows")\\" "$(winepath -w "$1")" \
        --note-format pdf 2>/dev/null || windows_status=$?
    echo "exit status: Linux $linux_status, Windows $windows_status"
    [ "$linux_status" -eq "$windows_status" ] || return 1
    diff <(ls "$linux") <(ls "$windows") || return 1
    [ -n "$(ls "$linux")" ] || return 1
    for note in "$linux"/*.pdf; do
        same_words "$note" "$windows/${note##*/}" || return 1
    done
}

# same_words PDF PDF: the same words and signs, wherever the lines break.
same_words() {
    words() { pdftotext "$1" - | tr -s ' \n\f' '\n\n\n' | sort; }
    diff <(words "$1") <(words "$2")
}

# same_page PDF PDF: a printed page from each system, with the same numbers
# and the same signs, each as many times, whatever the spacing (Wine's
# printer driver may break a word where the face changes: «м/» «с»).
same_page() {
    numbers() { pdftotext "$1" - | grep -oE -- '-?[0-9]+(,[0-9]+)?(E[-+][0-9]+)?' | sort; }
    signs() { pdftotext "$1" - | tr -d ' \n\f' | grep -o . | sort | uniq -c; }
    diff <(numbers "$1") <(numbers "$2") && diff <(signs "$1") <(signs "$2")
}

# A design where a student keeps it: the example of the design file's
# description, with its title page, under a name with a letter outside the
# Russian code page.
make_design() {
    awk '/^```json$/ { n++; on = 1; next } /^```$/ { on = 0; next } on { text[n] = text[n] $0 "\n" }
        END { design = text[1]; sub(/"68"\n}/, "\"68\",\n" text[2] "}", design); printf "%s", design }' \
        "$repo/docs/design-file.md" >"$1"
    grep -q '"student"' "$1"
}

# same_pdf OPTION DESIGN: the report or the note of one design, as PDFs
# written by both programs, with the same words and signs.
same_pdf() {
    local linux=$wine_dir/linux-${1#--}.pdf windows=${2%/*}/windows-${1#--}.pdf
    linux_program "$1" "$linux" "$2" || return 1
    wine "$windows_program" "$1" "$(winepath -w "$windows")" "$(winepath -w "$2")" || return 1
    [ -s "$windows" ] && same_words "$linux" "$windows"
}

# A Windows folder as Wine's Linux path.
windows_folder() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')"; }

# The installer run silently, the program started from where it put it, the
# shortcut, the file type and the entry in the list of programs looked at,
# then the uninstaller run silently and everything looked for again.
installer_round_trip() {
    local installed menu key='HKCU\Software\Classes\.rudder'
    local apps='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\rudder-loads'
    installed=$(windows_folder '%LOCALAPPDATA%')/Programs/rudder-loads
    menu="$(windows_folder '%APPDATA%')/Microsoft/Windows/Start Menu/Programs"
    wine "$out/$name-setup.exe" /S
    WINEPREFIX=$wine_dir/prefix wineserver -w
    [ -f "$installed/rudder-loads.exe" ] && [ -f "$installed/uninstall.exe" ] &&
        [ -f "$installed/plugins/platforms/qwindows.dll" ] || {
        echo "not installed in $installed"
        return 1
    }
    [ -f "$menu/Расчет рулей.lnk" ] || {
        echo "no shortcut in $menu"
        return 1
    }
    wine reg query "$key" | grep -q RudderLoads.Design || {
        echo "no file type $key"
        return 1
    }
    wine reg query 'HKCU\Software\Classes\RudderLoads.Design\shell\open\command' | grep -q rudder-loads.exe || {
        echo "no command for the file type"
        return 1
    }
    wine reg query "$apps" | grep -q 'uninstall.exe" /S' || {
        echo "not in the list of programs ($apps)"
        return 1
    }
    wine "$installed/rudder-loads.exe" --version | grep -q "rudder-loads $version" || {
        echo "the installed program does not start"
        return 1
    }
    wine "$installed/uninstall.exe" /S
    WINEPREFIX=$wine_dir/prefix wineserver -w
    sleep 2
    WINEPREFIX=$wine_dir/prefix wineserver -w
    local left=0
    [ ! -e "$installed" ] || { echo "left behind: $(find "$installed" | head -n 5)"; left=1; }
    [ ! -e "$menu/Расчет рулей.lnk" ] || { echo "the shortcut is left"; left=1; }
    ! wine reg query "$key" >/dev/null 2>&1 || { echo "the file type is left"; left=1; }
    ! wine reg query "$apps" >/dev/null 2>&1 || { echo "the list of programs names it still"; left=1; }
    ! wine reg query 'HKCU\Software\Classes\RudderLoads.Design' >/dev/null 2>&1 ||
        { echo "the file type's class is left"; left=1; }
    [ "$left" -eq 0 ]
}

# Russian regional settings, as a student's Windows has them: the program
# takes its decimal comma from there (Wine's own follow this script's C
# locale, with a point).
russian_regional_settings() {
    local key='HKCU\Control Panel\International' value
    for value in 'LocaleName ru-RU' 'Locale 00000419' 'sDecimal ,' 'sList ;'; do
        wine reg add "$key" /v "${value% *}" /t REG_SZ /d "${value#* }" /f >/dev/null || return 1
    done
}

# wait_for_window NAME PID: the id of the first window of that name, once
# it is shown; a failure when the program ended or a minute went by first.
wait_for_window() {
    local tries=0 id
    while [ "$tries" -lt 120 ] && kill -0 "$2" 2>/dev/null; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.5
        tries=$((tries + 1))
    done
    return 1
}

# click_button WINDOW NAME: a click in the middle of the main window's
# button of that name, where the form places it.
click_button() {
    local x y width height
    read -r x y width height < <(grep -A1 "name=\"$2\"" "$repo/ui/main/frmMain.ui" |
        sed -n 's|.*<x>\([0-9]*\)</x><y>\([0-9]*\)</y><width>\([0-9]*\)</width><height>\([0-9]*\)<.*|\1 \2 \3 \4|p')
    xdotool mousemove --window "$1" $((x + width / 2)) $((y + height / 2)) click 1
}

# first_example FROM [TO]: the first row's cells from column FROM to column
# TO of the example table's results, semicolon-separated.
first_example() {
    awk -F';' -v from="$1" -v to="${2:-$1}" 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i }
        NR == 2 { for (i = column[from]; i <= column[to]; i++) printf "%s%s", $i, i < column[to] ? ";" : "\n" }' \
        "$repo/docs/variants.example.results.csv"
}

# printed_page WINDOW PDF: «Печать» clicked, and the job that reaches the
# print service (the default printer of both systems: Wine takes the CUPS
# default for its own) kept as a PDF (Wine's printer driver writes
# PostScript).
printed_page() {
    local jobs=$wine_dir/cups/jobs before tries=0 job
    before=$(find "$jobs" -type f | wc -l)
    click_button "$1" cmdPrint
    while [ "$(find "$jobs" -type f | wc -l)" -eq "$before" ] && [ "$tries" -lt 60 ]; do
        sleep 0.5
        tries=$((tries + 1))
    done
    sleep 2 # the job written whole
    job=$(ls -t "$jobs"/* 2>/dev/null | head -n 1)
    [ "$(find "$jobs" -type f | wc -l)" -gt "$before" ] && [ -s "$job" ] || {
        echo "nothing printed"
        return 1
    }
    if [ "$(head -c 4 "$job")" = "%!PS" ]; then
        ps2pdf "$job" "$2"
    else
        cp "$job" "$2"
    fi
    [ "$(pdfinfo "$2" | sed -n 's/^Pages: *//p')" = 1 ] || {
        echo "not one page: $job"
        return 1
    }
}

# window_case RESULTS SHOT COMMAND...: the main window started by COMMAND,
# the example's first variant typed into it field by field (with a decimal
# comma), «Вычислить» pressed and the results copied (Ctrl+Shift+C) into
# RESULTS from the clipboard, «Печать» clicked and the page printed kept as
# RESULTS.print.pdf; then the diagram window opened (Ctrl+D), the screen
# photographed into SHOT, and the program ended with «Выход».
window_case() {
    local results=$1 shot=$2 pid main value tries=0
    shift 2
    "$@" >/dev/null 2>&1 &
    pid=$!
    main=$(wait_for_window '^Расчет  рулей' "$pid") || {
        echo "no main window"
        return 1
    }
    sleep 2
    xdotool windowfocus --sync "$main"
    # The fifteen inputs of the example's first row, in the fields' order.
    for value in $(first_example V xi | tr ';' ' '); do
        xdotool type --delay 30 "$value"
        xdotool key Tab
    done
    # Past the placement, the class and the surface to «Вычислить».
    xdotool key Tab Tab Tab space
    sleep 2
    xdotool key ctrl+shift+c
    sleep 1
    xclip -o -selection clipboard | tr -d '\r' >"$results"
    printed_page "$main" "$results.print.pdf" || {
        kill "$pid"
        return 1
    }
    xdotool key ctrl+d
    wait_for_window '^Диаграмма моментов' "$pid" >/dev/null || {
        echo "no diagram window"
        kill "$pid"
        return 1
    }
    sleep 3
    import -window root "$shot"
    click_button "$main" cmdClose
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 60 ]; do
        sleep 0.5
        tries=$((tries + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program did not end on «Выход»"
        kill "$pid"
        return 1
    fi
    grep -q $'^Момент на баллере руля, передний ход\tMb\t'"$(first_example momentAhead)" \
        "$results" || {
        echo "the results read back:"
        cat "$results"
        return 1
    }
}

# The same case typed into both programs' windows: the copied results and
# the printed pages the same, with the decimal comma of the Russian settings
# on both systems;
# the last inputs kept where Windows keeps a user's settings (%APPDATA%).
same_window_case() {
    local linux_results=$wine_dir/window-linux.txt windows_results=$wine_dir/window-windows.txt
    local kept
    window_case "$linux_results" "$wine_dir/window-linux.png" "${linux_command[@]}" || return 1
    window_case "$windows_results" "$out/window-under-wine.png" wine "$windows_program" || return 1
    echo "the windows: $out/window-under-wine.png"
    diff "$linux_results" "$windows_results" || return 1
    same_page "$linux_results.print.pdf" "$windows_results.print.pdf" || return 1
    kept=$(windows_folder '%APPDATA%')/rudder-loads/last-inputs.json
    [ -s "$kept" ] || {
        echo "no last inputs in $kept"
        return 1
    }
    ! [ -e "$(windows_folder '%LOCALAPPDATA%')/rudder-loads" ] || {
        echo "settings in %LOCALAPPDATA% as well"
        return 1
    }
}

test_under_wine() {
    wine_dir=$(mktemp -d)
    trap stop_wine EXIT
    # A home of its own for Wine and the display: the desktop entries and
    # icons Wine makes for the installer's shortcut, the shader cache and
    # the Linux program's settings stay in the temporary folder.
    mkdir -p "$wine_dir/home"
    export HOME=$wine_dir/home XDG_CONFIG_HOME=$wine_dir/home/.config
    export XDG_DATA_HOME=$wine_dir/home/.local/share XDG_CACHE_HOME=$wine_dir/home/.cache
    export WINEPREFIX=$wine_dir/prefix WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
    local locales=$wine_dir/locales
    mkdir -p "$locales" "$wine_dir/runtime"
    chmod 700 "$wine_dir/runtime"
    localedef -i ru_RU -f UTF-8 "$locales/ru_RU.UTF-8"
    linux_command=(env LOCPATH="$locales" LANG=ru_RU.UTF-8 LC_ALL= LANGUAGE=
        XDG_RUNTIME_DIR="$wine_dir/runtime" "$repo/build/app/app/rudder-loads")
    # The test suite's own print service, whose default queue keeps each
    # job in $wine_dir/cups/jobs: Wine's default printer once the prefix is
    # made.
    CUPS_SERVER=$("$repo/scripts/cups-test-server.sh" start "$wine_dir/cups")
    export CUPS_SERVER
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_dir/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    local tries=0
    while [ ! -s "$wine_dir/display" ] && [ "$tries" -lt 50 ]; do
        sleep 0.2
        tries=$((tries + 1))
    done
    display=$(cat "$wine_dir/display")
    export DISPLAY=:$display
    wineboot -i >/dev/null 2>&1
    russian_regional_settings
    echo "   Wine prefix made in $WINEPREFIX (display :$display), Russian regional settings"

    # The program where a student keeps it: a folder with Cyrillic letters,
    # a space and a letter outside the Russian code page.
    local place="$wine_dir/Курсовой проект/Ершова ü"
    mkdir -p "$place"
    (cd "$place" && unzip -q "$out/$name-win64.zip")
    windows_program=$place/$name/rudder-loads.exe

    local test
    for test in core_tests variants_tests docs_tables_tests; do
        check "$test (unit tests)" run_unit_tests "$build/tests/$test.exe"
    done
    check "--version" same_run --version
    check "--help" same_run --help
    check "--calc on the example table" same_run --calc "$repo/docs/variants.example.csv"
    # Good rows, a row with a wrong number and one with a missing value,
    # the table in a folder of a Cyrillic name.
    local table="$place/варианты.csv"
    {
        head -n 3 "$repo/docs/variants.example.csv"
        head -n 2 "$repo/docs/variants.example.csv" | tail -n 1 | sed 's/[0-9][0-9]*/abc/2'
        head -n 2 "$repo/docs/variants.example.csv" | tail -n 1 | cut -d';' -f1-10
    } >"$table"
    check "--calc on a table with bad rows" same_run --calc "$table"
    # As Russian Excel saves a table: Windows-1251, CRLF line ends.
    local excel="$place/из Excel.csv"
    iconv -f UTF-8 -t WINDOWS-1251 "$repo/docs/variants.example.csv" | sed 's/$/\r/' >"$excel"
    check "--calc on a table from Russian Excel" same_run --calc "$excel"
    check "--calc --format json" same_run --calc "$repo/docs/variants.example.csv" --format json
    check "--calc on a missing file" same_run --calc "$place/нет такого.csv"
    check "--note PDFs of the example table" same_notes "$repo/docs/variants.example.csv"
    local design="$place/Ершова ü.rudder"
    check "a design in that folder" make_design "$design"
    check "--report PDF of the design" same_pdf --report "$design"
    check "--note PDF of the design" same_pdf --note "$design"
    check "a case typed into the window, printed, the diagram window, the settings" \
        same_window_case
    check "the installer, silently in and out" installer_round_trip
    check "the machine's print service left as it was" stop_print_service
    echo "   $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

if [ "$mode" = test ]; then
    step "tests under Wine"
    test_under_wine
fi
finish_step
echo "Done in $(($(date +%s) - script_start)) s: $out/$name-win64.zip, $out/$name-setup.exe"
