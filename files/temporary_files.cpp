#include "files/temporary_files.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <unistd.h>

namespace rudder::files::temporaries {

namespace {

// The temporary names that exist now, for the signal handler to remove: a
// fixed table, since the handler may neither allocate nor lock.
struct Slot {
    std::atomic<int> state{0}; // free, being filled or emptied, armed
    std::array<char, PATH_MAX + 1> name{};
};
std::array<Slot, slotCount> slots;
constexpr int slotFree = 0;
constexpr int slotBusy = 1;
constexpr int slotArmed = 2;
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void removeTemporariesAndDie(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == slotArmed) {
            ::unlink(slot.name.data());
        }
    }
    errno = savedErrno;
    // SA_RESETHAND has put the default action back: the signal ends the
    // process as it would have without us.
    ::raise(signal);
}

} // namespace

void installSignalHandlers() {
    // Past the file size limit (ulimit -f) a write fails with EFBIG, which
    // is told, instead of ending the program with its temporary file left.
    struct sigaction sizeLimit {};
    if (::sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && (sizeLimit.sa_flags & SA_SIGINFO) == 0
        && sizeLimit.sa_handler == SIG_DFL) {
        std::signal(SIGXFSZ, SIG_IGN);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXCPU}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0
            || old.sa_handler != SIG_DFL) {
            continue; // ours already, ignored, or someone else's: left as it is
        }
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

std::size_t arm(const std::string& name) {
    if (name.size() >= PATH_MAX) {
        return slotCount;
    }
    for (std::size_t i = 0; i < slotCount; ++i) {
        int expected = slotFree;
        if (slots[i].state.compare_exchange_strong(expected, slotBusy)) {
            std::memcpy(slots[i].name.data(), name.c_str(), name.size() + 1);
            slots[i].state.store(slotArmed);
            return i;
        }
    }
    return slotCount;
}

void disarm(std::size_t slot) {
    if (slot < slotCount) {
        slots[slot].state.store(slotFree);
    }
}

std::string randomSuffix() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    const std::lock_guard lock(mutex);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = letters[pick(generator)];
    }
    return suffix;
}

} // namespace rudder::files::temporaries
