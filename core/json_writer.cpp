/*
 * Appends JSON to a string while a stack of levels keeps each open container's separators. begin
 * pushes a level and end pops one, and both set before_ for the next item: the level's first text
 * after an opening, the parent's between text after a close.
 */
#include "core/json_writer.h"

#include <charconv>
#include <stdexcept>

namespace rudder {

namespace {

template <typename T> void appendShortest(std::string& out, T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// A line at depth 2 takes the first 2 + 4 characters: comma, line break, four blanks. The views
// point into a literal, so levels can keep them.
constexpr std::string_view indents = ",\n                                ";

// The comma, a line break and the indent of a line at that depth.
std::string_view commaAndLineAt(std::size_t depth) {
    return indents.substr(0, 2 + 2 * depth);
}

std::string_view lineAt(std::size_t depth) {
    return commaAndLineAt(depth).substr(1);
}

} // namespace

void JsonWriter::begin(char bracket, const JsonLayout& layout) {
    static_assert(2 + 2 * maxDepth <= indents.size());
    if (depth_ == maxDepth) {
        throw std::logic_error("JSON nested too deep");
    }
    // This runs before the depth changes, while top_ is still the parent in which the new
    // container is an item.
    item();
    out_.push_back(bracket);
    ++depth_;
    if (layout.lines) {
        levels_[depth_] = {lineAt(depth_), commaAndLineAt(depth_), lineAt(depth_ - 1), true};
    } else {
        levels_[depth_] = {layout.first, layout.between, layout.last, true};
    }
    top_ = &levels_[depth_];
    before_ = top_->first;
}

void JsonWriter::end(char bracket) {
    if (depth_ == 0) {
        throw std::logic_error("JSON container ended that was not begun");
    }
    const Level& level = levels_[depth_--];
    // An empty container gets no closing text, so its brackets stay together even in the layout
    // with lines.
    if (!level.empty) {
        out_.append(level.last);
    }
    out_.push_back(bracket);
    top_ = &levels_[depth_];
    before_ = top_->between;
}

void JsonWriter::beginObject(const JsonLayout& layout) {
    begin('{', layout);
}

void JsonWriter::beginArray(const JsonLayout& layout) {
    begin('[', layout);
}

// Kept apart from the double overload so that 0.1f is written as 0.1; widened first, it would come
// out as 0.10000000149011612.
void JsonWriter::number(float value) {
    item();
    appendShortest(out_, value);
}

void JsonWriter::number(double value) {
    item();
    appendShortest(out_, value);
}

} // namespace rudder
