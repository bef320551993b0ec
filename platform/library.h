// Libraries opened at run time and their functions looked up by name: the ones the game opens only
// while it needs them (a decoder while pictures are decoded, the font renderer while glyphs are
// drawn), so that an idle game keeps none of their pages, and those it finds already loaded or keeps.
#pragma once

#include <dlfcn.h>

namespace platform {

// Looks up one function of an opened library; false when it is missing.
template <typename Function> bool Find(void* handle, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Opens the library of Debian's package, the one the game was built against, and finds its functions
// with `find(library)`; false, with nothing left open, when either fails.
template <typename Library, typename Finder>
bool OpenLibrary(Library& library, const char* file, Finder find) {
    if (library.handle) return true;
    library.handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library.handle && find(library)) return true;
    if (library.handle) dlclose(library.handle);
    library = Library{};
    return false;
}

// Finds functions with `find(library)` in a library the program has loaded already (SDL's Xlib and
// libwayland-client); false when it is not loaded, or `find` says some are missing.
template <typename Finder> bool FindInLoadedLibrary(const char* file, Finder find) {
    void* library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    bool found = find(library);
    // Whoever loaded it holds it open: the functions stay valid.
    dlclose(library);
    return found;
}

template <typename Library> void CloseLibrary(Library& library) {
    if (library.handle) dlclose(library.handle);
    library = Library{};
}

} // namespace platform
