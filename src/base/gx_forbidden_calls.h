#pragma once

// Forced into every translation unit of the libraries above the platform layer (see
// cmake/GxTargets.cmake). Only src/platform talks to the operating system: direct calls to the
// C library's file, environment, process and clock functions, and the standard library's file
// streams and std::filesystem, are compile errors everywhere else. Reach them through the
// platform layer (src/platform) or the file layer (src/file).
//
// The headers that declare them come first, so that their own declarations compile; the
// functions are then redeclared deprecated (an error under -Werror=deprecated-declarations),
// which leaves third-party headers that merely mention the names alone, and the standard
// library's type names are poisoned outright.

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iosfwd>

#define GX_FORBIDDEN_CALL                                                     \
    [[deprecated(                                                             \
        "talks to the operating system directly: go through src/platform or " \
        "src/file")]]

// The C library functions the standard library also offers in namespace std. Declared again
// there too: a compiler may resolve std::getenv to the declaration its using-declaration saw,
// which is not yet deprecated.
#define GX_FORBIDDEN_STD_CALLS                                        \
    GX_FORBIDDEN_CALL FILE* fopen(const char*, const char*);          \
    GX_FORBIDDEN_CALL FILE* freopen(const char*, const char*, FILE*); \
    GX_FORBIDDEN_CALL FILE* tmpfile();                                \
    GX_FORBIDDEN_CALL int remove(const char*) noexcept;               \
    GX_FORBIDDEN_CALL int rename(const char*, const char*) noexcept;  \
    GX_FORBIDDEN_CALL int system(const char*);                        \
    GX_FORBIDDEN_CALL char* getenv(const char*) noexcept;             \
    GX_FORBIDDEN_CALL time_t time(time_t*) noexcept;                  \
    GX_FORBIDDEN_CALL struct tm* localtime(const time_t*) noexcept;   \
    GX_FORBIDDEN_CALL struct tm* gmtime(const time_t*) noexcept;

extern "C" {
GX_FORBIDDEN_STD_CALLS
}

namespace std {
extern "C" {
GX_FORBIDDEN_STD_CALLS
}
}  // namespace std

extern "C" {
GX_FORBIDDEN_CALL FILE* fdopen(int, const char*) noexcept;
GX_FORBIDDEN_CALL FILE* popen(const char*, const char*);
GX_FORBIDDEN_CALL char* secure_getenv(const char*) noexcept;
GX_FORBIDDEN_CALL int setenv(const char*, const char*, int) noexcept;
GX_FORBIDDEN_CALL int unsetenv(const char*) noexcept;
GX_FORBIDDEN_CALL int putenv(char*) noexcept;
GX_FORBIDDEN_CALL struct tm* localtime_r(const time_t*, struct tm*) noexcept;
GX_FORBIDDEN_CALL int open(const char*, int, ...);
GX_FORBIDDEN_CALL int openat(int, const char*, int, ...);
GX_FORBIDDEN_CALL int creat(const char*, mode_t);
GX_FORBIDDEN_CALL int close(int);
GX_FORBIDDEN_CALL ssize_t read(int, void*, size_t);
GX_FORBIDDEN_CALL ssize_t write(int, const void*, size_t);
GX_FORBIDDEN_CALL ssize_t pread(int, void*, size_t, off_t);
GX_FORBIDDEN_CALL int fsync(int);
GX_FORBIDDEN_CALL int unlink(const char*) noexcept;
GX_FORBIDDEN_CALL int rmdir(const char*) noexcept;
GX_FORBIDDEN_CALL int mkdir(const char*, mode_t) noexcept;
GX_FORBIDDEN_CALL int chdir(const char*) noexcept;
GX_FORBIDDEN_CALL char* getcwd(char*, size_t) noexcept;
GX_FORBIDDEN_CALL DIR* opendir(const char*);
GX_FORBIDDEN_CALL int access(const char*, int) noexcept;
GX_FORBIDDEN_CALL pid_t fork() noexcept;
GX_FORBIDDEN_CALL int execv(const char*, char* const[]) noexcept;
GX_FORBIDDEN_CALL int execvp(const char*, char* const[]) noexcept;
GX_FORBIDDEN_CALL void* dlopen(const char*, int) noexcept;
}

#pragma GCC poison ofstream ifstream fstream filesystem
