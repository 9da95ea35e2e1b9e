#include "GphotoLibrary.h"

#include <dlfcn.h>

namespace {

GphotoLibrary Open() {
    GphotoLibrary library;
    // Never closed: libgphoto2 opens its camera and port drivers itself and
    // keeps them for the process's life.
    void* handle = ::dlopen(kGphotoLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return library;
    bool found = true;
#define OBTURON3_GPHOTO_FIND(name)                                              \
    library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
    found = found && library.name != nullptr;
    OBTURON3_GPHOTO_FUNCTIONS(OBTURON3_GPHOTO_FIND)
#undef OBTURON3_GPHOTO_FIND
    library.loaded = found;
    return library;
}

}  // namespace

const GphotoLibrary& Gphoto() {
    static const GphotoLibrary library = Open();
    return library;
}
