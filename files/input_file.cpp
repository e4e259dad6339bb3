#include "files/input_file.h"

#include "files/command_failure.h"
#include "files/platform.h"
#include "files/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace rudder::files {

namespace {

namespace fs = std::filesystem;

InputFileError noRightToRead(const std::string& path) {
    return {"файл " + quoted(path) + " недоступен: нет права на чтение",
            "нет права на чтение файла"};
}

// Standard input does not own std::cin's buffer: closing it is not ours.
class StandardInput : public std::istream {
public:
    StandardInput() : std::istream(standardInput().rdbuf()) {}
};

// Standard input redirected from a file, read through its descriptor from
// where it stood: it can go back to that start as often as a named file.
class StandardFileBuffer : public std::streambuf {
public:
    StandardFileBuffer(int fd, long long start) : fd_(fd), start_(start), buffer_(1 << 16) {
        setg(buffer_.data(), buffer_.data(), buffer_.data());
    }

protected:
    int_type underflow() override {
        const long long got =
            platform::readAt(fd_, buffer_.data(), buffer_.size(), start_ + position_);
        if (got <= 0) {
            return traits_type::eof(); // an error shows as the stream's end
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        position_ += got;
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        const off_type here = position_ - (egptr() - gptr());
        off_type to = off;
        if (dir == std::ios_base::cur) {
            to += here;
        } else if (dir == std::ios_base::end) {
            const long long size = platform::openFileSize(fd_);
            if (size < 0) {
                return {off_type(-1)};
            }
            to += size - start_;
        }
        return seekpos(pos_type(to), std::ios_base::in);
    }

    pos_type seekpos(pos_type to, std::ios_base::openmode) override {
        if (off_type(to) < 0) {
            return {off_type(-1)};
        }
        position_ = off_type(to);
        setg(buffer_.data(), buffer_.data(), buffer_.data());
        return to;
    }

private:
    int fd_;
    long long start_;
    off_type position_ = 0; // of the buffer's end, from start_
    std::vector<char> buffer_;
};

class StandardFileInput : public std::istream {
public:
    explicit StandardFileInput(long long start) : std::istream(nullptr), buffer_(0, start) {
        rdbuf(&buffer_);
    }

private:
    StandardFileBuffer buffer_;
};

} // namespace

InputKind checkInputFile(const std::string& path) {
    // Standard input is whatever it was redirected from: /dev/stdin tells.
    const bool standard = path == standardInputName;
    if (standard && standardDescriptorWasClosed(0)) {
        // Put on /dev/null at the start, which would be told as a device.
        throw InputFileError("стандартный ввод закрыт", "стандартный ввод закрыт");
    }
    std::error_code ec;
    const fs::file_status status =
        standard ? platform::standardInputStatus() : fs::status(platform::nativePath(path), ec);
    switch (status.type()) {
    case fs::file_type::regular:
        return standard ? InputKind::Stream : InputKind::Regular;
    case fs::file_type::fifo:
        return InputKind::Stream;
    case fs::file_type::directory:
        throw InputFileError(quoted(path) + " — это папка, а не файл", "это папка, а не файл");
    case fs::file_type::none:
    case fs::file_type::unknown:
        // A folder on the way that may not be looked into.
        if (ec == std::errc::permission_denied) {
            throw noRightToRead(path);
        }
        [[fallthrough]];
    case fs::file_type::not_found:
        throw InputFileError("файл " + quoted(path) + " не найден", "такого файла нет");
    case fs::file_type::socket:
        if (standard) {
            return InputKind::Stream; // a connection handed over as standard input
        }
        [[fallthrough]];
    default: // a device, a socket
        throw InputFileError(quoted(path) + " — это устройство, а не обычный файл",
                             "это устройство, а не обычный файл");
    }
}

InputFileError designNotInAFile(const std::string& path) {
    return {quoted(path) + " — не обычный файл: проект читается только из файла",
            "не обычный файл"};
}

InputFile::InputFile(const std::string& path) : path_(path), kind_(checkInputFile(path)) {
    if (path == standardInputName) {
        if (const long long start = platform::standardInputFileStart(); start >= 0) {
            stream_ = std::make_unique<StandardFileInput>(start);
            seekable_ = true;
        } else {
            stream_ = std::make_unique<StandardInput>();
        }
        return;
    }
    seekable_ = kind_ == InputKind::Regular;
    errno = 0;
    auto file = std::make_unique<std::ifstream>(platform::nativePath(path), std::ios::binary);
    if (!*file) {
        if (errno == EACCES) {
            throw noRightToRead(path);
        }
        throw InputFileError("файл " + quoted(path) + " не удаётся открыть", "файл не открывается");
    }
    stream_ = std::move(file);
}

} // namespace rudder::files
