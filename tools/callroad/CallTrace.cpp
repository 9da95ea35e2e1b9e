// Records each entry into and exit from an instrumented function on the main
// thread (GCC's -finstrument-functions hooks) and, at the end of the process,
// writes them to the file that OBTURON3_CALL_TRACE names, one a line:
// "E <module> <offset>" or "X", the offset counted from the module's load
// address, for addr2line. Compiled without instrumentation itself, and
// linked into the programs of an instrumented build only (tools/callroad).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define NOT_TRACED __attribute__((no_instrument_function))

namespace {

struct Event {
    void* function;  // null for an exit
};

NOT_TRACED std::vector<Event>& Events() {
    static std::vector<Event>* events = new std::vector<Event>();  // lives past exit
    return *events;
}

NOT_TRACED bool OnMainThread() {
    static thread_local const bool main = gettid() == getpid();
    return main;
}

NOT_TRACED void WriteEvents() {
    const char* path = std::getenv("OBTURON3_CALL_TRACE");
    if (path == nullptr || *path == '\0') return;
    std::FILE* out = std::fopen(path, "w");
    if (out == nullptr) return;
    for (const Event& event : Events()) {
        Dl_info info{};
        if (event.function == nullptr) {
            std::fputs("X\n", out);
        } else if (dladdr(event.function, &info) != 0 && info.dli_fname != nullptr) {
            const auto offset = reinterpret_cast<std::uintptr_t>(event.function) -
                                reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            std::fprintf(out, "E %s %#jx\n", info.dli_fname, std::uintmax_t(offset));
        } else {
            std::fputs("E ? 0\n", out);
        }
    }
    std::fclose(out);
}

struct WriteAtExit {
    NOT_TRACED WriteAtExit() { std::atexit(WriteEvents); }
} writeAtExit;

}  // namespace

extern "C" NOT_TRACED void __cyg_profile_func_enter(void* function, void*) {
    if (OnMainThread()) Events().push_back({function});
}

extern "C" NOT_TRACED void __cyg_profile_func_exit(void*, void*) {
    if (OnMainThread()) Events().push_back({nullptr});
}
