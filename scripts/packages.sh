# Sourced by run.sh and test.sh: installs the Debian packages the project
# needs, and only those that are missing.

# Packages to build and start the program.
build_packages=(g++ cmake ninja-build qt6-base-dev fonts-liberation2 libgtest-dev libbenchmark-dev)

# Packages the test suite needs besides.
test_packages=()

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

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" </dev/null
}
