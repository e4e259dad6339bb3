/*
 * Checks the text that JsonWriter appends to a string, call by call. Each table row holds a
 * function that drives a fresh writer and the exact document expected from it; one parameterised
 * test runs them all. Containers are opened with a layout and closed in reverse order, and in an
 * object a key comes before its value. A separate test covers misuse, which ends in
 * std::logic_error.
 */
#include "core/json_writer.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace rudder {
namespace {

struct Written {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<void(JsonWriter&)> write;
    const char* expected;
};

class JsonWriterWrites : public ::testing::TestWithParam<Written> {};

TEST_P(JsonWriterWrites, TheDocument) {
    // Text already in the string must survive: the writer appends and does not clear.
    std::string out = "before ";
    JsonWriter json(out);
    GetParam().write(json);
    EXPECT_EQ(out, std::string("before ") + GetParam().expected);
    // Zero depth shows that each container the row opened was also closed.
    EXPECT_EQ(json.depth(), 0U);
}

// A layout that is not the writer's own: the first item beside the bracket,
// the rest under it.
constexpr JsonLayout hanging{"", ",\n ", ""};

INSTANTIATE_TEST_SUITE_P(
    Layouts, JsonWriterWrites,
    ::testing::Values(
        Written{"OneLine",
                [](JsonWriter& j) {
                    j.beginObject();
                    j.key("a");
                    j.number("1");
                    j.key("b");
                    j.beginArray();
                    j.boolean(true);
                    j.boolean(false);
                    j.null();
                    j.endArray();
                    j.endObject();
                },
                R"({"a": 1, "b": [true, false, null]})"},
        Written{"LinesNestedTwoSpacesALevel",
                [](JsonWriter& j) {
                    j.beginObject(jsonLines);
                    j.key("list");
                    j.beginArray(jsonLines);
                    j.beginObject(jsonLines);
                    j.key("x");
                    j.string("y");
                    j.endObject();
                    j.string("z");
                    j.endArray();
                    j.key("last");
                    j.number("2");
                    j.endObject();
                },
                "{\n  \"list\": [\n    {\n      \"x\": \"y\"\n    },\n    \"z\"\n  ],\n"
                "  \"last\": 2\n}"},
        Written{"EmptyContainersInAnyLayout",
                [](JsonWriter& j) {
                    j.beginObject(jsonLines);
                    j.key("none");
                    j.beginArray(jsonLines);
                    j.endArray();
                    j.key("nothing");
                    // An empty container gets no line break or indent, whatever its layout: {}
                    // here, [] above.
                    j.beginObject(hanging);
                    j.endObject();
                    j.endObject();
                },
                "{\n  \"none\": [],\n  \"nothing\": {}\n}"},
        Written{"ALayoutOfItsOwn",
                [](JsonWriter& j) {
                    j.beginArray(jsonLines);
                    // The layout's own separator is used as it stands, not indented by depth: "b"
                    // follows one space although its object sits two spaces in.
                    j.beginObject(hanging);
                    j.key("a");
                    j.number("1");
                    j.key("b");
                    j.beginArray(jsonOneLine);
                    j.endArray();
                    j.endObject();
                    j.endArray();
                },
                "[\n  {\"a\": 1,\n \"b\": []}\n]"},
        Written{"KeysAndStringsEscapedAlike",
                [](JsonWriter& j) {
                    j.beginObject();
                    j.key("q\"\\\n");
                    j.string("\t\xFF");
                    j.endObject();
                },
                "{\"q\\\"\\\\\\u000a\": \"\\u0009\xEF\xBF\xBD\"}"},
        Written{"ShortestNumbers",
                [](JsonWriter& j) {
                    j.beginArray();
                    // Shortest for a float: widened to double first, it would print as
                    // 0.10000000149011612.
                    j.number(0.1F);
                    j.number(0.1);
                    j.number(-0.0F);
                    j.number(1e-7F);
                    j.number(123456789.0);
                    // A number given as text keeps its trailing zero.
                    j.number("1.50");
                    j.endArray();
                },
                "[0.1, 0.1, -0, 1e-07, 123456789, 1.50]"},
        Written{"ValuesWrittenElsewhereCopiedWithTheCommas",
                [](JsonWriter& j) {
                    j.beginArray(jsonLines);
                    // Copied as it is, on one line even inside an indented array; the writer adds
                    // just the comma and indent around it.
                    j.json(R"({"a": 1})");
                    j.json("[]");
                    j.endArray();
                },
                "[\n  {\"a\": 1},\n  []\n]"},
        Written{"AValueAlone", [](JsonWriter& j) { j.string("alone"); }, "\"alone\""}),
    [](const ::testing::TestParamInfo<Written>& info) { return std::string(info.param.name); });

TEST(JsonWriter, RefusesAnEndWithoutABeginAndNestingPastItsDepth) {
    std::string out;
    JsonWriter json(out);
    EXPECT_THROW(json.endObject(), std::logic_error);
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i) {
                // 100 only has to exceed the depth limit; the first throw ends the loop.
                json.beginArray();
            }
        },
        std::logic_error);
}

} // namespace
} // namespace rudder
