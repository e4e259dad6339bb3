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

} // namespace rudder::files
