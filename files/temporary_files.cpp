/*
 * Keeps a table of temporary file names that an interrupt can clear from the disk. A slot goes
 * from free through busy to armed in arm, and back to free in disarm. removeArmed acts on armed
 * slots alone, so it passes over a name still being copied.
 */
#include "files/temporary_files.h"

#include "files/platform.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <random>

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

} // namespace

void removeArmed() {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == slotArmed) {
            platform::removeFileAtOnce(slot.name.data());
        }
    }
    // The interrupted code may be about to read errno from its own failed call.
    errno = savedErrno;
}

std::size_t arm(const std::string& name) {
    if (name.size() >= PATH_MAX) {
        return slotCount;
    }
    for (std::size_t i = 0; i < slotCount; ++i) {
        int expected = slotFree;
        // The exchange claims the slot, so two threads cannot fill the same one.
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
    // Both bounds are inclusive: 62 characters and the closing zero make sizeof 63, so the last
    // index is 61, the digit 9.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = letters[pick(generator)];
    }
    return suffix;
}

} // namespace rudder::files::temporaries
