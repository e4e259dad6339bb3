// Times a program's start by what the X server sees rather than by asking
// it: from the fork to the MapNotify of its top-level window, and to the
// first DamageNotify of that window, which is its first frame drawn. Then,
// after a settle time, reads the program's peak memory (VmHWM) and ends it.
//   first-frame [--settle MS] PROGRAM [ARGUMENT...]
// prints "map_ms frame_ms peak_kib" on one line, or a reason on standard
// error and exits 1. For bench/startup.sh; it is not a test.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The process that says it owns the window, or -1.
long windowPid(xcb_connection_t* x, xcb_window_t window, xcb_atom_t pidAtom) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return -1;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

int fail(const char* reason, pid_t child) {
    std::fprintf(stderr, "first-frame: %s\n", reason);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    long settleMs = 300;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first-frame [--settle MS] PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        return fail("no X display", 0);
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        return fail("the X server has no DAMAGE extension", 0);
    }
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");
    xcb_flush(x);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (child < 0) {
        return fail("cannot start the program", 0);
    }

    // Each new top-level window is watched from its creation, so that no
    // frame drawn right after the map can slip past.
    std::set<xcb_window_t> created;
    xcb_window_t shown = XCB_WINDOW_NONE;
    double mapMs = -1;
    double frameMs = -1;
    const int fd = xcb_get_file_descriptor(x);
    while (frameMs < 0) {
        if (millisecondsSince(start) > 20000) {
            return fail("no frame within 20 s", child);
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            return fail("the program ended before its first frame", 0);
        }
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x)) {
                return fail("the X connection broke", child);
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent == root && !e->override_redirect) {
                xcb_damage_create(x, xcb_generate_id(x), e->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                created.insert(e->window);
                xcb_flush(x);
            }
        } else if (type == XCB_MAP_NOTIFY && shown == XCB_WINDOW_NONE) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (created.count(e->window) && windowPid(x, e->window, pidAtom) == child) {
                mapMs = millisecondsSince(start);
                shown = e->window;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && shown != XCB_WINDOW_NONE) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (e->drawable == shown) {
                frameMs = millisecondsSince(start);
            }
        }
        std::free(event);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long kib = peakKib(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.1f %.1f %ld\n", mapMs, frameMs, kib);
    return 0;
}
