#pragma once

// --make-variants N [--seed S]: a table of variants to hand out to a class,
// each a small ship of one of the classes with a rudder of one shape, that
// calculates without an error or a warning. The same seed makes the same
// table on every machine: the generator is the standard's mt19937_64, whose
// numbers the standard fixes, mapped to the ranges by this program's own
// arithmetic rather than by a library's distributions, which differ.

#include "cli/result_writers.h"
#include "core/design.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace rudder::cli {

inline constexpr std::size_t mostMadeVariants = 100000;
inline constexpr std::uint64_t defaultVariantSeed = 1;

// n designs, their numbers rounded to three significant digits and written
// with a decimal point; the ship classes and the placements in turn, every
// one of the eight pairs once in each eight variants, in an order the seed
// shuffles.
std::vector<Design> makeVariants(std::size_t n, std::uint64_t seed);

// The table: a column variant numbered from 1, the fifteen inputs, the three
// choices in Russian words; a UTF-8 byte order mark first, by which Excel
// knows the Cyrillic.
void writeVariantsTable(std::ostream& out, const std::vector<Design>& designs, CsvDialect dialect);

} // namespace rudder::cli
