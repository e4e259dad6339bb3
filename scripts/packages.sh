# Sourced by run.sh and test.sh: installs the Debian packages the project
# needs, and only those that are missing.

# Packages to build and start the program. Qt Charts' CMake files ask for
# Qt's OpenGL modules, whose development package it does not declare;
# fonttools cuts the built-in faces down to the characters the program draws;
# DejaVu has the signs the calculation note writes that Liberation lacks;
# Qt Gui's CMake files look for xkbcommon's and warn when it is missing.
build_packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
    libxkbcommon-dev libcups2-dev zlib1g-dev fonts-liberation2 fonts-dejavu-core fonttools
    qt6-translations-l10n qt6-l10n-tools)

# Packages the test suite needs besides: GoogleTest and Google Benchmark;
# the CUPS scheduler and its queue tools for the tests' own print service
# (no driver: it keeps each job as it comes) and poppler's tools to read the
# pages back; clang with its sanitizer and libFuzzer runtimes, and
# clang-tidy; what CPack needs to build the Debian package, and lintian and
# AppStream's validator to check it, with groff for the manual pages. (The
# DejaVu faces above are also the only ones a layout test lets fontconfig
# offer.)
test_packages=(libgtest-dev libbenchmark-dev
    cups-daemon cups-client poppler-utils
    clang libclang-rt-14-dev clang-tidy clang-format
    dpkg-dev file desktop-file-utils lintian appstream groff-base)

# What CI needs besides: the locales' sources, from which .ci/run makes the
# Russian locale the test command runs under.
ci_packages=(locales)

# as_root COMMAND...: runs it as root, through sudo only when not root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# apt_progress: apt-get install's lines (in the C locale) read as they come;
# says how many packages there are and how much to download, then a line at
# each tenth of the downloads and of the packages set up.
apt_progress() {
    awk '
        / newly installed, / {
            total = $1 + $3
            print "  " total " packages, with what they need"
        }
        /^Need to get / { sub(/ of archives\.$/, ""); print "  to download: " $4 " " $5 }
        /^Get:/ && total > 0 && int(10 * ++got / total) > got_tenths {
            got_tenths = int(10 * got / total)
            print "  downloaded " got " of " total
        }
        /^Setting up / && total > 0 && int(10 * ++set / total) > set_tenths {
            set_tenths = int(10 * set / total)
            print "  set up " set " of " total
        }
        { fflush() }
    '
}

# install_missing PACKAGE...: apt-get install whatever dpkg does not have.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! LC_ALL=C dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
            grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    # A line per stage, so that a first run of some minutes never looks hung;
    # apt's and dpkg's hundreds of lines are shown only when the install fails.
    echo "Installing with apt-get (the first time this takes some minutes): ${missing[*]}"
    local - log status=0
    set -o pipefail # the install's status, not the filter's
    log=$(mktemp)
    echo "  updating the package lists"
    as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get update -qq </dev/null >"$log" 2>&1 ||
        status=$?
    if [ "$status" -eq 0 ]; then
        as_root env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get install -y -q \
            -o Dpkg::Use-Pty=0 --no-install-recommends "${missing[@]}" </dev/null 2>&1 |
            tee -a "$log" | apt_progress || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "apt-get failed (exit status $status)" >&2
    else
        echo "  installed"
    fi
    rm -f "$log"
    return "$status"
}
