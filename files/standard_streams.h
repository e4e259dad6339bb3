#pragma once

// The process's standard streams as C++ streams, made when first asked for.
// Including <iostream> anywhere in the program would build std::cin,
// std::cout and std::cerr (and their wide twins) at every start, the
// window's too, which only the command line writes to.

#include <istream>
#include <ostream>

namespace rudder::files {

std::istream& standardInput();
std::ostream& standardOutput();
std::ostream& standardError(); // written as soon as each output ends, as std::cerr is

// Called first thing at start: descriptors 0, 1 and 2 that the program was
// started without are opened on the null device, so that no file the
// program opens later takes their number and gets what was meant for the
// terminal. Which of them were closed is remembered for the messages.
void openClosedStandardDescriptors();

// Whether descriptor fd (0, 1 or 2) was closed when the program started.
bool standardDescriptorWasClosed(int fd);

} // namespace rudder::files
