#pragma once

// The hidden temporary files that whole files are written through, removed
// if Ctrl+C, SIGTERM or a closed terminal (SIGHUP) ends the program while
// one exists: the names are kept in a fixed table that the signal handler
// reads, since a handler may neither allocate nor lock.

#include <cstddef>
#include <string>

namespace rudder::files::temporaries {

// The names watched at once; a slot of this number is none.
inline constexpr std::size_t slotCount = 16;

// Asked again for every file: a signal that has since been given back its
// default action (after one was caught) gets the handler again. A signal
// the program ignores or handles itself is left as it is.
void installSignalHandlers();

// Removes the armed files: what a signal's handler (or Windows' console
// handler) does before the program ends. Safe in a signal handler.
void removeArmed();

// The slot that holds name, or slotCount when the table is full (the file is
// then written all the same, only not removed on a signal).
std::size_t arm(const std::string& name);
void disarm(std::size_t slot);

// Six letters or digits, for a name no other file has.
std::string randomSuffix();

} // namespace rudder::files::temporaries
