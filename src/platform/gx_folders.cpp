/*
 * Finds and prepares the folders the game uses: the working folder, the documents folder from the
 * XDG user-dirs file, the per-user runtime folder and the executable's folder, plus small wrappers
 * that turn UTF-16 paths into native ones for mkdir, unlink and chdir. GetMyDocumentsFolder reads
 * HOME and XDG_CONFIG_HOME and hands them to FindDocumentsFolder, which can also be called with
 * chosen values. EnsureRuntimeFolder builds on GetRuntimeFolder; both read XDG_RUNTIME_DIR on each
 * call, so they agree while the environment stays unchanged.
 */
#include "platform/gx_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/gx_path.h"
#include "base/gx_string.h"

namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// HOME wins when set and non-empty; otherwise the password entry for the real user id; empty when
// neither gives a folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs file: "$HOME/..." or an absolute path.
std::string ReadDocumentsEntry(const std::string& file, std::string_view home) {
    std::ifstream in(file);
    std::string line;
    std::string found;
    // Every matching line overwrites found, so the last valid XDG_DOCUMENTS_DIR wins; a missing
    // file reads no lines and gives an empty result.
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::string_view rest(line);
        rest.remove_prefix(start);
        constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
        if (rest.substr(0, kKey.size()) != kKey)
            continue;
        rest.remove_prefix(kKey.size());
        // The value must be quoted; an unquoted or unterminated entry is skipped.
        if (rest.size() < 2 || rest.front() != '"')
            continue;
        size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            continue;
        std::string_view value = rest.substr(1, close - 1);
        std::string expanded;
        // With home "/home/u", both "$HOME/Docs" and "${HOME}/Docs" give "/home/u/Docs"; relative
        // values are skipped.
        if (value.substr(0, 5) == "$HOME") {
            expanded = std::string(home) + std::string(value.substr(5));
        } else if (value.substr(0, 7) == "${HOME}") {
            expanded = std::string(home) + std::string(value.substr(7));
        } else if (!value.empty() && value.front() == '/') {
            expanded = std::string(value);
        } else {
            continue;
        }
        found = expanded;
    }
    // Trailing slashes go, but a lone "/" is kept.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    return found;
}

}  // namespace

namespace gx {

bool DirectoryExists(std::u16string_view path) {
    return IsDirectory(ToNativePath(path));
}

bool MakeDirectory(std::u16string_view path) {
    std::string native = ToNativePath(path);
    // Trailing slashes are trimmed for mkdir; an already existing folder makes mkdir fail, so this
    // then returns false.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return !native.empty() && mkdir(native.c_str(), 0755) == 0;
}

bool RemoveFile(std::u16string_view path) {
    std::string native = ToNativePath(path);
    return !native.empty() && unlink(native.c_str()) == 0;
}

std::u16string GetInstallFolder() {
    std::vector<char> buffer(4096);
    // Doubles the buffer on ERANGE starting from 4096 bytes; once it has passed 1 MiB, a further
    // ERANGE gives up with an empty result.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
    std::u16string folder = ToForwardSlashes(Utf8ToUtf16(buffer.data()));
    if (folder.empty() || folder.back() != u'/')
        folder.push_back(u'/');
    return folder;
}

bool SetCurrentFolder(std::u16string_view path) {
    std::string native = ToNativePath(path);
    return !native.empty() && chdir(native.c_str()) == 0;
}

std::u16string FindDocumentsFolder(std::string_view home, std::string_view configHome) {
    if (home.empty())
        return {};
    // XDG_CONFIG_HOME when given, else home + "/.config".
    std::string config =
        configHome.empty() ? std::string(home) + "/.config" : std::string(configHome);
    std::string documents = ReadDocumentsEntry(config + "/user-dirs.dirs", home);
    if (documents.empty()) {
        std::string fallback = std::string(home) + "/Documents";
        documents = IsDirectory(fallback) ? fallback : std::string(home);
    }
    return Utf8ToUtf16(documents);
}

std::u16string GetMyDocumentsFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored, so the default under the home folder is
    // used.
    return FindDocumentsFolder(HomeFolder(), configHome && *configHome == '/' ? configHome : "");
}

std::string GetRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && *runtime == '/') {
        folder = runtime;
    } else {
        const char* temporary = std::getenv("TMPDIR");
        // With TMPDIR "/var/tmp/" and user id 1000 this gives "/var/tmp/gxadv-1000"; a relative or
        // unset TMPDIR falls back to /tmp.
        folder = temporary && *temporary == '/' ? temporary : "/tmp";
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        folder += "/gxadv-" + std::to_string(getuid());
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

bool EnsureRuntimeFolder(std::string& failure) {
    const std::string folder = GetRuntimeFolder();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        // The session's own folder: it exists or the session is broken; never made here.
        if (IsDirectory(folder))
            return true;
        failure = "the runtime folder " + folder + " does not exist";
        return false;
    }
    // EEXIST is accepted here; the lstat check below decides whether the existing entry may be
    // used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        failure = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    // In a folder every user can write to, someone else may have made it first.
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path fails as not a directory; the
    // folder must also belong to this user and give group and others no access bits.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        failure = folder + " is not a private folder of this user";
        return false;
    }
    return true;
}

std::string GetExecutableFolder() {
    char path[PATH_MAX];
    // readlink adds no terminator, so the returned length builds the string.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string folder(path, static_cast<size_t>(length));
    size_t slash = folder.rfind('/');
    // Keeps the trailing '/': "/opt/g/bin/game" gives "/opt/g/bin/".
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

}  // namespace gx
