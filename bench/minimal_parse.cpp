// The floor for reading a variants table: the file read through one 64 KiB
// buffer, cut at commas, semicolons and line ends, and every field given to
// std::from_chars as a double. No quotes, no encodings, no calculation; what
// --calc costs per row is measured against this (bench/calc_variants.sh).
//   minimal-parse FILE

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: minimal-parse FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (!file) {
        std::perror(argv[1]);
        return 2;
    }
    constexpr std::size_t bufferBytes = std::size_t{64} * 1024;
    std::string buffer(bufferBytes, '\0');
    std::size_t kept = 0; // the field cut by the buffer's end, moved to its start
    std::size_t fields = 0;
    std::size_t numbers = 0;
    double sum = 0;
    const auto field = [&](const char* from, const char* to) {
        double value = 0;
        ++fields;
        if (std::from_chars(from, to, value).ec == std::errc()) {
            ++numbers;
            sum += value;
        }
    };
    for (;;) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, bufferBytes - kept, file);
        const char* at = buffer.data();
        const char* const end = at + kept + got;
        const char* start = at;
        for (; at != end; ++at) {
            const char c = *at;
            if (c == ',' || c == ';' || c == '\n' || c == '\r') {
                if (at != start || c == ',' || c == ';') {
                    field(start, at);
                }
                start = at + 1;
            }
        }
        if (got == 0) {
            if (start != end) {
                field(start, end);
            }
            break;
        }
        kept = static_cast<std::size_t>(end - start);
        std::memmove(buffer.data(), start, kept);
    }
    std::fclose(file);
    std::printf("%zu fields, %zu numbers, sum %.17g\n", fields, numbers, sum);
    return 0;
}
