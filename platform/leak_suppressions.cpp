// Built into sanitizer builds only. fontconfig and the X libraries keep caches for the life of the
// process and free them at no point; LeakSanitizer would report them at every exit.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer runtime looks for.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libX11.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n";
}
