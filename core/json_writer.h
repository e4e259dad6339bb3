#pragma once

// The one writer of every JSON document the program writes: design files,
// the last inputs, the command line's results and diagrams. It puts the
// commas, colons and brackets where they belong; each document chooses only
// how its objects and arrays are set out on the page.

#include "core/json_text.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rudder {

// How the items of one object or array are set out: the texts after the
// opening bracket, between two items (the comma among them) and before the
// closing bracket; an empty one is "{}" or "[]". With lines, each item
// stands on a line of its own, two spaces deeper than the line the
// container opens on, and the closing bracket on a line of its own; the
// texts are not used then.
struct JsonLayout {
    std::string_view first;
    std::string_view between;
    std::string_view last;
    bool lines = false;
};

// All on one line: {"a": 1, "b": 2}.
inline constexpr JsonLayout jsonOneLine{"", ", ", ""};
inline constexpr JsonLayout jsonLines{{}, {}, {}, true};

class JsonWriter {
public:
    // Appends to out, which must outlive the writer.
    explicit JsonWriter(std::string& out) : out_(out) {}
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject(const JsonLayout& layout = jsonOneLine);
    void endObject() { end('}'); }
    void beginArray(const JsonLayout& layout = jsonOneLine);
    void endArray() { end(']'); }

    // The next value's key, in an object. Inline, as string and item: the
    // results of a long table write them for every cell.
    void key(std::string_view name) {
        item();
        appendJsonString(out_, name);
        out_.append(": ");
        before_ = {};
    }
    // As appendJsonString writes it.
    void string(std::string_view text) {
        item();
        appendJsonString(out_, text);
    }
    // A number already written as JSON writes one.
    void number(std::string_view text) { json(text); }
    // The shortest decimal that reads back as the same value.
    void number(float value);
    void number(double value);
    void boolean(bool value) { json(value ? "true" : "false"); }
    void null() { json("null"); }
    // A value already written as JSON, by another writer, copied as it stands.
    void json(std::string_view text) {
        item();
        out_.append(text);
    }

    // The containers begun and not yet ended.
    std::size_t depth() const { return depth_; }

private:
    // The program's documents go four deep; a deeper one is a fault of its
    // writer, refused with std::logic_error.
    static constexpr std::size_t maxDepth = 16;

    // An open container's texts, the lines' indents among them; the one at
    // 0 is the document around them all.
    struct Level {
        std::string_view first;
        std::string_view between;
        std::string_view last;
        bool empty;
    };

    void begin(char bracket, const JsonLayout& layout);
    void end(char bracket);

    // What stands before a key, or a value that follows none.
    void item() {
        if (!before_.empty()) {
            out_.append(before_);
        }
        before_ = top_->between;
        top_->empty = false;
    }

    std::string& out_;
    std::array<Level, maxDepth + 1> levels_; // [0, depth_] in use
    std::size_t depth_ = 0;
    Level* top_ = &levels_[0];
    std::string_view before_; // before the next item
};

} // namespace rudder
