# Sourced by run.sh and test.sh: installs the Debian packages the project
# needs, and only those that are missing.

# Packages to build and start the program. Qt Charts' CMake files ask for
# Qt's OpenGL modules, whose development package it does not declare;
# fonttools cuts the built-in faces down to the characters the program draws.
build_packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
    libcups2-dev fonts-liberation2 fonttools qt6-translations-l10n)

# Packages the test suite needs besides: GoogleTest and Google Benchmark;
# the CUPS scheduler and its queue tools for the tests' own print service
# (no driver: it keeps each job as it comes) and poppler's tools to read the
# pages back; clang with its sanitizer and libFuzzer runtimes, and
# clang-tidy; what CPack needs to build and check the Debian package; the
# DejaVu faces, the only ones a layout test lets fontconfig offer.
test_packages=(libgtest-dev libbenchmark-dev
    cups-daemon cups-client poppler-utils
    clang libclang-rt-14-dev clang-tidy clang-format
    dpkg-dev file desktop-file-utils
    fonts-dejavu-core zlib1g-dev)

# as_root COMMAND...: runs it as root, through sudo only when not root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# install_missing PACKAGE...: apt-get install whatever dpkg does not have.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    # dpkg's hundreds of lines are shown only when the install fails.
    echo "Installing: ${missing[*]}"
    local log status=0
    log=$(mktemp)
    {
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
            as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
                --no-install-recommends "${missing[@]}"
    } </dev/null >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "apt-get failed (exit status $status)" >&2
    fi
    rm -f "$log"
    return "$status"
}
