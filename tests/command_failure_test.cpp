// The one way a command tells what went wrong: its line on standard error,
// after the program's name, and the status it ends with.

#include "files/command_failure.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace rudder::files {
namespace {

TEST(CommandFailure, OneLineAfterTheProgramsNameAndItsStatus) {
    const struct {
        CommandFailure failure;
        const char* line;
    } cases[] = {
        {{"файл «a.csv» не найден", 2}, "rudder-loads: файл «a.csv» не найден\n"},
        {{"«b.rudder»: Поле «L»: текст не является числом.", 1},
         "rudder-loads: «b.rudder»: Поле «L»: текст не является числом.\n"},
        {{"", 2}, "rudder-loads: \n"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(report(c.failure, err), c.failure.status) << c.line;
        EXPECT_EQ(err.str(), c.line);
    }
    std::ostringstream err;
    reportLine("список не прочитан", err);
    EXPECT_EQ(err.str(), "rudder-loads: список не прочитан\n");
}

// Without a stream given, the line goes to the process's standard error at
// once, before the process ends without flushing anything.
TEST(CommandFailure, GoesToTheStandardErrorAtOnce) {
    const std::string path = std::filesystem::current_path() / "command-failure-stderr.txt";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file == nullptr || dup2(fileno(file), STDERR_FILENO) == -1) {
            _exit(100);
        }
        _exit(report({"результаты не удалось вывести", 2}));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "rudder-loads: результаты не удалось вывести\n");
    std::filesystem::remove(path);
}

} // namespace
} // namespace rudder::files
